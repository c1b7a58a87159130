#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace unitbatch {

// The factions of the ownership lines of the unit file at `path`, as a run
// reads an ownership line's entries (lower-cased, trimmed), each once, in the
// order the file first names them. None when the file cannot be read.
std::optional<std::vector<std::string>> FactionsOfFile(const QString& path);

}  // namespace unitbatch
