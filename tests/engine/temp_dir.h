/*
 * Scratch-directory helpers for the engine tests. TempDir makes a new uniquely named directory
 * under the system temp folder when it is built and deletes it with all its contents when it is
 * destroyed. File joins a name onto it. WriteFile and ReadFile move whole files as raw bytes.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace unitbatch::testing {

// A fresh directory that is removed with everything in it.
class TempDir {
  public:
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "unitbatch-test-XXXXXX").string();
        // mkdtemp replaces the six X's inside the buffer and creates the directory, which is why
        // it is given the string's mutable data.
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ignored;
        // Owner rights come back first so that remove_all can go into entries a test made
        // read-only. Errors are swallowed so the destructor never throws.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    // No copies, so exactly one object removes the directory.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // trunc drops earlier contents; binary keeps bytes such as "\r\n" unchanged.
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // istreambuf_iterator copies every byte, whitespace included.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace unitbatch::testing
