#!/usr/bin/env bash
# Measures unitbatch-cli on inputs of extreme size and shape: peak memory
# (maximum resident set size) and elapsed time per case, from /usr/bin/time -v.
# These are measurements to read, not pass/fail tests.
#
#   bench/scale.sh                  # uses build/release/cli/unitbatch-cli
#   UNITBATCH_CLI=path/to/cli bench/scale.sh
#
# Peak memory should stay near a fixed amount (read and write buffers plus the
# program itself) except where the input holds one huge unit block, which is
# kept whole while it is analysed.
set -euo pipefail
cd "$(dirname "$0")/.."

cli=${UNITBATCH_CLI:-build/release/cli/unitbatch-cli}
if [[ ! -x $cli ]]; then
    if [[ -z ${UNITBATCH_CLI:-} && -f build/release/build.ninja ]]; then
        cmake --build build/release -j 2 --target unitbatch-cli >/dev/null
    else
        echo "no $cli: build it first (scripts/test.sh, or cmake --build build/release --target unitbatch-cli)" >&2
        exit 1
    fi
fi
[[ -x /usr/bin/time ]] || { echo "needs /usr/bin/time (package time)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mib=$((1024 * 1024))

# One unit block as the game's files have them, CR LF line ends; $1 is its number.
unit_block_awk='
function unit(i) {
    printf "type             sample unit %d\r\n", i
    printf "dictionary       sample_unit_%d\r\n", i
    printf "category         %s\r\n", (i % 3 == 0 ? "cavalry" : "infantry")
    printf "class            light\r\n"
    printf "soldier          sample_soldier, 40, 0, 1\r\n"
    printf "stat_mental      %d, normal, trained\r\n", 3 + i % 9
    printf "stat_cost        1, 460, 160, 80, 500, 460, 4, 110\r\n"
    printf "ownership        egypt, slave\r\n\r\n"
}'

make_case() {
    local name=$1 file=$work/$1/export_descr_unit.txt
    mkdir -p "$work/$name"
    case $name in
        long_line_200mb)  # one line that is no unit, streamed through
            head -c $((200 * mib)) /dev/zero | tr '\0' 'a' >"$file"
            printf '\r\n' >>"$file"
            ;;
        long_type_line_200mb)  # one unit whose type line alone is 200 MB
            { printf 'type '; head -c $((200 * mib)) /dev/zero | tr '\0' 'a'
              printf '\r\nstat_mental  5, x\r\nownership egypt\r\n'; } >"$file"
            ;;
        units_1m)
            awk "$unit_block_awk"' BEGIN { for (i = 0; i < 1000000; i++) unit(i) }' >"$file"
            ;;
        binary_garbage_100mb)  # likely ends early at a Ctrl-Z that begins a line
            head -c $((100 * mib)) /dev/urandom >"$file"
            ;;
        binary_garbage_no_ctrl_z_100mb)  # read to its end
            head -c $((110 * mib)) /dev/urandom | tr -d '\032' | head -c $((100 * mib)) >"$file" ||
                true
            ;;
        no_line_ends_100mb)  # carriage returns only: the whole file is one line
            { printf '; units saved with carriage returns only\r'
              awk "$unit_block_awk"' BEGIN { for (i = 0; i < 380000; i++) unit(i) }' |
                  tr -d '\n'; } >"$file"
            ;;
        ctrl_z_100mb)
            head -c $((100 * mib)) /dev/zero | tr '\0' '\032' >"$file"
            ;;
    esac
}

cases=(long_line_200mb long_type_line_200mb units_1m binary_garbage_100mb
       binary_garbage_no_ctrl_z_100mb no_line_ends_100mb ctrl_z_100mb)

printf '%-31s %10s %10s %6s %12s %10s\n' case input_MB output_MB exit max_RSS_MB elapsed_s
for name in "${cases[@]}"; do
    make_case "$name"
    input=$work/$name/export_descr_unit.txt
    output=$work/$name/_new_export_descr_unit.txt
    status=0
    /usr/bin/time -v -o "$work/time.txt" "$cli" "$input" >/dev/null 2>"$work/stderr.txt" ||
        status=$?
    rss_kb=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time.txt")
    wall=$(awk -F': ' '/Elapsed \(wall clock\)/ {print $2}' "$work/time.txt")
    seconds=$(awk -v t="$wall" 'BEGIN { n = split(t, p, ":"); s = 0
        for (i = 1; i <= n; i++) s = s * 60 + p[i]; printf "%.2f", s }')
    out_mb=-
    [[ -f $output ]] && out_mb=$(awk -v b="$(stat -c %s "$output")" 'BEGIN { printf "%.1f", b / 1048576 }')
    printf '%-31s %10.1f %10s %6s %12.1f %10s\n' "$name" \
        "$(awk -v b="$(stat -c %s "$input")" 'BEGIN { print b / 1048576 }')" "$out_mb" \
        "$status" "$(awk -v k="$rss_kb" 'BEGIN { print k / 1024 }')" "$seconds"
    if ((status != 0)); then sed 's/^/    /' "$work/stderr.txt" | head -c 300; echo; fi
    rm -rf "${work:?}/$name"
done
