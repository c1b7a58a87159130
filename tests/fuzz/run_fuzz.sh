#!/usr/bin/env bash
# Builds the libFuzzer target with clang and runs it for a bounded time on a
# copy of the seed corpus. Any crash, sanitizer report or broken output rule
# fails the script; the input that caused it is left in the printed folder.
#
#   tests/fuzz/run_fuzz.sh            # about a minute
#   FUZZ_SECONDS=1800 tests/fuzz/run_fuzz.sh
#
# To look past a fault already known while it is open: FUZZ_KEEP_GOING=1 fuzzes on after a finding (libFuzzer's fork
# mode, one job at a time; every finding is kept and still fails the script
# at the end), and FUZZ_EXTRA_FLAGS adds compiler flags to the fuzz build,
# for example -fno-sanitize=nonnull-attribute.
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds=${FUZZ_SECONDS:-60}
build=build/fuzz

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DUNITBATCH_FUZZ=ON -DUNITBATCH_FUZZ_EXTRA_FLAGS="${FUZZ_EXTRA_FLAGS:-}" \
    -DUNITBATCH_WINDOW=OFF -DUNITBATCH_BENCH=OFF >/dev/null
cmake --build "$build" -j 2 --target convert_lines_fuzzer

work=$(mktemp -d)
mkdir "$work/corpus" "$work/artifacts"
cp tests/fuzz/corpus/* "$work/corpus/"

keep_going=()
if [[ ${FUZZ_KEEP_GOING:-0} == 1 ]]; then
    keep_going=(-fork=1 -ignore_crashes=1)
fi

status=0
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "$build/tests/fuzz/convert_lines_fuzzer" "$work/corpus" \
    -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=2048 \
    -dict=tests/fuzz/unit_file.dict \
    -artifact_prefix="$work/artifacts/" -print_final_stats=1 "${keep_going[@]}" || status=$?

if ((status != 0)) || compgen -G "$work/artifacts/*" >/dev/null; then
    echo "fuzzing found a problem; inputs kept in $work/artifacts" >&2
    ls -l "$work/artifacts" >&2
    exit 1
fi
rm -rf "$work"
echo "fuzzing: no findings in ${seconds}s"
