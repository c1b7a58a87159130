#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "conversion_settings.h"

namespace unitbatch::fuzz {

// One fuzz input taken apart: the first kHeaderSize bytes choose the settings
// and the buffer sizes, the rest is the unit file.
struct FuzzInput {
    static constexpr std::size_t kHeaderSize = 14;

    ConversionSettings settings;
    std::size_t readerBuffer = 256 * 1024;
    std::size_t writerBuffer = 256 * 1024;
    std::size_t readChunk = 0;  // 0: as much as the reader asks for
    std::string_view file;
};

// Inputs shorter than the header are read as if padded with zero bytes.
FuzzInput DecodeFuzzInput(const std::uint8_t* data, std::size_t size);

}  // namespace unitbatch::fuzz
