#include <cerrno>

#include "seam_faults.h"

namespace unitbatch::faults {

int DiskFullCode() { return ENOSPC; }

const std::vector<SeamFault>& SeamFaults() {
    static const std::vector<SeamFault> faults = {
        {"InputMissing", FaultPoint::OpenInput, ENOENT, "File not found"},
        {"InputUnreadable", FaultPoint::OpenInput, EACCES, "File access denied"},
        {"TooManyOpenFiles", FaultPoint::OpenInput, EMFILE, "Too many open files"},
        {"InputReadError", FaultPoint::ReadInput, EIO, "I/O error 5"},
        {"OutputFolderReadOnly", FaultPoint::CreateTemporary, EACCES, "File access denied"},
        {"OutputOnReadOnlyDisk", FaultPoint::CreateTemporary, EROFS, "File access denied"},
        {"NoRoomForTemporary", FaultPoint::CreateTemporary, ENOSPC, "Disk full"},
        {"DiskFullOnFirstWrite", FaultPoint::WriteOutput, ENOSPC, "Disk full", 0},
        {"DiskFullMidWrite", FaultPoint::WriteOutput, ENOSPC, "Disk full", 700000},
        {"QuotaExceededMidWrite", FaultPoint::WriteOutput, EDQUOT, "Disk full", 700000},
        {"WriteIoError", FaultPoint::WriteOutput, EIO, "I/O error 5", 300000},
        {"SyncReportsDiskFull", FaultPoint::SyncOutput, ENOSPC, "Disk full"},
        {"SyncReportsIoError", FaultPoint::SyncOutput, EIO, "I/O error 5"},
        {"CloseReportsDiskFull", FaultPoint::CloseOutput, ENOSPC, "Disk full"},
        {"CloseReportsIoError", FaultPoint::CloseOutput, EIO, "I/O error 5"},
        {"ReplaceDenied", FaultPoint::Replace, EACCES, "File access denied"},
        {"ReplaceOntoAFolder", FaultPoint::Replace, EISDIR, "File access denied"},
        {"ReplaceBusy", FaultPoint::Replace, EBUSY, "I/O error 16"},
        {"FolderSyncIoError", FaultPoint::SyncFolder, EIO, "I/O error 5", 0, true},
    };
    return faults;
}

}  // namespace unitbatch::faults
