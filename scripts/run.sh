#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds the window and starts it. Uses the
# same build tree as scripts/test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DUNITBATCH_WINDOW=ON
cmake --build build/release --target unitbatch -j "$(nproc)"
exec build/release/window/unitbatch
