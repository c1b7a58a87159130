#include "fuzz_input.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <vector>

namespace unitbatch::fuzz {
namespace {

bool Bit(std::uint8_t byte, int bit) { return ((byte >> bit) & 1) != 0; }

// Small values as they are, the two ends of the byte range as the two ends of
// the 32-bit range, so that overflow paths are reached too.
std::int32_t Number(std::uint8_t byte) {
    const auto value = static_cast<std::int8_t>(byte);
    if (value == std::numeric_limits<std::int8_t>::min()) {
        return std::numeric_limits<std::int32_t>::min();
    }
    if (value == std::numeric_limits<std::int8_t>::max()) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return value;
}

// 0 keeps the default; otherwise a power of two from 1 to 16384 bytes.
std::size_t BufferSize(int nibble, std::size_t fallback) {
    return nibble == 0 ? fallback : std::size_t{1} << (nibble - 1);
}

// The keywords a field choice picks from: the stat catalogue's nine; near
// misses that begin with one of them or that one begins with (stat_pri_attr,
// stat_priarmour, soldiers, stat, stat_c); a keyword outside the catalogue
// (stat_ground); and lines of other kinds, three of them read by the prefix
// rule (stat_mental, category, rebalance_statblock). The order is part of the
// corpus files' format.
constexpr std::array<std::string_view, 20> kKeywords = {
    "stat_pri",    "stat_pri_armour", "stat_sec",       "stat_sec_armour",
    "stat_cost",   "soldier",         "stat_health",    "stat_charge_dist",
    "stat_heat",   "stat_pri_attr",   "stat_priarmour", "soldiers",
    "stat_ground", "stat_mental",     "category",       "rebalance_statblock",
    "class",       "attributes",      "stat",           "stat_c"};

// A field by one byte: bits 0..4 the keyword, bits 5..7 the field (1 to 7, or
// the largest field number).
StatField FieldChoice(std::uint8_t byte) {
    StatField field;
    field.keyword = std::string(kKeywords[(byte & 31) % kKeywords.size()]);
    const int code = byte >> 5;
    field.field = code == 7 ? std::numeric_limits<std::int32_t>::max() : code + 1;
    return field;
}

// The entries of `list` whose bits are set in `mask`.
template <std::size_t N>
std::vector<std::string> Entries(const std::array<std::string_view, N>& list, std::uint8_t mask) {
    std::vector<std::string> chosen;
    for (std::size_t i = 0; i < N && i < 8; ++i) {
        if (Bit(mask, static_cast<int>(i))) chosen.emplace_back(list[i]);
    }
    return chosen;
}

// The class words, and words that belong to other lines.
constexpr std::array<std::string_view, 8> kClasses = {
    "light", "heavy", "spearmen", "missile", "skirmish", "general_unit", "a", "x y"};
constexpr std::array<std::string_view, 8> kAttributes = {
    "general_unit", "mercenary_unit", "sea_faring", "hide_forest", "can_sap", "light", "a", "x y"};
// Letter case, '*' and '?' at either end and inside, the empty pattern, and
// one that no name can match (a name ends before its line's first ';').
constexpr std::array<std::string_view, 8> kNamePatterns = {"*",  "?",     "",        "a*",
                                                           "*A", "*x?y*", "Roman *", "*;*"};

// The bytes of the input from `used` on into `bytes`, as many as there are
// (the rest zero); `used` moves past them.
template <std::size_t N>
void Take(const std::uint8_t* data, std::size_t size, std::size_t& used, std::uint8_t (&bytes)[N]) {
    const std::size_t end = std::min(size, used + N);
    for (std::size_t i = used; i < end; ++i) bytes[i - used] = data[i];
    used = end;
}

void DecodeExtension(const std::uint8_t (&x)[FuzzInput::kExtensionSize], ConversionSettings& s) {
    if (Bit(x[1], 0)) {
        s.characteristic = Characteristic::Field;
        s.field = FieldChoice(x[0]);
    }
    s.useClassFilter = Bit(x[1], 1);
    s.useAttributeFilter = Bit(x[1], 2);
    s.useNameFilter = Bit(x[1], 3);
    s.categoryShip = Bit(x[1], 4);
    s.categoryNonCombatant = Bit(x[1], 5);
    s.classes = Entries(kClasses, x[2]);
    s.attributes = Entries(kAttributes, x[3]);
    s.namePatterns = Entries(kNamePatterns, x[4]);
    const int ranges = x[5] & 3;
    for (int r = 0; r < ranges; ++r) {
        const std::uint8_t* bytes = x + 6 + 3 * r;
        s.statRanges.push_back({FieldChoice(bytes[0]), Number(bytes[1]), Number(bytes[2])});
    }
}

// A rule by its header's bytes (but for the buffer sizes of bytes 11 and 12,
// which are the run's) and, when the header announces one, its extension.
// Returns the extension's bit for keeping the layout.
bool DecodeRule(const std::uint8_t* data, std::size_t size, std::size_t& used,
                ConversionSettings& s) {
    std::uint8_t h[FuzzInput::kHeaderSize] = {};
    Take(data, size, used, h);
    s.useFilter = Bit(h[0], 0);
    s.useCategoryFilter = Bit(h[0], 1);
    s.categoryCavalry = Bit(h[0], 2);
    s.categoryInfantry = Bit(h[0], 3);
    s.categorySiege = Bit(h[0], 4);
    s.categoryHandler = Bit(h[0], 5);
    s.useFactionFilter = Bit(h[0], 6);
    s.useMoraleRange = Bit(h[0], 7);

    s.useCostRange = Bit(h[1], 0);
    s.useTurnsRange = Bit(h[1], 1);
    switch ((h[1] >> 2) & 3) {
        case 1:
            s.changeMode = ChangeMode::Absolute;
            break;
        case 2:
            s.changeMode = ChangeMode::Double;
            break;
        default:
            s.changeMode = ChangeMode::Function;
            break;
    }
    s.function =
        static_cast<ChangeFunction>((h[1] >> 4) & 7);  // 4..7 are outside the function list
    // Bit 7 of byte 1 chooses a field of the cost lines, bit 6 of byte 12 which one.
    s.characteristic = !Bit(h[1], 7)   ? Characteristic::Morale
                       : Bit(h[12], 6) ? Characteristic::RecruitmentTurns
                                       : Characteristic::Cost;

    s.wholePart = Number(h[2]);
    s.tenths = Number(h[3]);
    s.absoluteValue = Number(h[4]);
    s.moraleFrom = Number(h[5]);
    s.moraleTo = Number(h[6]);
    s.costFrom = Number(h[7]);
    s.costTo = Number(h[8]);
    s.turnsFrom = Number(h[9]);
    s.turnsTo = Number(h[10]);
    if (Bit(h[12], 7)) s.factions = {"", "  EGYPT ", "Slave", " "};
    s.match = Bit(h[13], 0) ? FilterMatch::All : FilterMatch::Any;
    s.changeRebalancedStats = Bit(h[13], 1);

    if (!Bit(h[13], 2)) return false;
    std::uint8_t x[FuzzInput::kExtensionSize] = {};
    Take(data, size, used, x);
    DecodeExtension(x, s);
    return Bit(x[1], 6);
}

}  // namespace

FuzzInput DecodeFuzzInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input;
    std::size_t used = 0;
    input.keepLayout = DecodeRule(data, size, used, input.rules.emplace_back());
    // The run's own bytes of the first header.
    std::uint8_t h[FuzzInput::kHeaderSize] = {};
    std::size_t headerUsed = 0;
    Take(data, size, headerUsed, h);
    input.readerBuffer = BufferSize(h[11] & 15, input.readerBuffer);
    input.writerBuffer = BufferSize(h[11] >> 4, input.writerBuffer);
    input.readChunk = h[12] & 0x3f;

    if (Bit(h[13], 3)) {
        std::uint8_t recipe[1] = {};
        Take(data, size, used, recipe);
        input.clamp = Bit(recipe[0], 2);
        const std::size_t more = std::min<std::size_t>(recipe[0] & 3, FuzzInput::kMostRules - 1);
        for (std::size_t r = 0; r < more; ++r) {
            DecodeRule(data, size, used, input.rules.emplace_back());
        }
    }

    input.file = std::string_view(reinterpret_cast<const char*>(data) + used, size - used);
    return input;
}

}  // namespace unitbatch::fuzz
