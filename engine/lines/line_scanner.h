#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__ARM_NEON) && defined(__aarch64__)
#include <arm_neon.h>
#endif

namespace unitbatch {

// Finds line feeds in buffered bytes, 64 bytes at a time: one pass over the
// bytes marks every line feed and every carriage return, and the lines are
// then found by bit scans, so that the short lines of a unit file cost a few
// instructions each. A carriage return that does not stand right before a line
// feed (a stray one) stops the scan at the line that holds it; one that is the
// last buffered byte is never stray, as what follows it is not known yet.
//
// x86-64 has SSE2 and arm64 has NEON on every processor; elsewhere the bytes
// are tested one by one. A path with AVX2 (32 bytes at a time) saved 7% of the
// instructions of a whole run but no time: a dry run of a 512 MiB file took
// 1.03 and 1.04 times as long as with SSE2 (medians of 21 alternating pairs,
// 3-4% apart; the same program against itself 1.00, pairs within 0.95-1.04).
class LineScanner {
  public:
    // `strayReturnsAreBytes`: a stray carriage return is an ordinary byte of
    // its line and stops nothing (the layout-keeping output).
    LineScanner(const char* data, std::size_t size, bool strayReturnsAreBytes = false) noexcept
        : data_(data), size_(size), strayMask_(strayReturnsAreBytes ? 0 : ~std::uint64_t{0}) {}

    enum class Halt {
        Stopped,     // the callback asked to stop at the line that begins at `at`
        Incomplete,  // the line at `at` goes on past the buffered bytes
        Irregular,   // the line at `at` holds a stray carriage return
    };
    struct Halted {
        Halt why;
        std::size_t at;
    };

    // Calls onLine(begin, lineFeed) for each line from `from` on that ends
    // with a line feed in the buffer and holds no stray carriage return, in
    // order, until it returns false or such a line comes. The loop keeps the
    // marks in registers: it is the one that runs for every line of a file.
    template <class OnLine>
    Halted ForEachLine(std::size_t from, OnLine&& onLine) {
        if (from >= size_) return {Halt::Incomplete, from};
        std::size_t base = from & ~std::size_t{63};
        const Marks first = Load(base);
        const std::uint64_t keep = ~std::uint64_t{0} << (from - base);
        std::uint64_t lineFeeds = first.lineFeeds & keep;
        std::uint64_t stray = first.stray & keep;
        std::size_t begin = from;
        for (;;) {
            if (stray == 0) {
                // The usual piece: every carriage return ends a line.
                while (lineFeeds != 0) {
                    const std::size_t lineFeed =
                        base + static_cast<std::size_t>(CountTrailingZeros(lineFeeds));
                    if (!onLine(begin, lineFeed)) return {Halt::Stopped, begin};
                    begin = lineFeed + 1;
                    lineFeeds &= lineFeeds - 1;
                }
            } else {
                while (lineFeeds != 0) {
                    const std::uint64_t before = (lineFeeds & (~lineFeeds + 1)) - 1;
                    if ((stray & before) != 0) return {Halt::Irregular, begin};
                    const std::size_t lineFeed =
                        base + static_cast<std::size_t>(CountTrailingZeros(lineFeeds));
                    if (!onLine(begin, lineFeed)) return {Halt::Stopped, begin};
                    begin = lineFeed + 1;
                    lineFeeds &= lineFeeds - 1;
                }
                // Every stray return before the last line feed has ended the
                // loop, so this one lies in the line that goes on.
                return {Halt::Irregular, begin};
            }
            base += 64;
            if (base >= size_) return {Halt::Incomplete, begin};
            const Marks next = Load(base);
            lineFeeds = next.lineFeeds;
            stray = next.stray;
        }
    }

  private:
    // One bit per byte of a 64-byte piece.
    struct Marks {
        std::uint64_t lineFeeds;
        std::uint64_t stray;  // stray carriage returns
    };

