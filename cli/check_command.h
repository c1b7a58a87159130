#pragma once

#include <span>
#include <string>

#include "conversion_settings.h"
#include "platform/file_system.h"
#include "standard_stream.h"

namespace unitbatch::cli {

// The exit status of a check that found something.
inline constexpr int kFindingsStatus = 3;

// Checks the unit file at `inputPath` (see CheckUnitFile), with the planned
// run of `rules` when there are any, and prints each finding to `out` as
// "<input>:<line>: <kind>: <message>". Writes no file. Returns the exit
// status: 0 no finding, 3 at least one, 1 the file could not be read (or the
// planned run would fail for another reason than a number, such as a division
// by a zero coefficient), with the message as the last line of `err`, or the
// findings could not be written to `out`.
int CheckFile(const std::string& inputPath, std::span<const ConversionSettings> rules,
              bool keepLayout, StandardStream& out, StandardStream& err, FileSystem& files);

}  // namespace unitbatch::cli
