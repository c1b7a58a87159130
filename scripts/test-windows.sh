#!/usr/bin/env bash
# Cross-compiles UnitBatch for 64-bit Windows with MinGW-w64 against a static
# Qt (scripts/build-qt-windows.sh, built once and cached): the window
# unitbatch.exe, unitbatch-cli.exe and their tests, in build/windows. Makes
# the release packages in build/windows/package (scripts/package-windows.sh)
# and checks them, under Wine in a virtual X server:
#   - every test, the window's Qt tests among them;
#   - both programs import only Windows' own DLLs;
#   - the zip's companion writes what the native one writes, byte for byte,
#     with many settings (scripts/compare-builds.sh);
#   - the zip's window, driven from the keyboard alone, writes what the
#     native window writes for the same keys;
#   - the zip's window, started with a recipe of two rules and the unit file
#     on its command line and driven from the keyboard alone, writes what the
#     native companion writes for the recipe;
#   - screenshots of every page of the window at 100 % and 150 % scaling, for
#     a human to look at (nothing compares them);
#   - the installer installs silently, and its uninstaller uninstalls silently.
# The native build is taken from $REFERENCE_TREE (default build/reference,
# configured and built here). Installs what it needs.
#
# Every run starts from a new Wine prefix of the tree's own, and ends only
# that prefix's programs, never the user's Wine programs of another prefix. A
# failing step says what failed and on which line.
set -eEuo pipefail
cd "$(dirname "$0")/.."

trap 'status=$?; echo "test-windows.sh: line $LINENO: exit status $status: $BASH_COMMAND" >&2' ERR

tree=build/windows
# Wine's settings first, so that even an early failure's clean-up reaches
# this prefix's server alone. Windows that no window manager manages: Wine
# draws their frames itself and waits for no manager to show or hide them.
export WINEPREFIX="$PWD/$tree/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

work=$(mktemp -d)
x_server=
wine_started=
cleanup() {
    if [[ -n $wine_started ]]; then wineserver -k 2>/dev/null || true; fi
    [[ -z $x_server ]] || kill "$x_server" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

bash scripts/setup.sh windows
qt=$(bash scripts/build-qt-windows.sh | tail -1)

jobs=$(nproc)
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)

# Each tree is configured here with what this script needs of it, whatever
# another script left in its cache (compare-builds.sh configures
# build/reference without the window).
reference=${REFERENCE_TREE:-build/reference}
if [[ -z ${REFERENCE_TREE:-} ]]; then
    cmake -S . -B "$reference" -G Ninja -DCMAKE_BUILD_TYPE=Release -DUNITBATCH_WINDOW=ON \
        -DUNITBATCH_TESTS=ON -DUNITBATCH_BENCH=OFF >/dev/null
    cmake --build "$reference" -j "$jobs" --target unitbatch-cli make_equivalence_inputs unitbatch
fi
export REFERENCE_TREE=$reference

cmake -S . -B "$tree" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DCMAKE_BUILD_TYPE=Release -DUNITBATCH_WERROR=ON -DUNITBATCH_WINDOW=ON -DUNITBATCH_TESTS=ON \
    -DUNITBATCH_BENCH=OFF -DUNITBATCH_QT_WINDOWS="$qt" -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake"
cmake --build "$tree" -j "$jobs"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$tree/CMakeCache.txt")
[[ -n $version ]] || { echo "test-windows.sh: no project version in $tree/CMakeCache.txt" >&2; exit 1; }

