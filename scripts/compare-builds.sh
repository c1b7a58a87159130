#!/usr/bin/env bash
# Runs another build of unitbatch-cli and the native one on the same unit
# files with many settings, and fails unless they agree byte for byte: the
# output file (or its absence), standard output (the log), standard error and
# the exit status.
#
#   compare-builds.sh COMMAND...   the other build's command, for example
#       compare-builds.sh /usr/lib/wine/wine64 build/windows/cli/unitbatch-cli.exe
#
# The native build is taken from $REFERENCE_TREE (default build/reference,
# configured and built here when needed, without the window).
#
# A run that differs is shown in the log: its input and settings, and for
# each file that differs the first differing byte with the bytes around it on
# both sides; its two folders are kept in build/compare-differences.
set -eEuo pipefail
cd "$(dirname "$0")/.."

trap 'status=$?; echo "compare-builds.sh: line $LINENO: exit status $status: $BASH_COMMAND" >&2' ERR

if (($# == 0)); then
    echo "usage: compare-builds.sh COMMAND..." >&2
    exit 2
fi
other=("$@")
other[-1]=$(realpath "${other[-1]}")

reference=${REFERENCE_TREE:-build/reference}
if [[ -z ${REFERENCE_TREE:-} ]]; then
    cmake -S . -B "$reference" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DUNITBATCH_WINDOW=OFF -DUNITBATCH_TESTS=ON -DUNITBATCH_BENCH=OFF >/dev/null
    cmake --build "$reference" -j "$(nproc)" --target unitbatch-cli make_equivalence_inputs
fi
native=$(realpath "$reference/cli/unitbatch-cli")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
kept=build/compare-differences
rm -rf "$kept"
mkdir "$work/inputs"
"$reference/tests/equivalence/make_equivalence_inputs" "$work/inputs"
cp tests/fixtures/export_descr_unit.txt "$work/inputs/fixture.txt"

# Every mode and function, coefficients with halves to round, negative and
# extreme coefficients, zero coefficients (errors), every filter condition,
# and a usage error.
settings=(
    ""
    "--whole=1 --tenths=5"
    "--whole=0 --tenths=25"
    "--whole=-1 --tenths=-5"
    "--whole=3 --tenths=7"
    "--whole=2147483647 --tenths=9"
    "--whole=1 --tenths=-10"
    "--function=divide --whole=1 --tenths=5"
    "--function=divide --whole=0 --tenths=3"
    "--function=divide --whole=-7 --tenths=1"
    "--function=divide --whole=-2147483648 --tenths=-7"
    "--function=divide --whole=1 --tenths=-10"
    "--function=add --whole=1 --tenths=5"
    "--function=add --whole=-2147483648 --tenths=-5"
    "--function=subtract --whole=0 --tenths=-25"
    "--function=subtract --whole=2147483647 --tenths=7"
    "--mode=absolute --absolute=-3"
    "--mode=double"
    "--use-filter --category-filter --categories=cavalry,siege"
    "--category-filter --categories="
    "--use-filter --faction-filter --function=divide --whole=3"
    "--use-filter --faction-filter --factions-file=factions.txt --whole=1 --tenths=1"
    "--use-filter --morale-range=-5,20 --cost-range=100,900 --whole=0 --tenths=15"
    "--use-filter --turns-range=2,3 --function=subtract --whole=4"
    "--use-filter --morale-range=1000,2147483647 --whole=0 --tenths=-5"
    "--characteristic=cost --whole=1 --tenths=2 --rebalance"
    "--characteristic=turns --mode=double --rebalance"
    "--use-filter --match=all --category-filter --categories=cavalry --faction-filter --rebalance --whole=3"
    "--whole=abc"
)

# Runs one build in a folder of its own: the input, a factions file, and what
# the run leaves (output, log, errors, status).
run() {
    local folder=$1 input=$2
    shift 2
    mkdir "$folder"
    cp "$input" "$folder/export_descr_unit.txt"
    printf 'egypt\r\n  GAULS \nnumidia\n' >"$folder/factions.txt"
    (cd "$folder" && { "$@" export_descr_unit.txt >log.txt 2>errors.txt && echo 0 || echo $?; } >status.txt)
}

# 48 bytes of file $1 from byte $2 on (counted from 1), in hex and as text.
bytes_at() {
    local from=$(($2 > 16 ? $2 - 16 : 1))
    od -A d -t x1z -j $((from - 1)) -N 48 "$1" | sed 's/^/        /'
}

# The first byte, counted from 1, where files $1 and $2 differ.
first_difference() {
    local told
    told=$(cmp "$1" "$2" 2>&1 || true)
    if [[ $told =~ differ:\ (byte|char)\ ([0-9]+) ]]; then
        echo "${BASH_REMATCH[2]}"
    elif [[ $told =~ after\ (byte|char)\ ([0-9]+) ]]; then
        echo $((BASH_REMATCH[2] + 1))  # one is the start of the other
    else
        echo 1  # one is empty
    fi
}

# Shows how the files of the runs in $1 (native) and $2 (other) differ.
show_differences() {
    local native=$1 other=$2 file first
    { ls "$native" && ls "$other"; } | sort -u | while IFS= read -r file; do
        if [[ ! -f $native/$file || ! -f $other/$file ]]; then
            echo "    $file: only in the $([[ -f $native/$file ]] && echo native || echo other) run"
        elif ! cmp -s "$native/$file" "$other/$file"; then
            first=$(first_difference "$native/$file" "$other/$file")
            echo "    $file: $(wc -c <"$native/$file") bytes native, $(wc -c <"$other/$file") other;" \
                "the first difference at byte $first:"
            echo "      native"
            bytes_at "$native/$file" "$first"
            echo "      other"
            bytes_at "$other/$file" "$first"
        fi
    done
}

runs=0
differences=0
for input in "$work"/inputs/*.txt; do
    for setting in "${settings[@]}"; do
        read -ra options <<<"$setting"
        rm -rf "$work/native" "$work/other"
        run "$work/native" "$input" "$native" "${options[@]}"
        run "$work/other" "$input" "${other[@]}" "${options[@]}"
        runs=$((runs + 1))
        if ! diff -r -q "$work/native" "$work/other" >/dev/null; then
            differences=$((differences + 1))
            echo "DIFFERENT: run $runs, input $(basename "$input"), settings: ${setting:-(defaults)}"
            show_differences "$work/native" "$work/other"
            mkdir -p "$kept/$differences"
            cp -r "$work/native" "$work/other" "$kept/$differences/"
            echo "    both runs' folders: $kept/$differences"
        fi
    done
done

echo "compare-builds: $runs runs, $differences with differences (${other[*]})"
((differences == 0))
