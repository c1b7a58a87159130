#!/usr/bin/env bash
# Cross-compiles the engine, unitbatch-cli.exe and their tests for 64-bit
# Windows with MinGW-w64 (build/windows), runs the tests under Wine, and
# compares the companion's outputs with the native build's. Installs what it
# needs; no display is needed.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh windows

jobs=$(nproc)
tree=build/windows

cmake -S . -B "$tree" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DCMAKE_BUILD_TYPE=Release -DUNITBATCH_WERROR=ON -DUNITBATCH_WINDOW=OFF -DUNITBATCH_BENCH=OFF
cmake --build "$tree" -j "$jobs"

# A Wine prefix of the tree's own, set up before the tests: without a running
# server and a prefix, every test program would wait for Wine to create them.
export WINEPREFIX="$PWD/$tree/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$WINEPREFIX"
wineserver -p
trap 'wineserver -k || true' EXIT
wineboot --init

# Programs start slowly under Wine; one that hangs fails after 20 minutes.
ctest --test-dir "$tree" --output-on-failure -j "$jobs" --timeout 1200

bash scripts/compare-builds.sh "$(command -v wine64 || echo /usr/lib/wine/wine64)" "$tree/cli/unitbatch-cli.exe"
