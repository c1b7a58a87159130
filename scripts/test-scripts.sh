#!/usr/bin/env bash
# Checks that the scripts are safe on someone else's machine, in a second and
# with nothing installed, downloaded or built:
#   - build-qt-windows.sh refuses a UNITBATCH_QT_WINDOWS that it did not make
#     (a folder with files in it, a file; given as a relative path too), and
#     leaves it as it was; an empty folder, or one with its marker, it takes;
#   - setup.sh stops at once on another architecture, naming the system the
#     scripts are made for, and installs nothing.
# A stand-in dpkg in PATH reports another architecture, so that no call gets
# past setup.sh even where a check fails.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fake=$work/bin
mkdir "$fake"
printf '#!/bin/sh\n[ "$1" = --print-architecture ] && echo arm64 && exit 0\nexit 1\n' >"$fake/dpkg"
for tool in apt-get sudo; do
    printf '#!/bin/sh\necho "%s called" >>"%s"\nexit 1\n' "$tool" "$work/installs" >"$fake/$tool"
done
chmod +x "$fake"/*
export PATH=$fake:$PATH XDG_CACHE_HOME=$work/cache

passed=0
failed=0
check() {
    local name=$1
    shift
    if "$@"; then
        passed=$((passed + 1))
    else
        echo "FAILED: $name"
        failed=$((failed + 1))
    fi
}

# Runs build-qt-windows.sh from folder $1 with UNITBATCH_QT_WINDOWS=$2; its
# status and messages in $work/status and $work/messages.
build_qt() {
    (cd "$1" && UNITBATCH_QT_WINDOWS=$2 bash "$repo/scripts/build-qt-windows.sh") \
        >"$work/messages" 2>&1 && echo 0 >"$work/status" || echo $? >"$work/status"
}
refused() { [[ $(cat "$work/status") == 1 ]] && grep -q "^build-qt-windows: refusing to use $1:" "$work/messages"; }
# Taken: past the check, stopped by setup.sh on the stand-in architecture.
taken() { ! grep -q refusing "$work/messages" && grep -q "^setup.sh: " "$work/messages"; }

foreign_folder_is_refused_and_kept() {
    local folder=$work/someone/qt
    mkdir -p "$folder/lib"
    echo "theirs" >"$folder/notes.txt"
    echo "theirs too" >"$folder/lib/libQt6Core.a"
    build_qt "$work" "$folder"
    refused "$folder" &&
        [[ $(cat "$folder/notes.txt") == theirs && $(cat "$folder/lib/libQt6Core.a") == "theirs too" ]]
}

relative_path_is_the_callers() {
    mkdir -p "$work/caller/qt"
    echo "theirs" >"$work/caller/qt/notes.txt"
    build_qt "$work/caller" qt
    refused "$work/caller/qt" && [[ $(cat "$work/caller/qt/notes.txt") == theirs ]]
}

file_is_refused_and_kept() {
    echo "theirs" >"$work/a-file"
    build_qt "$work" "$work/a-file"
    refused "$work/a-file" && [[ $(cat "$work/a-file") == theirs ]]
}

empty_or_marked_folder_is_taken() {
    mkdir -p "$work/empty" "$work/marked"
    touch "$work/marked/.made-by-unitbatch-build-qt-windows" "$work/marked/some-file"
    build_qt "$work" "$work/empty"
    taken || return 1
    build_qt "$work" "$work/marked"
    taken && [[ -f $work/marked/some-file ]]
}

setup_stops_on_another_system() {
    local status=0
    bash scripts/setup.sh >"$work/messages" 2>&1 || status=$?
    ((status == 1)) && grep -qF "Debian 12 (bookworm), x86-64" "$work/messages" &&
        grep -qF "on arm64" "$work/messages"
}

nothing_was_installed() { [[ ! -e $work/installs ]]; }
cache_untouched() { [[ ! -e $work/cache/unitbatch ]]; }

check "build-qt-windows: a folder with files" foreign_folder_is_refused_and_kept
check "build-qt-windows: a relative path" relative_path_is_the_callers
check "build-qt-windows: a file" file_is_refused_and_kept
check "build-qt-windows: an empty or marked folder" empty_or_marked_folder_is_taken
check "setup.sh: another architecture" setup_stops_on_another_system
check "nothing installed" nothing_was_installed
check "no cache made" cache_untouched

echo "scripts: $passed passed, $failed failed"
((failed == 0))
