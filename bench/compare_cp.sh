#!/usr/bin/env bash
# Whole-process timing of unitbatch-cli against cp on the same generated file:
# runs them alternately, N pairs, each writing over its previous output, and
# prints the median wall time of each and the median of the per-pair ratios.
# A measurement to read, not a pass/fail test.
#
#   bench/compare_cp.sh                       # 128 MiB and 0.6 MiB files
#   PAIRS=15 SIZES="128" bench/compare_cp.sh
#   UNITBATCH_CLI=path/to/unitbatch-cli bench/compare_cp.sh
#
# Rows: the companion with --no-sync (when it has that option) against a plain
# cp, and the default companion, which syncs its output, against cp followed by
# a sync of the copy.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BUILD_DIR:-build/bench}
cli=${UNITBATCH_CLI:-$build/cli/unitbatch-cli}
gen=$build/bench/make_unit_file
if [[ -z ${UNITBATCH_CLI:-} || ! -x $gen ]]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DUNITBATCH_BENCH=ON >/dev/null
    cmake --build "$build" -j "$(nproc)" --target unitbatch-cli make_unit_file >/dev/null
fi

pairs=${PAIRS:-9}
sizes=${SIZES:-"128 0.6"}
work=$(mktemp -d "${TMPDIR:-/tmp}/unitbatch-cp.XXXXXX")
trap 'rm -rf "$work"' EXIT

# Bash's own clock: no process is started to read it.
now_ns() { local t=${EPOCHREALTIME/[.,]/}; echo $((10#$t * 1000)); }

# Runs "$@" once and prints its wall time in nanoseconds.
time_ns() {
    local start end
    start=$(now_ns)
    "$@" >/dev/null
    end=$(now_ns)
    echo $((end - start))
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

cp_then_sync() { cp "$1" "$2" && sync -d "$2"; }

# compare LABEL_A LABEL_B -- A's command ... -- B's command ...
compare() {
    local label_a=$1 label_b=$2
    shift 3
    local a=() b=()
    while [[ $1 != -- ]]; do a+=("$1"); shift; done
    shift
    b=("$@")
    "${a[@]}" >/dev/null && "${b[@]}" >/dev/null  # warm the page cache and the outputs
    local ta tb i
    : >"$work/a" && : >"$work/b" && : >"$work/r"
    for ((i = 0; i < pairs; i++)); do
        ta=$(time_ns "${a[@]}")
        tb=$(time_ns "${b[@]}")
        echo "$ta" >>"$work/a"
        echo "$tb" >>"$work/b"
        awk -v a="$ta" -v b="$tb" 'BEGIN { printf "%.4f\n", a / b }' >>"$work/r"
    done
    printf '  %-34s %9.2f ms   %-22s %9.2f ms   ratio %.3f\n' \
        "$label_a" "$(median <"$work/a" | awk '{ print $1 / 1e6 }')" \
        "$label_b" "$(median <"$work/b" | awk '{ print $1 / 1e6 }')" \
        "$(median <"$work/r")"
}

has_no_sync=0
"$cli" --help 2>/dev/null | grep -q -- '--no-sync' && has_no_sync=1

for size in $sizes; do
    dir=$work/$size
    mkdir -p "$dir"
    input=$dir/export_descr_unit.txt
    "$gen" "$input" "$size" >/dev/null
    bytes=$(stat -c %s "$input")
    echo "file of $bytes bytes, $pairs pairs (median times; ratio = companion / copy)"
    if ((has_no_sync)); then
        compare "unitbatch-cli --no-sync" "cp" -- "$cli" --no-sync "$input" -- cp "$input" "$dir/copy.txt"
    fi
    compare "unitbatch-cli" "cp + sync" -- "$cli" "$input" -- cp_then_sync "$input" "$dir/copy.txt"
    if ((!has_no_sync)); then
        compare "unitbatch-cli" "cp" -- "$cli" "$input" -- cp "$input" "$dir/copy.txt"
    fi
done
