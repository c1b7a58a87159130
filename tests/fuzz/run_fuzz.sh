#!/usr/bin/env bash
# Builds the libFuzzer target with clang and runs it for a bounded time on a
# copy of the seed corpus. Any crash, sanitizer report or broken output rule
# fails the script; the input that caused it is left in the printed folder.
#
#   tests/fuzz/run_fuzz.sh            # about a minute
#   FUZZ_SECONDS=1800 tests/fuzz/run_fuzz.sh
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds=${FUZZ_SECONDS:-60}
build=build/fuzz

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DUNITBATCH_FUZZ=ON -DUNITBATCH_WINDOW=OFF -DUNITBATCH_BENCH=OFF >/dev/null
cmake --build "$build" -j 2 --target convert_lines_fuzzer

work=$(mktemp -d)
mkdir "$work/corpus" "$work/artifacts"
cp tests/fuzz/corpus/* "$work/corpus/"

status=0
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "$build/tests/fuzz/convert_lines_fuzzer" "$work/corpus" \
    -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$work/artifacts/" -print_final_stats=1 || status=$?

if ((status != 0)) || compgen -G "$work/artifacts/*" >/dev/null; then
    echo "fuzzing found a problem; inputs kept in $work/artifacts" >&2
    ls -l "$work/artifacts" >&2
    exit 1
fi
rm -rf "$work"
echo "fuzzing: no findings in ${seconds}s"
