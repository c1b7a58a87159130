// Proof that the software value arithmetic is the function the x87 unit
// computes at 64-bit precision with round-to-nearest.
//
// On x86-64 with GCC or Clang the old hardware computation (volatile long
// double, each step rounded by the x87 unit) runs beside NewValue over the
// same pseudo-random inputs and an exhaustive small grid, and every result
// must agree. Every build, also on processors without an x87 unit, digests
// NewValue's results over the same inputs and compares the digest with the
// one recorded from the x87 run.
//
// Inputs per function: UNITBATCH_ARITHMETIC_SAMPLES in the environment, or
// the build's default (10 million; 1 million in sanitizer and cross builds).
// The long check (from the source folder, after a build of build/release):
//   UNITBATCH_ARITHMETIC_SAMPLES=100000000 build/release/tests/engine/engine_tests
//   --gtest_filter='*X87Equivalence*'
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <iterator>
#include <limits>
#include <optional>
#include <string>

#include "arithmetic/extended_float.h"
#include "arithmetic/value_arithmetic.h"
#include "conversion_error.h"
#include "split_mix64.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define UNITBATCH_X87_REFERENCE 1
#else
#define UNITBATCH_X87_REFERENCE 0
#endif

#ifndef UNITBATCH_ARITHMETIC_SAMPLES
#define UNITBATCH_ARITHMETIC_SAMPLES 10000000
#endif

namespace unitbatch {
namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

std::uint64_t SampleCount() {
    if (const char* text = std::getenv("UNITBATCH_ARITHMETIC_SAMPLES")) {
        return std::strtoull(text, nullptr, 10);
    }
    return UNITBATCH_ARITHMETIC_SAMPLES;
}

using testing::SplitMix64;

struct MoraleInput {
    std::int32_t v, whole, tenths;
};

// What one computation gives: the integer NewValue returns or the error it
// raises, and for a value also the rounded 64-bit result of the function
// before it was rounded to an integer.
struct Outcome {
    enum class Kind : std::uint8_t { Value, DivisionByZero, InvalidOperation } kind;
    std::int32_t value = 0;
    bool negative = false;
    std::uint64_t significand = 0;
    int exponent = 0;

    bool operator==(const Outcome&) const = default;
};

// For the mismatch messages of the x87 comparison.
[[maybe_unused]] std::ostream& operator<<(std::ostream& os, const Outcome& o) {
    if (o.kind != Outcome::Kind::Value) {
        return os << (o.kind == Outcome::Kind::DivisionByZero ? "division by zero" : "invalid");
    }
    return os << o.value << " (" << (o.negative ? "-" : "+") << "0x" << std::hex << o.significand
              << std::dec << " * 2^" << o.exponent << ")";
}

const char* FunctionName(ChangeFunction function) {
    static const char* const kNames[] = {"multiply", "divide", "add", "subtract"};
    return kNames[static_cast<int>(function)];
}

// The function with coefficient k and value v, computed in T.
template <class T>
T ApplyFunction(ChangeFunction function, T k, T v) {
    switch (function) {
        case ChangeFunction::Multiply:
            return k * v;
        case ChangeFunction::Divide:
            return v / k;
        case ChangeFunction::Add:
            return k + v;
        default:
            return v - k;
    }
}

ConversionSettings FunctionSettings(ChangeFunction function, std::int32_t whole,
                                    std::int32_t tenths) {
    ConversionSettings s;
    s.changeMode = ChangeMode::Function;
    s.function = function;
    s.wholePart = whole;
    s.tenths = tenths;
    return s;
}

// NewValue, and the function computed with ExtendedFloat directly (NewValue
// may take its integer path, which must give the same integer). Keeps one
// settings record: building one for every input would cost more than the
// arithmetic.
class SoftwarePath {
  public:
    explicit SoftwarePath(ChangeFunction function) : settings_(FunctionSettings(function, 0, 0)) {}

    Outcome operator()(const MoraleInput& in) {
        settings_.wholePart = in.whole;
        settings_.tenths = in.tenths;
        Outcome o{};
        try {
            o.value = NewValue(in.v, settings_);
        } catch (const ConversionError& e) {
            o.kind = e.kind() == ConversionError::Kind::DivisionByZero
                         ? Outcome::Kind::DivisionByZero
                         : Outcome::Kind::InvalidOperation;
            return o;
        }
        const ExtendedFloat r = ApplyFunction(
            settings_.function, ChangeOperand(in.whole, in.tenths), ExtendedFloat::FromInt32(in.v));
        o.negative = r.negative();
        o.significand = r.significand();
        o.exponent = r.exponent();
        return o;
    }

