#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "conversion_settings.h"

namespace unitbatch::fuzz {

// One fuzz input taken apart: the first kHeaderSize bytes choose the first
// rule and the buffer sizes; when bit 2 of the header's last byte is set, the
// next kExtensionSize bytes choose what the header cannot (a field as the
// characteristic, the conditions after the seed's five, keeping the layout).
// When bit 3 of the header's last byte is set, one more byte follows: its
// bits 0..1 how many rules come after the first (0 to 2; 3 counts as 2), its
// bit 2 the clamp. Each further rule is a header and, as its own bit 2 says,
// an extension, read as the first rule's; what they choose of the run (the
// buffer sizes, keeping the layout, a recipe) counts only for the first.
// The rest is the unit file.
struct FuzzInput {
    static constexpr std::size_t kHeaderSize = 14;
    static constexpr std::size_t kExtensionSize = 15;
    static constexpr std::size_t kMostRules = 3;

    std::vector<ConversionSettings> rules;  // one to kMostRules, applied in turn
    bool clamp = false;                     // new values kept within the game's limits
    bool keepLayout = false;
    std::size_t readerBuffer = 256 * 1024;
    std::size_t writerBuffer = 256 * 1024;
    std::size_t readChunk = 0;  // 0: as much as the reader asks for
    std::string_view file;
};

// Inputs shorter than the header (or than the extension they announce) are
// read as if padded with zero bytes.
FuzzInput DecodeFuzzInput(const std::uint8_t* data, std::size_t size);

}  // namespace unitbatch::fuzz
