#!/usr/bin/env bash
# Sets everything up, builds, and runs every test: the sources' layout checked
# against .clang-format, the scripts' own safety, a warnings-as-errors build
# with GCC and its Debian package, a clang release build with warnings as
# errors that runs the same tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, the tests of the window's threads under
# ThreadSanitizer, the permission tests as an unprivileged user, a bounded
# fuzzing run, and the Windows and arm64 cross builds with their tests under
# Wine and qemu, compared with the native build.
set -euo pipefail
cd "$(dirname "$0")/.."

start=$SECONDS
# Each stage says when it begins, so that a slow one shows in the log.
stage() { printf '== test.sh: %s (at %d s)\n' "$*" $((SECONDS - start)); }

stage setup
bash scripts/setup.sh

export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

# No test takes a minute here; one that hangs fails after ten.
timeout=600

# The layout is that of Debian 12's clang-format; another version may lay
# out some lines otherwise.
stage "source layout ($(clang-format --version | sed 's/^.*clang-format version \([^ ]*\).*$/clang-format \1/'))"
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

stage "the scripts' safety"
bash scripts/test-scripts.sh

stage "GCC tree build/release"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DUNITBATCH_WERROR=ON \
    -DUNITBATCH_BENCH=ON
cmake --build build/release -j "$jobs"
ctest --test-dir build/release --output-on-failure -j "$jobs" --timeout "$timeout"
bash scripts/test-permissions.sh build/release
bash scripts/test-package.sh build/release

stage "clang tree build/sanitize"
# The second compiler: clang in a release build (assert() left out, so that
# what only an assertion uses shows up) with warnings as errors, and every
# test under AddressSanitizer and UndefinedBehaviorSanitizer.
cmake -S . -B build/sanitize -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Release \
    -DUNITBATCH_WERROR=ON -DUNITBATCH_SANITIZE=ON
cmake --build build/sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build/sanitize --output-on-failure -j "$jobs" --timeout "$timeout"

stage "clang tree build/thread (ThreadSanitizer, the window's threads)"
# The tests of the window's own threads (the label "threads" of
# tests/window/CMakeLists.txt) are built and run alone, under
# ThreadSanitizer. Debian's Qt is built without it: the suppressions leave
# out only the memory functions that Qt's libraries call themselves, never an
# access of UnitBatch's own code.
cmake -S . -B build/thread -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DUNITBATCH_WERROR=ON -DUNITBATCH_THREAD_SANITIZE=ON -DUNITBATCH_WINDOW=ON -DUNITBATCH_BENCH=OFF
cmake --build build/thread -j "$jobs" --target window_thread_tests
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/tests/window/qt_thread_sanitizer.supp" \
    ctest --test-dir build/thread -L threads --output-on-failure --timeout "$timeout"

stage fuzzing
bash tests/fuzz/run_fuzz.sh

# The cross builds compare their companion with the one built above.
stage "Windows (Qt for Windows, once per machine, then build/windows under Wine)"
REFERENCE_TREE=build/release bash scripts/test-windows.sh
stage "arm64 (build/arm64 under qemu)"
REFERENCE_TREE=build/release bash scripts/test-arm64.sh
stage "all passed"
