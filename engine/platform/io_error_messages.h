#pragma once

#include <string>

#include "conversion_error.h"

namespace unitbatch {

// The user-facing message for one of the platform's system error codes (errno
// values on POSIX, GetLastError() codes on Windows): "File not found",
// "Invalid filename", "Too many open files", "File access denied",
// "Disk full", or "I/O error <n>".
std::string IoErrorMessage(int errorNumber);

// The error for a failed operation on `path`. Where a code alone does not
// tell which message applies (on POSIX, ENOENT is "Invalid filename" when the
// file's folder is missing), `path` tells.
ConversionError IoErrorFor(int errorNumber, const std::string& path);

}  // namespace unitbatch
