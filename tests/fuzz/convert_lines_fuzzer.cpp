// libFuzzer entry: arbitrary settings and arbitrary unit file bytes through the
// line loop, in memory, with every output rule checked on every input.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "conversion_check.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string problem =
        unitbatch::fuzz::CheckConversion(unitbatch::fuzz::DecodeFuzzInput(data, size));
    if (!problem.empty()) {
        std::fprintf(stderr, "conversion rule broken: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
