#pragma once

#include <string>

#include "conversion_error.h"

namespace unitbatch {

// The user-facing message for a system error number: "File not found",
// "Invalid filename", "Too many open files", "File access denied",
// "Disk full", or "I/O error <n>".
std::string IoErrorMessage(int errorNumber);

// ENOENT means "File not found" when the file's folder exists and
// "Invalid filename" when it does not; `path` tells which.
ConversionError IoErrorFor(int errorNumber, const std::string& path);

}  // namespace unitbatch