  private:
    ConversionSettings settings_;
};

// 64-bit FNV-1a over the outcomes, byte by byte in a fixed order.
class Digest {
  public:
    void Add(const Outcome& o) {
        AddBytes(static_cast<std::uint64_t>(o.kind), 1);
        AddBytes(static_cast<std::uint32_t>(o.value), 4);
        AddBytes(o.negative ? 1 : 0, 1);
        AddBytes(o.significand, 8);
        AddBytes(static_cast<std::uint32_t>(o.exponent), 4);
    }
    std::uint64_t value() const { return hash_; }

  private:
    void AddBytes(std::uint64_t x, int count) {
        for (int i = 0; i < count; ++i) {
            hash_ = (hash_ ^ ((x >> (8 * i)) & 0xFF)) * 0x100000001B3u;
        }
    }
    std::uint64_t hash_ = 0xCBF29CE484222325u;
};

// ---------------------------------------------------------------------------
// Inputs: extremes, small values, any 32-bit values, values of every
// magnitude, and shapes the function is sensitive to: coefficients that
// cancel to 0 or nearly, decimal ties (15 × 2.1 = 31.5 exactly in decimal,
// so the binary rounding of 2.1 decides), whole coefficients, and one
// coefficient split into whole and tenths in different ways (1 and 2 tenths,
// or 0 and 12 tenths, round differently).

class InputSource {
  public:
    InputSource(std::uint64_t seed, ChangeFunction function) : random_(seed), function_(function) {}

    MoraleInput Next() {
        MoraleInput in{Any(), Any(), Any()};
        const std::uint64_t shape = random_.Next();
        switch (shape % 8) {
            case 0:
                Cancel(in, shape >> 3);
                break;
            case 1:
            case 2:
                DecimalTie(in);
                break;
            case 3:
                in.tenths -= in.tenths % 10;  // a whole coefficient
                break;
            default:
                break;
        }
        return in;
    }

  private:
    std::int32_t Any() {
        static constexpr std::int32_t kExtremes[] = {
            kMin,      kMin + 1,   kMax,       kMax - 1,    0,          1,          -1,
            2,         -2,         5,          -5,          9,          10,         -10,
            11,        15,         -15,        1 << 30,     -(1 << 30), 214748364,  -214748364,
            214748365, -214748365, 2147483640, -2147483640, 1000000000, -999999995, 99999995};
        const std::uint64_t x = random_.Next();
        const auto high = static_cast<std::uint32_t>(x >> 32);
        switch (x % 8) {
            case 0:
                return kExtremes[(x >> 8) % std::size(kExtremes)];
            case 1:
            case 2:
                return static_cast<std::int32_t>((x >> 8) % 201) - 100;
            case 3:
            case 4:
                return static_cast<std::int32_t>(high);
            case 5:
            case 6:
                return Magnitude(x);
            default:
                return static_cast<std::int32_t>(high) / 10 * 10;
        }
    }

    // A value below 2^b in magnitude for a random b of 1 to 31, either sign.
    static std::int32_t Magnitude(std::uint64_t x) {
        const unsigned bits = 1 + (x >> 3) % 31;
        const auto magnitude = static_cast<std::int32_t>((x >> 33) >> (31 - bits));
        return (x >> 8) & 1 ? -magnitude : magnitude;
    }

    // whole + tenths / 10 is 0 (or d tenths away from it; where that leaves
    // the 32-bit range, tenths wraps around, just another input).
    void Cancel(MoraleInput& in, std::uint64_t x) {
        in.whole %= 214748365;  // so that 10 × whole fits in 32 bits
        const auto offset = x % 4 == 0 ? 0 : static_cast<std::int32_t>((x >> 2) % 19) - 9;
        in.tenths = static_cast<std::int32_t>(static_cast<std::uint32_t>(-10 * in.whole) +
                                              static_cast<std::uint32_t>(offset));
    }

