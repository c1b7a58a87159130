#include <windows.h>

#include "seam_faults.h"

namespace unitbatch::faults {

// The table's own code for a write that takes no bytes; see
// win32_io_error_messages.cpp.
constexpr int kShortWrite = 101;

int DiskFullCode() { return ERROR_DISK_FULL; }

const std::vector<SeamFault>& SeamFaults() {
    static const std::vector<SeamFault> faults = {
        {"InputMissing", FaultPoint::OpenInput, ERROR_FILE_NOT_FOUND, "File not found"},
        {"InputFolderMissing", FaultPoint::OpenInput, ERROR_PATH_NOT_FOUND, "Invalid filename"},
        {"InputUnreadable", FaultPoint::OpenInput, ERROR_ACCESS_DENIED, "File access denied"},
        {"InputInUse", FaultPoint::OpenInput, ERROR_SHARING_VIOLATION, "I/O error 32"},
        {"TooManyOpenFiles", FaultPoint::OpenInput, ERROR_TOO_MANY_OPEN_FILES,
         "Too many open files"},
        {"InputReadError", FaultPoint::ReadInput, ERROR_CRC, "I/O error 23"},
        {"OutputFolderReadOnly", FaultPoint::CreateTemporary, ERROR_ACCESS_DENIED,
         "File access denied"},
        {"OutputOnReadOnlyDisk", FaultPoint::CreateTemporary, ERROR_WRITE_PROTECT, "I/O error 19"},
        {"NoRoomForTemporary", FaultPoint::CreateTemporary, ERROR_DISK_FULL, "I/O error 112"},
        {"DiskFullOnFirstWrite", FaultPoint::WriteOutput, ERROR_DISK_FULL, "I/O error 112", 0},
        {"DiskFullMidWrite", FaultPoint::WriteOutput, ERROR_DISK_FULL, "I/O error 112", 700000},
        {"ShortWriteMidWrite", FaultPoint::WriteOutput, kShortWrite, "Disk full", 700000},
        {"WriteIoError", FaultPoint::WriteOutput, ERROR_CRC, "I/O error 23", 300000},
        {"SyncReportsDiskFull", FaultPoint::SyncOutput, ERROR_DISK_FULL, "I/O error 112"},
        {"CloseReportsIoError", FaultPoint::CloseOutput, ERROR_CRC, "I/O error 23"},
        {"ReplaceDenied", FaultPoint::Replace, ERROR_ACCESS_DENIED, "File access denied"},
        {"ReplaceInUse", FaultPoint::Replace, ERROR_SHARING_VIOLATION, "I/O error 32"},
        {"FolderSyncIoError", FaultPoint::SyncFolder, ERROR_CRC, "I/O error 23", 0, true},
    };
    return faults;
}

}  // namespace unitbatch::faults
