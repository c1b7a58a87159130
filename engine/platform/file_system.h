#pragma once

#include <memory>
#include <string>

#include "lines/byte_stream.h"

namespace unitbatch {

// A new output file under a temporary name, and that name.
struct TemporaryOutput {
    std::unique_ptr<ByteSink> sink;
    std::string path;
};

// The file operations of a run, behind one seam so that tests can make any of
// them fail and each platform can use its own calls.
//
// A run never writes under the output's final name: it writes a temporary
// file beside it and puts it in place with one Replace() when it is complete,
// so that the final name holds either the earlier file or the complete new
// one, never a partial file.
class FileSystem {
  public:
    virtual ~FileSystem() = default;

    // Opens the input for reading; other programs may read it meanwhile.
    virtual std::unique_ptr<ByteSource> OpenInput(const std::string& path) = 0;

    // Creates a new file in the folder of `finalPath`, exclusively (never an
    // existing name, never through a link), with the permissions of a normal
    // new file, under a name that nobody takes for a result: a leading dot,
    // the final file name, a random part and ".tmp".
    virtual TemporaryOutput CreateTemporary(const std::string& finalPath) = 0;

    // Puts `from` in the place of `to` in one step, replacing what `to` names
    // (a file, or a link itself, never the link's target).
    virtual void Replace(const std::string& from, const std::string& to) = 0;

    // Makes the entries of `folder` (a completed Replace) durable.
    virtual void SyncFolder(const std::string& folder) = 0;

    // Removes a temporary file that a failed or stopped run leaves behind.
    virtual void Remove(const std::string& path) noexcept = 0;
};

// The real files of the platform the program runs on.
std::unique_ptr<FileSystem> DefaultFileSystem();

}  // namespace unitbatch
