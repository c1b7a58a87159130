#include <windows.h>

#include <string>

#include "platform/io_error_messages.h"

namespace unitbatch {

// The codes are the system's own (GetLastError). Codes 100, 101 and 106 are no system codes but the
// table's own for a read past the end, a full disk (a write that takes no
// bytes) and a malformed number. Every other code, a sharing violation (32)
// or a disk that fills up (112) among them, is shown by its number.
std::string IoErrorMessage(int errorNumber) {
    switch (errorNumber) {
        case ERROR_FILE_NOT_FOUND:
            return "File not found";
        case ERROR_PATH_NOT_FOUND:
            return "Invalid filename";
        case ERROR_TOO_MANY_OPEN_FILES:
            return "Too many open files";
        case ERROR_ACCESS_DENIED:
            return "File access denied";
        case 100:
            return "Read beyond end of file";
        case 101:
            return "Disk full";
        case 106:
            return "Invalid numeric input";
        default:
            return "I/O error " + std::to_string(errorNumber);
    }
}

ConversionError IoErrorFor(int errorNumber, const std::string&) {
    return ConversionError::InputOutput(IoErrorMessage(errorNumber), errorNumber);
}

}  // namespace unitbatch
