#pragma once

#include <string>
#include <vector>

namespace unitbatch::cli {

// Reads a file of faction lines the way the window's list reads: one faction
// per line, a final line end adds no empty line, carriage returns are dropped.
// Failures raise ConversionError with the usual file messages.
std::vector<std::string> ReadFactionLines(const std::string& path);

}  // namespace unitbatch::cli