# The virtual X server for the windows of the tests and the click-through,
# large enough for the window at 150 %.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
x_server=$!
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
[[ -s $work/display ]] || { cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=:$(cat "$work/display")

# The Wine prefix, made anew on every run (what an earlier run left in one,
# programs, registry entries, an installed copy, changes the next run), and
# set up before the tests: without a running server and a prefix, every test
# program would wait for Wine to create them. A server left by an earlier run
# of this prefix is ended first.
wine_started=yes
if [[ -d $WINEPREFIX ]]; then
    wineserver -k 2>/dev/null || true
    wineserver -w
fi
rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"
wineserver -p
wineboot --init
# The first start of a new prefix leaves two service managers running, and
# every Qt window then waits 10 s for a service (RpcSs) that never comes up:
# a server started anew, whose first program runs alone, starts one.
wineserver -k || true
wineserver -w
wineserver -p
"$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null
# Wine's Tahoma (and Marlett, for the title bar's buttons) give the window
# Windows' look, Cyrillic included; they are for the tests only, as Windows
# has its own fonts.
cp /usr/share/wine/fonts/tahoma*.ttf /usr/share/wine/fonts/marlett.ttf \
    "$WINEPREFIX/drive_c/windows/Fonts/"

# Programs start slowly under Wine; one that hangs fails after 20 minutes. A
# test that failed without any output never started: Wine did not start its
# program. Such tests, and only when every failure is one, run once more.
#
# Prints the failed tests of the last ctest run in $tree when every one of
# them failed without output, else nothing.
failed_without_output() {
    local log=$tree/Testing/Temporary/LastTest.log failed=$tree/Testing/Temporary/LastTestsFailed.log
    [[ -f $log && -s $failed ]] || return 0
    # The tests whose output, between "Output:" and "<end of output>", is empty.
    local silent
    silent=$(awk '
        /^[0-9]+\/[0-9]+ Test: / { name = $0; sub(/^[0-9]+\/[0-9]+ Test: /, "", name) }
        /^Output:$/ { getline; output = 1; text = ""; next }
        output && /^<end of output>$/ { output = 0; if (text !~ /[^ \t\r]/) print name; next }
        output { text = text $0 }
    ' "$log")
    local name names=()
    while IFS= read -r name; do
        name=${name#*:}
        grep -qxF -- "$name" <<<"$silent" || return 0
        names+=("$name")
    done <"$failed"
    printf '%s\n' "${names[@]}"
}
ctest_status=0
ctest --test-dir "$tree" --output-on-failure -j "$jobs" --timeout 1200 || ctest_status=$?
if ((ctest_status != 0)); then
    never_started=$(failed_without_output)
    if [[ -z $never_started ]]; then
        echo "test-windows.sh: tests failed under Wine (their output is above)" >&2
        exit 1
    fi
    echo "== these tests failed without any output, so their programs never started;" \
        "running them once more:"
    sed 's/^/    /' <<<"$never_started"
    ctest --test-dir "$tree" --output-on-failure --timeout 1200 --rerun-failed
fi

packages=$(UNITBATCH_WINE=$wine bash scripts/package-windows.sh "$tree")
zip=$(sed -n 1p <<<"$packages")
setup=$(sed -n 2p <<<"$packages")
unpacked=$work/unpacked
mkdir "$unpacked"
unzip -q "$zip" -d "$unpacked"
folder=$(find "$unpacked" -mindepth 1 -maxdepth 1 -type d)

# UnitBatch's license, as in LICENSE, beside Qt's notice, which names it.
echo "== licenses"
diff <(sed '1s/^\xef\xbb\xbf//; s/\r$//' "$folder/licenses/LICENSE.txt") LICENSE
grep -q "MIT License (LICENSE.txt" "$folder/licenses/Qt-NOTICE.txt"
echo "licenses/LICENSE.txt and Qt-NOTICE.txt"

# Windows' own DLLs, which every Windows 10 and 11 has (api-ms-win-* are its
# API sets); anything else, such as the compiler's run time or Qt's DLLs,
# would have to be shipped beside the program.
echo "== imports"
system_dlls=(
    advapi32 authz bcrypt comctl32 comdlg32 crypt32 d3d9 d3d11 dwmapi dwrite dxgi gdi32 imm32
    kernel32 msvcrt netapi32 ntdll ole32 oleaut32 setupapi shcore shell32 shlwapi user32 userenv
    uxtheme version winmm ws2_32 wtsapi32
)
for program in "$folder/unitbatch.exe" "$folder/unitbatch-cli.exe"; do
    dlls=$(x86_64-w64-mingw32-objdump -p "$program" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z')
    for dll in $dlls; do
        if [[ $dll != api-ms-win-*.dll && " ${system_dlls[*]} " != *" ${dll%.dll} "* ]]; then
            echo "$(basename "$program") imports $dll, which Windows does not have" >&2
            exit 1
        fi
    done
    echo "$(basename "$program"): $(echo $dlls)"
done

bash scripts/compare-builds.sh "$wine" "$folder/unitbatch-cli.exe"

# The click-through: the same keys for the native window and for the unpacked
# zip's unitbatch.exe under Wine, each in a folder of its own with the unit
# file; the two outputs must be the same bytes.
echo "== click-through"
shots=$tree/click-through
rm -rf "$shots"
mkdir -p "$shots"
caption="Свойства отрядов - пакетный редактор UnitBatch v$version"

# Waits up to $2 seconds for process $1 to end and returns its status.
wait_for_exit() {
    local pid=$1 seconds=$2
    for _ in $(seq $((seconds * 10))); do
        kill -0 "$pid" 2>/dev/null || { wait "$pid"; return; }
        sleep 0.1
    done
    echo "process $pid still running after $seconds s" >&2
    kill "$pid"
    return 1
}

# Prints the path $1 as the programs under Wine see it.
windows_path() {
    printf 'Z:%s' "${1//\//\\}"
}

# Waits for the window of the program just started, checks its caption and
# gives it the focus; prints its X window. Without it, the screen is kept in
# $shots/$1-no-window.png (an error box may be showing).
window_of_program() {
    local name=$1 window
    window=$(timeout 60 xdotool search --sync --name 'UnitBatch v' | head -1 || true)
    if [[ -z $window || $(xdotool getwindowname "$window") != "$caption" ]]; then
        import -window root "$shots/$name-no-window.png"
        echo "$name: no window with the caption '$caption'" \
            "(the screen: $shots/$name-no-window.png)" >&2
        return 1
    fi
    xdotool windowfocus --sync "$window"
    sleep 1
    echo "$window"
}

# Drives the window of process $1 from the keyboard: the command $4... starts
# a run, which must write the output $2; when it is there, two Tabs from the
# log, past "Новое преобразование", to "Выход" and Enter, and the program must
# end with status 0. Screenshots: $shots/$3-*.png.
drive_window() {
    local pid=$1 output=$2 name=$3
    window_of_program "$name" >/dev/null
    import -window root "$shots/$name-start.png"
    "${@:4}"
    for _ in $(seq 300); do [[ -f $output ]] && break; sleep 0.1; done
    [[ -f $output ]] || { echo "$name: no output $output" >&2; return 1; }
    sleep 1
    import -window root "$shots/$name-done.png"
    xdotool key --delay 100 Tab Tab Return
    wait_for_exit "$pid" 30
}

# The path $1 into the path field, where the focus is at start; four
# Shift+Tab back round (past the language list, "Выход" and the start button)
# to the coefficient's tenths, 5 (coefficient 2.5); Tab to the start button
# and Enter.
type_path_and_coefficient() {
    xdotool type --delay 30 "$1"
    xdotool key --delay 100 shift+Tab shift+Tab shift+Tab shift+Tab
    xdotool type 5
    xdotool key --delay 100 Tab Return
}

# From the path field, where the focus is at start, three Shift+Tab back
# round (past the language list and "Выход") to the start button, and Enter.
press_start() {
    xdotool key --delay 100 shift+Tab shift+Tab shift+Tab Return
}

mkdir "$work/native" "$work/wine"
cp tests/fixtures/export_descr_unit.txt "$work/native/"
cp tests/fixtures/export_descr_unit.txt "$work/wine/"
# Each window starts as on a first start: nothing remembered (the native one
# keeps its settings under XDG_CONFIG_HOME, the Windows one in the registry).
XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=xcb "$reference/window/unitbatch" &
drive_window $! "$work/native/_new_export_descr_unit.txt" native \
    type_path_and_coefficient "$work/native/export_descr_unit.txt"
"$wine" reg delete 'HKCU\Software\UnitBatch' /f >/dev/null 2>&1 || true
"$wine" "$folder/unitbatch.exe" &
drive_window $! "$work/wine/_new_export_descr_unit.txt" wine \
    type_path_and_coefficient "$(windows_path "$work/wine/export_descr_unit.txt")"
cmp "$work/native/_new_export_descr_unit.txt" "$work/wine/_new_export_descr_unit.txt"
if cmp -s tests/fixtures/export_descr_unit.txt "$work/wine/_new_export_descr_unit.txt"; then
    echo "the keyboard run changed nothing" >&2
    exit 1
fi
echo "the window under Wine wrote the native window's bytes (screenshots in $shots)"

# The recipe click-through: the zip's window started as
# `unitbatch.exe --recipe=RECIPE FILE`, with nothing remembered, shows the
# recipe's rules and the path; the start button, reached from the keyboard,
# runs both rules, and the output must be the native companion's for the
# recipe, byte for byte.
echo "== recipe click-through"
mkdir "$work/recipe-cli" "$work/recipe-wine"
cp tests/fixtures/export_descr_unit.txt "$work/recipe-cli/"
cp tests/fixtures/export_descr_unit.txt "$work/recipe-wine/"
recipe=$work/two_rules.toml
cat >"$recipe" <<'EOF'
# Cavalry morale x1.5
[[rule]]
characteristic = "morale"
use-filter = true
category-filter = true
categories = ["cavalry"]
whole = 1
tenths = 5

# Every unit's attack +2
[[rule]]
characteristic = "attack"
function = "add"
whole = 2
tenths = 0
EOF
"$reference/cli/unitbatch-cli" --recipe="$recipe" "$work/recipe-cli/export_descr_unit.txt" >/dev/null
# Each rule changes the unit file, so that a window that ran only one of them
# writes other bytes.
changes=$(diff tests/fixtures/export_descr_unit.txt "$work/recipe-cli/_new_export_descr_unit.txt" ||
    true)
for changed in stat_mental stat_pri; do
    if ! grep -q "^> $changed " <<<"$changes"; then
        echo "the recipe changes no $changed line of the unit file" >&2
        exit 1
    fi
done
"$wine" reg delete 'HKCU\Software\UnitBatch' /f >/dev/null 2>&1 || true
"$wine" "$folder/unitbatch.exe" "--recipe=$(windows_path "$recipe")" \
    "$(windows_path "$work/recipe-wine/export_descr_unit.txt")" &
drive_window $! "$work/recipe-wine/_new_export_descr_unit.txt" recipe press_start
if ! cmp "$work/recipe-cli/_new_export_descr_unit.txt" \
    "$work/recipe-wine/_new_export_descr_unit.txt"; then
    echo "the window under Wine, with the recipe, did not write the companion's bytes" \
        "(screenshots: $shots/recipe-*.png)" >&2
    exit 1
fi
echo "the window under Wine ran the recipe as the native companion does"

# The pages at 100 % and 150 % (Wine's LogPixels, which Windows' display
# scaling sets): the zip's window with the recipe and the unit file, each page
# shown in turn from the tab bar and saved as $shots/scale-<percent>-<page>.png
# for a human to look at; nothing compares them. Four Tabs from the path field
# (past "Обзор...", the characteristic list and the rebalance switch) reach the
# tab bar; Left to the first page, Right to each next; Alt+F4 closes the window.
echo "== pages at 100 % and 150 %"
pages=(filter conditions function rules preview)
for dpi in 96 144; do
    "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
    "$wine" reg delete 'HKCU\Software\UnitBatch' /f >/dev/null 2>&1 || true
    "$wine" "$folder/unitbatch.exe" "--recipe=$(windows_path "$recipe")" \
        "$(windows_path "$work/recipe-wine/export_descr_unit.txt")" &
    pid=$!
    window=$(window_of_program "scale-$((dpi * 100 / 96))")
    xdotool key --delay 100 Tab Tab Tab Tab Left Left Left Left
    for page in "${pages[@]}"; do
        sleep 1
        import -window "$window" "$shots/scale-$((dpi * 100 / 96))-$page.png"
        xdotool key Right
    done
    xdotool key alt+F4
    wait_for_exit "$pid" 30
done
"$wine" reg delete 'HKCU\Control Panel\Desktop' /v LogPixels /f >/dev/null
scaled=("$shots"/scale-*.png)
echo "${#scaled[@]} screenshots of the pages in $shots"

# The installer, silently into a folder of the test's own, then its
# uninstaller, silently: the files are the zip's, with the uninstaller, the
# Start-menu shortcuts of the window and of the README and the "Apps &
# features" entry; afterwards all are gone.
echo "== installer"
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\UnitBatch'
installed=$WINEPREFIX/drive_c/UnitBatchTest
shortcut() {
    find "$WINEPREFIX/drive_c/users" -path '*/Start Menu/Programs/UnitBatch.lnk' \
        -o -path '*/Start Menu/Programs/UnitBatch README.lnk'
}
rm -rf "$installed"
"$wine" "$setup" /S '/D=C:\UnitBatchTest'
diff -r -x uninstall.exe "$folder" "$installed"
[[ -f $installed/uninstall.exe && $(shortcut | wc -l) == 2 ]]
"$wine" reg query "$uninstall_key" /v QuietUninstallString |
    grep -qF '"C:\UnitBatchTest\uninstall.exe" /S'
"$wine" "$installed/unitbatch-cli.exe" --version
# The uninstaller copies itself away and ends at once; the copy removes the files.
"$wine" "$installed/uninstall.exe" /S
for _ in $(seq 300); do [[ -e $installed ]] || break; sleep 0.1; done
if [[ -e $installed || -n $(shortcut) ]] || "$wine" reg query "$uninstall_key" >/dev/null 2>&1; then
    echo "the silent uninstall left files, the shortcut or the registry entry" >&2
    exit 1
fi
echo "installed and uninstalled silently: $(basename "$setup")"
echo "== packages"
ls -l "$zip" "$setup"
