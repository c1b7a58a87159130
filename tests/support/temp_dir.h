#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <stdexcept>
#include <string>

namespace unitbatch::testing {

// The engine takes paths as UTF-8 on every platform; std::filesystem takes
// and gives narrow strings in the system's code page on Windows. These two
// convert between the engine's paths and std::filesystem's.
inline std::filesystem::path PathFromUtf8(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}
inline std::string Utf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// A fresh folder under the system's temporary folder, removed with all it
// holds (permissions restored first) when the test ends.
class TempDir {
  public:
    TempDir() {
        namespace fs = std::filesystem;
        std::random_device random;
        std::uniform_int_distribution<unsigned> digit(0, 35);
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::string name = "unitbatch-test-";
            for (int i = 0; i < 10; ++i)
                name += "0123456789abcdefghijklmnopqrstuvwxyz"[digit(random)];
            path_ = fs::temp_directory_path() / name;
            if (fs::create_directory(path_)) return;
        }
        throw std::runtime_error("no new temporary folder");
    }
    ~TempDir() {
        namespace fs = std::filesystem;
        std::error_code ignored;
        for (const auto& entry : fs::recursive_directory_iterator(path_, ignored)) {
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        }
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The UTF-8 path of `name` (UTF-8, may hold folders) in the folder.
    std::string File(const std::string& name) const { return Utf8(path_ / PathFromUtf8(name)); }

    // The names of everything directly in the folder, in UTF-8.
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            names.insert(Utf8(entry.path().filename()));
        }
        return names;
    }

  private:
    std::filesystem::path path_;
};

// Whole files by UTF-8 path, as bytes.
inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(PathFromUtf8(path), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(PathFromUtf8(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace unitbatch::testing