    // A coefficient of c tenths whose exact decimal result with v is a half.
    void DecimalTie(MoraleInput& in) {
        std::int64_t c;
        const std::uint64_t x = random_.Next();
        switch (function_) {
            case ChangeFunction::Multiply:
                // c × v / 10 has the fraction .5: c odd and v ending in 5, or
                // c ending in 5 and v odd.
                c = Any();
                if (x & 1) {
                    c = c - c % 10 + 5;
                    in.v |= 1;
                } else {
                    c |= 1;
                    if (c % 5 == 0) c += 2;
                    in.v = static_cast<std::int32_t>(in.v / 10 * 10 + (in.v < 0 ? -5 : 5));
                }
                break;
            case ChangeFunction::Divide: {
                // v / (c / 10) = m / 2 for odd m: 20 v = c m with 4 | c, and
                // 5 | c or 5 | m.
                std::int64_t v;
                do {
                    c = 4 * static_cast<std::int64_t>(Magnitude(random_.Next()) / 4096);
                    std::int64_t m = Magnitude(random_.Next()) / 65536 | 1;
                    if (c % 5 != 0) m *= 5;
                    v = c * m / 20;
                } while (c == 0 || v < kMin || v > kMax);
                in.v = static_cast<std::int32_t>(v);
                break;
            }
            default:
                // k ± v has the fraction .5: c ends in 5.
                c = Any();
                c = c - c % 10 + 5;
                break;
        }
        Split(in, c, x >> 1);
    }

    // Writes a coefficient of c tenths as whole and tenths in one of several ways.
    static void Split(MoraleInput& in, std::int64_t c, std::uint64_t x) {
        std::int64_t whole = c / 10;
        switch (x % 4) {
            case 0:
                break;
            case 1:
                whole = 0;
                break;
            case 2:
                whole -= static_cast<std::int64_t>((x >> 2) % 21) - 10;
                break;
            default:
                whole -= Magnitude(x >> 2) / 10;
                break;
        }
        const std::int64_t tenths = c - 10 * whole;
        if (tenths < kMin || tenths > kMax || whole < kMin || whole > kMax) whole = c / 10;
        in.whole = static_cast<std::int32_t>(whole);
        in.tenths = static_cast<std::int32_t>(c - 10 * whole);
    }

    SplitMix64 random_;
    ChangeFunction function_;
};

// ---------------------------------------------------------------------------
// The x87 reference: the computation the engine used to make with the x87
// unit, at an explicitly set precision control.

#if UNITBATCH_X87_REFERENCE

// Control words with every exception masked and rounding to nearest.
constexpr std::uint16_t kPrecision64 = 0x037F;
constexpr std::uint16_t kPrecision53 = 0x027F;

// Sets the x87 control word for its lifetime.
class X87ControlWord {
  public:
    explicit X87ControlWord(std::uint16_t word) : saved_(Current()) { Load(word); }
    ~X87ControlWord() { Load(saved_); }
    X87ControlWord(const X87ControlWord&) = delete;
    X87ControlWord& operator=(const X87ControlWord&) = delete;

    static std::uint16_t Current() {
        std::uint16_t word;
        __asm__ __volatile__("fnstcw %0" : "=m"(word));
        return word;
    }

  private:
    static void Load(std::uint16_t word) { __asm__ __volatile__("fldcw %0" : : "m"(word)); }
    std::uint16_t saved_;
};

static_assert(std::numeric_limits<long double>::digits == 64);

// A long double as ExtendedFloat writes its value.
struct ExtendedBits {
    bool negative;
    std::uint64_t significand;
    int exponent;
};

ExtendedBits BitsOf(long double x) {
    // The 80-bit format: the significand in the first 8 bytes, then the sign
    // and the biased exponent.
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &x, sizeof bytes);
    ExtendedBits bits{};
    std::uint16_t signAndExponent;
    std::memcpy(&bits.significand, bytes, 8);
    std::memcpy(&signAndExponent, bytes + 8, 2);
    bits.negative = (signAndExponent >> 15) != 0;
    if (bits.significand != 0) bits.exponent = (signAndExponent & 0x7FFF) - 16383 - 63;
    return bits;
}

