/*
 * Sends a report to a temporary file that Commit renames over the target, or to a memory sink that
 * Commit prints. The destructor removes a temporary file that was never committed.
 */
#include "report_output.h"

#include "lines/memory_sink.h"
#include "platform/output_path.h"

namespace unitbatch::cli {

ReportOutput::ReportOutput(const std::string& path, FileSystem& files, bool sync)
    : path_(path), files_(files), sync_(sync) {
    if (path == kStandardOutput) {
        auto memory = std::make_unique<MemorySink>();
        memory_ = memory.get();
        sink_ = std::move(memory);
        return;
    }
    TemporaryOutput temporary = files.CreateTemporary(path);
    sink_ = std::move(temporary.sink);
    temporaryPath_ = std::move(temporary.path);
}

ReportOutput::~ReportOutput() {
    // Empty for standard output, and after a commit, so the committed file is never removed.
    if (temporaryPath_.empty()) return;
    sink_->Abort();
    files_.Remove(temporaryPath_);
}

void ReportOutput::Commit(std::ostream& out) {
    if (memory_ != nullptr) {
        const std::string& bytes = memory_->Bytes();
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        return;
    }
    // Synced before the rename so the file put in place holds its bytes; the folder is synced
    // afterwards so the rename itself lasts.
    if (sync_) sink_->Sync();
    sink_->Close();
    files_.Replace(temporaryPath_, path_);
    // Cleared so the destructor leaves the committed report alone.
    temporaryPath_.clear();
    if (sync_) files_.SyncFolder(FolderOf(path_));
}

}  // namespace unitbatch::cli
