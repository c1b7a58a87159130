#!/usr/bin/env bash
# Sets everything up, builds, and runs every test: a warnings-as-errors build
# and its Debian package, the same tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, a bounded fuzzing run, and the Windows and arm64
# cross builds with their tests under Wine and qemu, compared with the native
# build.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DUNITBATCH_WERROR=ON
cmake --build build/release -j "$jobs"
ctest --test-dir build/release --output-on-failure -j "$jobs"
bash scripts/test-package.sh build/release

# The sanitize tree also keeps the line scanner on its SSE2 path, which the
# release tree leaves for AVX2 on processors that have it.
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DUNITBATCH_WERROR=ON \
    -DUNITBATCH_SANITIZE=ON -DUNITBATCH_BENCH=OFF -DUNITBATCH_SCANNER_BASELINE=ON
cmake --build build/sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build/sanitize --output-on-failure -j "$jobs"

if [[ -f tests/fuzz/run_fuzz.sh ]]; then
    bash tests/fuzz/run_fuzz.sh
fi

# The cross builds compare their companion with the one built above.
REFERENCE_TREE=build/release bash scripts/test-windows.sh
REFERENCE_TREE=build/release bash scripts/test-arm64.sh
