#!/usr/bin/env bash
# Builds the Debian package from a built tree (default build/release), unpacks
# it into a throw-away root and checks what it installs: the companion's
# version and a conversion with it, the man page, the menu entry, the icons,
# the copyright file and the declared dependencies. The machine's own
# installation is left alone.
set -euo pipefail
cd "$(dirname "$0")/.."
tree=${1:-build/release}
fixtures=$PWD/tests/fixtures

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

rm -rf "$tree/package"
(cd "$tree" && cpack -G DEB) >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log"
    exit 1
}
deb=$(echo "$tree"/package/unitbatch_*.deb)
root=$work/root
dpkg-deb -x "$deb" "$root"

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

has_files() {
    local f
    for f in usr/bin/unitbatch usr/bin/unitbatch-cli; do [[ -x $root/$f ]] || return 1; done
    for f in usr/share/man/man1/unitbatch-cli.1.gz usr/share/applications/unitbatch.desktop; do
        [[ -f $root/$f ]] || return 1
    done
}

# An icon is a PNG whose header gives the size of its folder.
icons_fit_folders() {
    local size header
    for size in 48 128; do
        header=$(od -An -tx1 -N24 "$root/usr/share/icons/hicolor/${size}x${size}/apps/unitbatch.png" |
            tr -d ' \n')
        [[ ${header:0:16} == 89504e470d0a1a0a ]] || return 1
        [[ $((16#${header:32:8})) == "$size" && $((16#${header:40:8})) == "$size" ]] || return 1
    done
}

# dpkg-shlibdeps found the libraries, and they are all there to run with.
declares_dependencies() {
    local depends
    depends=$(dpkg-deb -f "$deb" Depends)
    [[ $depends == *libc6* && $depends == *libstdc++6* && $depends == *libqt6widgets6* ]] || return 1
    ! ldd "$root/usr/bin/unitbatch" "$root/usr/bin/unitbatch-cli" | grep -q 'not found'
}

# What the window uses beside its libraries: Qt's Russian texts and a font.
recommends_window_extras() {
    local recommends
    recommends=$(dpkg-deb -f "$deb" Recommends)
    [[ $recommends == *qt6-translations-l10n* && $recommends == *fonts-dejavu-core* ]]
}

reports_package_version() {
    [[ $("$root/usr/bin/unitbatch-cli" --version) == "unitbatch-cli $(dpkg-deb -f "$deb" Version)" ]]
}

converts_fixture() {
    mkdir "$work/run"
    cp "$fixtures/export_descr_unit.txt" "$work/run/"
    (cd "$work/run" && "$root/usr/bin/unitbatch-cli" export_descr_unit.txt >log.txt) || return 1
    cmp -s "$work/run/_new_export_descr_unit.txt" "$fixtures/expected_default.txt" || return 1
    [[ $(head -n 1 "$work/run/log.txt") == "Файл создан :_new_export_descr_unit.txt" ]]
}

# groff renders the page without a warning, with its sections and options.
man_page_renders() {
    local text
    text=$(zcat "$root/usr/share/man/man1/unitbatch-cli.1.gz" |
        groff -man -Tascii -ww -P-cbou 2>"$work/groff.err") || return 1
    [[ ! -s $work/groff.err ]] || { cat "$work/groff.err"; return 1; }
    [[ $text == *"EXIT STATUS"* && $text == *--tenths* && $text == *"(default: 2)"* ]]
}

desktop_entry_validates() {
    desktop-file-validate "$root/usr/share/applications/unitbatch.desktop" &&
        grep -q '^Name\[ru\]=' "$root/usr/share/applications/unitbatch.desktop" &&
        grep -q '^Categories=Utility;$' "$root/usr/share/applications/unitbatch.desktop" &&
        grep -q '^Exec=unitbatch %f$' "$root/usr/share/applications/unitbatch.desktop"
}

# Debian's copyright file, in its machine-readable format: UnitBatch's MIT
# license (Debian's name for it is Expat), its copyright line and text those
# of LICENSE.
copyright_is_the_license() {
    local file=$root/usr/share/doc/unitbatch/copyright
    [[ -f $file && $(stat -c %a "$file") == 644 ]] || return 1
    [[ $(head -n 1 "$file") == "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ]] ||
        return 1
    grep -qx 'Files: \*' "$file" && grep -qx 'License: Expat' "$file" || return 1
    grep -qxF "Copyright: $(sed -n 's/^Copyright (c) //p' LICENSE)" "$file" || return 1
    # The license's paragraph, its lines unindented and its "." lines empty
    # again, is the text below LICENSE's copyright line.
    diff <(sed -n '/^License: Expat$/,$p' "$file" | tail -n +2 | sed 's/^ //; s/^\.$//') \
        <(sed '1,/^Copyright (c) /d' LICENSE | sed '1{/^$/d}')
}

check "package files" has_files
check "copyright file" copyright_is_the_license
check "icon sizes" icons_fit_folders
check "declared dependencies" declares_dependencies
check "recommended packages" recommends_window_extras
check "installed --version" reports_package_version
check "installed conversion" converts_fixture
check "man page" man_page_renders
check "desktop entry" desktop_entry_validates

echo "package $(basename "$deb"): $passed passed, $failed failed"
((failed == 0))