// The old computation with the x87 unit set to `controlWord` for it.
Outcome X87Outcome(ChangeFunction function, const MoraleInput& in,
                   std::uint16_t controlWord = kPrecision64) {
    const X87ControlWord control(controlWord);
    // volatile keeps each step a separate x87 operation, rounded to the
    // precision control.
    volatile long double fraction = static_cast<long double>(in.tenths) / 10.0L;
    volatile long double k = static_cast<long double>(in.whole) + fraction;
    if (function == ChangeFunction::Divide && k == 0.0L) {
        return {in.v == 0 ? Outcome::Kind::InvalidOperation : Outcome::Kind::DivisionByZero};
    }
    volatile long double r = ApplyFunction<long double>(function, k, in.v);
    const long double result = r;
    Outcome o{};
    o.value = static_cast<std::int32_t>(static_cast<std::uint32_t>(std::llrint(result)));
    const ExtendedBits bits = BitsOf(result);
    o.negative = bits.negative;
    o.significand = bits.significand;
    o.exponent = bits.exponent;
    return o;
}

#endif

// ---------------------------------------------------------------------------

// Digests recorded from the x87 run, for the random inputs per sample count
// and for the grid.
struct RecordedDigest {
    std::uint64_t samples;
    std::uint64_t digest[4];  // multiply, divide, add, subtract
};
constexpr RecordedDigest kRandomDigests[] = {
    {1000000, {0x33d6840c8efc21e2, 0x958ce693ac28c33d, 0xd2178987917102c5, 0xfde065f67a5d87d5}},
    {10000000, {0x7b4cfb6838bc9d52, 0xce5cfcfe0e8334ff, 0xd047e447c261c49e, 0x51c95e278a94fb54}},
    {100000000, {0x12bc6c206fa847d5, 0x477b610d25d0f5cd, 0xcb061665d768ad79, 0x98090499906efcea}},
};
constexpr std::uint64_t kGridDigests[4] = {0x3cd41d93c74cad1e, 0xb99e9c654ad00d28,
                                           0x9d13570d4c1fe67a, 0x2c445bcf7500fa5a};
constexpr std::uint64_t kSeed = 0x5EED0F0A170E4Du;
constexpr std::int32_t kGridLimit = 50;

// Runs the software path (and where it exists the x87 path) over inputs and
// keeps the digest and the mismatches.
class Comparison {
  public:
    explicit Comparison(ChangeFunction function) : function_(function), software_(function) {}

    void Check(const MoraleInput& in) {
        const Outcome software = software_(in);
        digest_.Add(software);
#if UNITBATCH_X87_REFERENCE
        const Outcome hardware = X87Outcome(function_, in);
        if (!(software == hardware) && ++mismatches_ <= 10) {
            ADD_FAILURE() << FunctionName(function_) << " v=" << in.v << " whole=" << in.whole
                          << " tenths=" << in.tenths << ": software " << software << ", x87 "
                          << hardware;
        }
#endif
    }

    // Compares the digest with the recorded one; without the x87 reference
    // there must be one.
    void Finish(const std::string& what, std::uint64_t count, const std::uint64_t* recorded) {
        std::cout << what << ", " << FunctionName(function_) << ": " << count
                  << " inputs, digest 0x" << std::hex << digest_.value() << std::dec
                  << (UNITBATCH_X87_REFERENCE ? ", mismatches with the x87 unit "
                                              : ", no x87 unit to compare with")
                  << (UNITBATCH_X87_REFERENCE ? std::to_string(mismatches_) : "") << '\n';
        EXPECT_EQ(mismatches_, 0u);
        if (recorded != nullptr) {
            EXPECT_EQ(digest_.value(), *recorded) << "digest differs from the x87 run's";
        } else if (!UNITBATCH_X87_REFERENCE) {
            ADD_FAILURE() << "no digest recorded for " << count
                          << " inputs and no x87 unit to compare with";
        }
    }

  private:
    ChangeFunction function_;
    SoftwarePath software_;
    Digest digest_;
    std::uint64_t mismatches_ = 0;
};

const std::uint64_t* RecordedRandomDigest(std::uint64_t samples, ChangeFunction function) {
    for (const RecordedDigest& r : kRandomDigests) {
        if (r.samples == samples) return &r.digest[static_cast<int>(function)];
    }
    return nullptr;
}

