#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "lines/byte_stream.h"
#include "lines/memory_sink.h"
#include "platform/file_system.h"

namespace unitbatch::cli {

// Where a report goes, complete or not at all. A file is written under a
// temporary name beside it and put in place by Commit(); standard output
// ("-") gets the report, held in memory until then, from Commit(). Without
// Commit() (the run failed or stopped), the temporary file is removed and
// nothing is printed.
class ReportOutput {
  public:
    static constexpr const char* kStandardOutput = "-";

    // Creates the temporary file (for a file path) through `files`.
    ReportOutput(const std::string& path, FileSystem& files, bool sync);
    ~ReportOutput();
    ReportOutput(const ReportOutput&) = delete;
    ReportOutput& operator=(const ReportOutput&) = delete;

    ByteSink& Sink() { return *sink_; }
    // Puts the written report in place (syncing it first when asked), or
    // prints it to `out`.
    void Commit(std::ostream& out);

  private:
    std::string path_;
    FileSystem& files_;
    bool sync_;
    std::unique_ptr<ByteSink> sink_;
    MemorySink* memory_ = nullptr;  // the sink, when the report goes to standard output
    std::string temporaryPath_;     // empty once committed, or for standard output
};

}  // namespace unitbatch::cli
