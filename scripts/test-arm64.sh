#!/usr/bin/env bash
# Cross-compiles the engine, unitbatch-cli and their tests for 64-bit Arm
# Linux (build/arm64), runs the tests under qemu's user-mode emulation, and
# compares the companion's outputs with the native build's. Installs what it
# needs.
set -eEuo pipefail
cd "$(dirname "$0")/.."

trap 'status=$?; echo "test-arm64.sh: line $LINENO: exit status $status: $BASH_COMMAND" >&2' ERR

bash scripts/setup.sh arm64

jobs=$(nproc)
tree=build/arm64

cmake -S . -B "$tree" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake \
    -DCMAKE_BUILD_TYPE=Release -DUNITBATCH_WERROR=ON -DUNITBATCH_WINDOW=OFF -DUNITBATCH_TESTS=ON -DUNITBATCH_BENCH=OFF
cmake --build "$tree" -j "$jobs"

# Programs start slowly under qemu; one that hangs fails after 20 minutes.
ctest --test-dir "$tree" --output-on-failure -j "$jobs" --timeout 1200

bash scripts/compare-builds.sh qemu-aarch64-static -L /usr/aarch64-linux-gnu "$tree/cli/unitbatch-cli"
