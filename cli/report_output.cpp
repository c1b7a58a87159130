#include "report_output.h"

#include "platform/output_path.h"

namespace unitbatch::cli {

class ReportOutput::MemorySink : public ByteSink {
  public:
    void Write(const char* data, std::size_t size) override { bytes.append(data, size); }
    void Sync() override {}
    void Close() override {}
    void Abort() noexcept override {}

    std::string bytes;
};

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
    if (temporaryPath_.empty()) return;
    sink_->Abort();
    files_.Remove(temporaryPath_);
}

void ReportOutput::Commit(std::ostream& out) {
    if (memory_ != nullptr) {
        out.write(memory_->bytes.data(), static_cast<std::streamsize>(memory_->bytes.size()));
        out.flush();
        return;
    }
    if (sync_) sink_->Sync();
    sink_->Close();
    files_.Replace(temporaryPath_, path_);
    temporaryPath_.clear();
    if (sync_) files_.SyncFolder(FolderOf(path_));
}

}  // namespace unitbatch::cli