    static int CountTrailingZeros(std::uint64_t bits) noexcept {
#if defined(__GNUC__) || defined(__clang__)
        return __builtin_ctzll(bits);
#else
        int n = 0;
        while ((bits & 1) == 0) {
            bits >>= 1;
            ++n;
        }
        return n;
#endif
    }

    // Marks the line feeds and stray carriage returns of the 64 bytes at
    // `base` (fewer at the end of the buffered bytes).
    Marks Load(std::size_t base) const noexcept {
        const char* at = data_ + base;
        std::uint64_t lineFeeds = 0;
        std::uint64_t returns = 0;
        std::uint64_t lastByte = 0;  // the bit of the last buffered byte, when it is here
        if (size_ - base >= 64) {
            Marks64(at, lineFeeds, returns);
            if (size_ - base == 64) {
                lastByte = std::uint64_t{1} << 63;
            } else if (at[64] == '\n') {
                lastByte = std::uint64_t{1} << 63;  // the next piece begins with a line feed
            }
        } else {
            const std::size_t n = size_ - base;
            for (std::size_t i = 0; i < n; ++i) {
                lineFeeds |= std::uint64_t{at[i] == '\n'} << i;
                returns |= std::uint64_t{at[i] == '\r'} << i;
            }
            lastByte = std::uint64_t{1} << (n - 1);
        }
        return {lineFeeds, returns & ~((lineFeeds >> 1) | lastByte) & strayMask_};
    }

    static void Marks64(const char* at, std::uint64_t& lineFeeds, std::uint64_t& returns) noexcept {
#if defined(__SSE2__)
        const __m128i lf = _mm_set1_epi8('\n');
        const __m128i cr = _mm_set1_epi8('\r');
        for (int i = 0; i < 4; ++i) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * i));
            const auto lfBits =
                static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lf)));
            const auto crBits =
                static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, cr)));
            lineFeeds |= std::uint64_t{lfBits} << (16 * i);
            returns |= std::uint64_t{crBits} << (16 * i);
        }
#elif defined(__ARM_NEON) && defined(__aarch64__)
        const uint8x16_t lf = vdupq_n_u8('\n');
        const uint8x16_t cr = vdupq_n_u8('\r');
        uint8x16_t b[4];
        for (int i = 0; i < 4; ++i)
            b[i] = vld1q_u8(reinterpret_cast<const std::uint8_t*>(at + 16 * i));
        lineFeeds = NeonBits(vceqq_u8(b[0], lf), vceqq_u8(b[1], lf), vceqq_u8(b[2], lf),
                             vceqq_u8(b[3], lf));
        returns = NeonBits(vceqq_u8(b[0], cr), vceqq_u8(b[1], cr), vceqq_u8(b[2], cr),
                           vceqq_u8(b[3], cr));
#else
        for (int i = 0; i < 64; ++i) {
            lineFeeds |= std::uint64_t{at[i] == '\n'} << i;
            returns |= std::uint64_t{at[i] == '\r'} << i;
        }
#endif
    }

#if !defined(__SSE2__) && defined(__ARM_NEON) && defined(__aarch64__)
    // One bit per byte of four compare results (bytes all ones or all zeros).
    static std::uint64_t NeonBits(uint8x16_t a, uint8x16_t b, uint8x16_t c, uint8x16_t d) noexcept {
        const uint8x16_t weights = {1, 2, 4, 8, 16, 32, 64, 128, 1, 2, 4, 8, 16, 32, 64, 128};
        uint8x16_t sum = vpaddq_u8(vpaddq_u8(vandq_u8(a, weights), vandq_u8(b, weights)),
                                   vpaddq_u8(vandq_u8(c, weights), vandq_u8(d, weights)));
        sum = vpaddq_u8(sum, sum);
        return vgetq_lane_u64(vreinterpretq_u64_u8(sum), 0);
    }
#endif

    const char* data_;
    std::size_t size_;
    std::uint64_t strayMask_;  // the stray returns that count as such
};

}  // namespace unitbatch
