#include "fuzz_input.h"

#include <limits>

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

}  // namespace

FuzzInput DecodeFuzzInput(const std::uint8_t* data, std::size_t size) {
    std::uint8_t h[FuzzInput::kHeaderSize] = {};
    const std::size_t headerBytes = size < FuzzInput::kHeaderSize ? size : FuzzInput::kHeaderSize;
    for (std::size_t i = 0; i < headerBytes; ++i) h[i] = data[i];

    FuzzInput input;
    ConversionSettings& s = input.settings;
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

    input.readerBuffer = BufferSize(h[11] & 15, input.readerBuffer);
    input.writerBuffer = BufferSize(h[11] >> 4, input.writerBuffer);
    input.readChunk = h[12] & 0x3f;
    if (Bit(h[12], 7)) s.factions = {"", "  EGYPT ", "Slave", " "};
    s.match = Bit(h[13], 0) ? FilterMatch::All : FilterMatch::Any;
    s.changeRebalancedStats = Bit(h[13], 1);

    input.file =
        std::string_view(reinterpret_cast<const char*>(data) + headerBytes, size - headerBytes);
    return input;
}

}  // namespace unitbatch::fuzz
