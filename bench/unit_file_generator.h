#pragma once

#include <cstddef>
#include <string>

namespace unitbatch::bench {

// Writes a unit file of realistic blocks (about 700 bytes each, CRLF line
// ends, comment lines between units) until it holds at least `minBytes`.
// Returns the number of units written.
std::size_t WriteUnitFile(const std::string& path, std::size_t minBytes);

// The same file with exactly `units` units.
void WriteUnitFileWithUnits(const std::string& path, std::size_t units);

}  // namespace unitbatch::bench
