// Writes a generated unit file of at least the given size, for measurements
// from the shell:  make_unit_file PATH MEBIBYTES
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "unit_file_generator.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_unit_file PATH MEBIBYTES (fractions allowed)\n");
        return 2;
    }
    const double mebibytes = std::strtod(argv[2], nullptr);
    if (!(mebibytes > 0)) {
        std::fprintf(stderr, "make_unit_file: the size must be positive\n");
        return 2;
    }
    const auto bytes = static_cast<std::size_t>(mebibytes * 1024 * 1024);
    try {
        const std::size_t units = unitbatch::testing::WriteUnitFile(argv[1], bytes);
        std::printf("%zu units\n", units);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_unit_file: %s\n", e.what());
        return 1;
    }
    return 0;
}
