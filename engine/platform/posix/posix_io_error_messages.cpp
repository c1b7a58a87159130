#include <sys/stat.h>

#include <cerrno>

#include "platform/io_error_messages.h"
#include "platform/output_path.h"

namespace unitbatch {

std::string IoErrorMessage(int errorNumber) {
    switch (errorNumber) {
        case ENOENT:
            return "File not found";
        case ENOTDIR:
        case ENAMETOOLONG:
            return "Invalid filename";
        case EMFILE:
        case ENFILE:
            return "Too many open files";
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
            return "File access denied";
        case ENOSPC:
        case EDQUOT:
            return "Disk full";
        default:
            return "I/O error " + std::to_string(errorNumber);
    }
}

ConversionError IoErrorFor(int errorNumber, const std::string& path) {
    if (errorNumber == ENOENT) {
        const std::string folder = DirectoryPart(path);
        struct stat info {};
        if (!folder.empty() && (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))) {
            return ConversionError::InputOutput("Invalid filename", errorNumber);
        }
    }
    return ConversionError::InputOutput(IoErrorMessage(errorNumber), errorNumber);
}

}  // namespace unitbatch