void RunRandom(ChangeFunction function, std::uint64_t samples) {
    Comparison comparison(function);
    InputSource inputs(kSeed + static_cast<std::uint64_t>(function), function);
    for (std::uint64_t i = 0; i < samples; ++i) comparison.Check(inputs.Next());
    comparison.Finish("random", samples, RecordedRandomDigest(samples, function));
}

void RunGrid(ChangeFunction function) {
    Comparison comparison(function);
    std::uint64_t count = 0;
    for (std::int32_t v = -kGridLimit; v <= kGridLimit; ++v) {
        for (std::int32_t whole = -kGridLimit; whole <= kGridLimit; ++whole) {
            for (std::int32_t tenths = -kGridLimit; tenths <= kGridLimit; ++tenths) {
                comparison.Check({v, whole, tenths});
                ++count;
            }
        }
    }
    comparison.Finish("grid", count, &kGridDigests[static_cast<int>(function)]);
}

// The x87 reference runs at 64-bit precision control, which it sets for each
// computation; everything else runs at 53 bits, the setting under which the
// old hardware path went wrong (a thread that Windows starts begins with it),
// so that any dependence of the software path on the x87 state shows.
class X87EquivalenceTest : public ::testing::TestWithParam<ChangeFunction> {
#if UNITBATCH_X87_REFERENCE
  protected:
    void SetUp() override {
        {
            const X87ControlWord reference(kPrecision64);
            // Precision control 64 bits (11), rounding to nearest (00).
            ASSERT_EQ(X87ControlWord::Current() & 0x0F00, 0x0300);
        }
        control_.emplace(kPrecision53);
        ASSERT_EQ(X87ControlWord::Current() & 0x0F00, 0x0200);
    }
    void TearDown() override { control_.reset(); }

  private:
    std::optional<X87ControlWord> control_;
#endif
};

TEST_P(X87EquivalenceTest, RandomInputs) { RunRandom(GetParam(), SampleCount()); }

