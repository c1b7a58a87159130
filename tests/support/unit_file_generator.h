#pragma once

#include <cstddef>
#include <string>

namespace unitbatch::testing {

// The kind of unit file to write.
enum class UnitFileStyle {
    // Five-field cost lines, nothing after the ownership line.
    Classic,
    // As the remastered edition writes them: eight-field cost lines (the
    // sixth is the custom-battle cost), an ethnicity line after the
    // ownership line, and for every third unit a rebalance_statblock line
    // with a second morale and cost line; every seventh unit has no cost
    // line.
    Remastered,
};

// Writes a unit file of realistic blocks (about 700 bytes each, CRLF line
// ends, comment lines between units) until it holds at least `minBytes`.
// Returns the number of units written; throws std::runtime_error when the
// file cannot be written.
std::size_t WriteUnitFile(const std::string& path, std::size_t minBytes,
                          UnitFileStyle style = UnitFileStyle::Classic);

// The same file with exactly `units` units.
void WriteUnitFileWithUnits(const std::string& path, std::size_t units,
                            UnitFileStyle style = UnitFileStyle::Classic);

}  // namespace unitbatch::testing
