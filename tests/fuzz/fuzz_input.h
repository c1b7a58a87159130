#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "conversion_settings.h"

namespace unitbatch::fuzz {

// One fuzz input taken apart: the first kHeaderSize bytes choose the settings
// and the buffer sizes; when bit 2 of the header's last byte is set, the next
// kExtensionSize bytes choose what the header cannot (a field as the
// characteristic, the conditions after the seed's five, keeping the layout).
// The rest is the unit file.
struct FuzzInput {
    static constexpr std::size_t kHeaderSize = 14;
    static constexpr std::size_t kExtensionSize = 15;

    ConversionSettings settings;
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