TEST_P(X87EquivalenceTest, SmallGrid) { RunGrid(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Functions, X87EquivalenceTest,
                         ::testing::Values(ChangeFunction::Multiply, ChangeFunction::Divide,
                                           ChangeFunction::Add, ChangeFunction::Subtract),
                         [](const auto& info) { return std::string(FunctionName(info.param)); });

#if UNITBATCH_X87_REFERENCE

// A thread started at 53-bit precision control (as Windows starts them) made
// the hardware path give 32 for 15 × 2.1 and 57 for 25 × 2.3 (and 8 and 7 for
// 9 / 1.2 and 33 / 4.4); the software path does not depend on the x87 state.
// (The comparisons above run the software path at 53 bits throughout.)
TEST(X87PrecisionTest, SoftwareResultsIgnorePrecisionControl) {
    const X87ControlWord control(kPrecision53);
    ASSERT_EQ(X87ControlWord::Current() & 0x0F00, 0x0200);
    const MoraleInput cases[] = {{15, 2, 1}, {25, 2, 3}, {9, 1, 2}, {33, 4, 4}};
    const ChangeFunction functions[] = {ChangeFunction::Multiply, ChangeFunction::Multiply,
                                        ChangeFunction::Divide, ChangeFunction::Divide};
    const std::int32_t exact[] = {31, 58, 7, 8};
    const std::int32_t at53Bits[] = {32, 57, 8, 7};
    for (int i = 0; i < 4; ++i) {
        const MoraleInput& in = cases[i];
        EXPECT_EQ(X87Outcome(functions[i], in, kPrecision53).value, at53Bits[i]);
        EXPECT_EQ(X87Outcome(functions[i], in).value, exact[i]);
        EXPECT_EQ(NewValue(in.v, FunctionSettings(functions[i], in.whole, in.tenths)), exact[i]);
    }
}

// One value computed both ways.
struct Twin {
    ExtendedFloat soft;
    long double hard;
};

// Applies the functions to twins (k × v, v / k, k + v, v − k) and counts the
// results that differ in any bit.
class TwinOperations {
  public:
    Twin Apply(ChangeFunction function, const Twin& k, const Twin& v) {
        Twin r;
        r.soft = ApplyFunction(function, k.soft, v.soft);
        volatile long double h = ApplyFunction(function, k.hard, v.hard);
        r.hard = h;
        const ExtendedBits bits = BitsOf(r.hard);
        const ExtendedFloat& s = r.soft;
        if ((s.negative() != bits.negative || s.significand() != bits.significand ||
             s.exponent() != bits.exponent) &&
            ++mismatches_ <= 10) {
            ADD_FAILURE() << FunctionName(function) << ": software " << (s.negative() ? "-" : "+")
                          << s.significand() << " * 2^" << s.exponent() << ", x87 "
                          << (bits.negative ? "-" : "+") << bits.significand << " * 2^"
                          << bits.exponent;
        }
        return r;
    }

    static Twin Integer(std::int32_t n) {
        return {ExtendedFloat::FromInt32(n), static_cast<long double>(n)};
    }

    // 2^e, from exact products of powers of two.
    Twin PowerOfTwo(int e) {
        Twin r = Integer(1);
        const auto power = [&](int bits) {
            return e < 0 ? Apply(ChangeFunction::Divide, Integer(1 << bits), Integer(1))
                         : Integer(1 << bits);
        };
        for (int left = e < 0 ? -e : e; left > 0; left -= 30) {
            r = Apply(ChangeFunction::Multiply, r, power(left >= 30 ? 30 : left));
        }
        return r;
    }

    int mismatches() const { return mismatches_; }

  private:
    int mismatches_ = 0;
};

// The operations of ExtendedFloat beyond the change rule's inputs: directed cases
// and random chains of operations on values of every size, each result
// compared bit for bit with the x87 one. Besides integers the chains start from sums of three
// powers of two some 0 to 130 places apart, whose sums and differences land exactly on ties or just
// beside them, with bits beyond the 128 kept (the sticky bit), carries and cancellation.
TEST(X87PrecisionTest, ExtendedFloatOperationsOverWideRange) {
    const X87ControlWord control(kPrecision64);
    SplitMix64 random(kSeed);
    TwinOperations ops;
    constexpr int kPool = 8;
    Twin pool[kPool];
    const auto fresh = [&]() {
        const std::uint64_t x = random.Next();
        if (x % 2 == 0) return TwinOperations::Integer(static_cast<std::int32_t>(x >> 32));
        int e = static_cast<int>((x >> 1) % 201) - 100;
        Twin sum = ops.PowerOfTwo(e);
        for (int term = 0; term < 2; ++term) {
            e -= static_cast<int>((x >> (9 + 8 * term)) % 131);
            sum = ops.Apply(
                (x >> (30 + term)) % 2 == 0 ? ChangeFunction::Add : ChangeFunction::Subtract,
                ops.PowerOfTwo(e), sum);
        }
        return (x >> 40) % 2 == 0
                   ? sum
                   : ops.Apply(ChangeFunction::Subtract, sum, TwinOperations::Integer(0));
    };
    for (Twin& t : pool) t = fresh();
    // Differences of a power of two and a value 64 to 66 places below it: the
    // difference needs one bit more than the power of two, so the bits of the
    // smaller term beyond the 128 (the sticky bit) decide a tie.
    const Twin one = TwinOperations::Integer(1);
    for (int gap : {64, 65, 66}) {
        for (int tail : {0, 62, 63}) {
            Twin y = ops.PowerOfTwo(-gap);
            if (tail != 0) y = ops.Apply(ChangeFunction::Add, ops.PowerOfTwo(-gap - tail), y);
            ops.Apply(ChangeFunction::Subtract, y, one);
            ops.Apply(ChangeFunction::Subtract, one, y);
            ops.Apply(ChangeFunction::Add, y, one);
        }
    }
    for (int step = 0; step < 1000000; ++step) {
        const std::uint64_t x = random.Next();
        const int a = x % kPool, b = (x >> 3) % kPool, to = (x >> 6) % kPool;
        const auto function = static_cast<ChangeFunction>((x >> 9) % 4);
        if (function == ChangeFunction::Divide && pool[a].soft.IsZero()) continue;
        const Twin r = ops.Apply(function, pool[a], pool[b]);
        // Keeps the values far inside the normal range, and zeros only now and then.
        const int exponent = r.soft.exponent();
        const bool keep =
            !(r.soft.IsZero() && (x >> 11) % 2 == 0) && exponent > -3000 && exponent < 3000;
        pool[to] = keep ? r : fresh();
    }
    EXPECT_EQ(ops.mismatches(), 0);
}

#endif

}  // namespace
}  // namespace unitbatch
