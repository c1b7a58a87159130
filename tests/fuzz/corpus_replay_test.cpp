// Replays every file of the fuzz corpus (seeds and kept findings) through the
// same rules the fuzz target checks, so that the normal builds guard them too.
// The open findings (inputs on which the engine is still wrong) are replayed
// by the disabled tests: --gtest_also_run_disabled_tests runs them; once the
// engine is right, a finding moves into the corpus.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "conversion_check.h"
#include "fuzz_input.h"

namespace unitbatch::fuzz {
namespace {

// The paths of the files in `folder`, in the order of their names; none when
// there is no such folder.
std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> paths;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file()) paths.push_back(entry.path().string());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CorpusReplay : public ::testing::TestWithParam<std::string> {};

TEST_P(CorpusReplay, KeepsEveryOutputRule) {
    const std::string bytes = ReadFile(GetParam());
    const FuzzInput input =
        DecodeFuzzInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    EXPECT_EQ(CheckConversion(input), "");
}

std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = std::filesystem::path(info.param).filename().string();
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusReplay, ::testing::ValuesIn(FilesIn(UNITBATCH_FUZZ_CORPUS)),
                         TestName);
INSTANTIATE_TEST_SUITE_P(DISABLED_OpenFindings, CorpusReplay,
                         ::testing::ValuesIn(FilesIn(UNITBATCH_FUZZ_OPEN_FINDINGS)), TestName);

}  // namespace
}  // namespace unitbatch::fuzz
