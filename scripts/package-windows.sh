#!/usr/bin/env bash
# Makes the Windows release packages from a built Windows tree (the window
# and the companion), into TREE/package:
#   unitbatch-<version>-windows-x64.zip        one folder: both programs,
#       README.txt (Russian, then English), licenses/ (UnitBatch's LICENSE.txt,
#       Qt's notice, the licenses of what the programs hold)
#   unitbatch-<version>-windows-x64-setup.exe  the NSIS installer of the same files
#
#   package-windows.sh [TREE]     default build/windows
#
# The companion's option list in README.txt is its own --help, run through
# $UNITBATCH_WINE (default wine64). Prints the two packages' paths.
set -eEuo pipefail
cd "$(dirname "$0")/.."

trap 'status=$?; echo "package-windows.sh: line $LINENO: exit status $status: $BASH_COMMAND" >&2' ERR

tree=${1:-build/windows}
wine=${UNITBATCH_WINE:-$(command -v wine64 || echo /usr/lib/wine/wine64)}
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$tree/CMakeCache.txt")
name=unitbatch-$version-windows-x64
out=$tree/package
stage=$out/$name

# A program of the tree: beside its sources, or in the tree's top folder,
# where Qt's standard project setup gathers a Windows tree's programs.
program() {
    local folder=$1 file=$2 path
    for path in "$tree/$folder/$file" "$tree/$file"; do
        [[ -f $path ]] && { echo "$path"; return; }
    done
    echo "package-windows: no $file in $tree" >&2
    return 1
}
window=$(program window unitbatch.exe)
cli=$(program cli unitbatch-cli.exe)

rm -rf "$stage" "$out/$name.zip" "$out/$name-setup.exe"
mkdir -p "$stage/licenses/qt-patches"

x86_64-w64-mingw32-strip -o "$stage/unitbatch.exe" "$window"
x86_64-w64-mingw32-strip -o "$stage/unitbatch-cli.exe" "$cli"

# Texts for Windows' editors: UTF-8 with a byte order mark, CR LF line ends.
windows_text() {
    printf '\xef\xbb\xbf'
    sed 's/\r$//; s/$/\r/'
}

help=$("$wine" "$stage/unitbatch-cli.exe" --help | sed 's/\r$//; s/^/    /')
qt_debian_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
qt_version=${qt_debian_version%%+*}
contact=$(sed -n 's/^set(CPACK_PACKAGE_CONTACT "\(.*\)")$/\1/p' packaging/CMakeLists.txt)

HELP=$help VERSION=$version awk '
    /@CLI_HELP@/ { print ENVIRON["HELP"]; next }
    { gsub(/@VERSION@/, ENVIRON["VERSION"]); print }
' packaging/windows/README.txt.in | windows_text >"$stage/README.txt"

sed -e "s|@QT_VERSION@|$qt_version|g" \
    -e "s|@QT_DEBIAN_VERSION@|$qt_debian_version|g" \
    -e "s|@QT_DEBIAN_VERSION_URL@|${qt_debian_version//+/%2B}|g" \
    -e "s|@VERSION@|$version|g" -e "s|@CONTACT@|$contact|g" \
    packaging/windows/Qt-NOTICE.txt.in | windows_text >"$stage/licenses/Qt-NOTICE.txt"

# UnitBatch's own license (MIT), then the license texts and the copyright
# files of what the two programs hold: Qt (with its third-party code), the
# MinGW-w64 run time (winpthreads among it), GCC's run-time libraries and
# CLI11.
windows_text <LICENSE >"$stage/licenses/LICENSE.txt"
windows_text </usr/share/common-licenses/LGPL-3 >"$stage/licenses/LGPL-3.txt"
windows_text </usr/share/common-licenses/GPL-3 >"$stage/licenses/GPL-3.txt"
windows_text </usr/share/doc/libqt6core6/copyright >"$stage/licenses/qt6-base.txt"
windows_text </usr/share/doc/mingw-w64-common/copyright >"$stage/licenses/mingw-w64.txt"
windows_text </usr/share/doc/gcc-mingw-w64-base/copyright >"$stage/licenses/gcc-runtime.txt"
windows_text </usr/share/doc/libcli11-dev/copyright >"$stage/licenses/cli11.txt"
cp scripts/qt-windows/*.patch "$stage/licenses/qt-patches/"

# The same dates on every build of a commit.
stamp=$(git log -1 --format=%ct 2>/dev/null || date +%s)
find "$stage" -exec touch -h -d "@$stamp" {} +

(cd "$out" && find "$name" | LC_ALL=C sort | TZ=UTC zip -q -9 -X -@ "$name.zip")

# The installer's file list: what it installs and, in reverse, what its
# uninstaller deletes (files, then folders deepest first).
files_nsh=$out/files.nsh
{
    echo '!macro InstallFiles'
    while IFS= read -r folder; do
        rel=${folder#"$stage"}
        echo "    SetOutPath \"\$INSTDIR${rel//\//\\}\""
        find "$folder" -maxdepth 1 -type f | LC_ALL=C sort | while IFS= read -r file; do
            echo "    File \"$(realpath "$file")\""
        done
    done < <(find "$stage" -type d | LC_ALL=C sort)
    echo '!macroend'
    echo '!macro DeleteFiles'
    find "$stage" -type f | LC_ALL=C sort | while IFS= read -r file; do
        rel=${file#"$stage"}
        echo "    Delete \"\$INSTDIR${rel//\//\\}\""
    done
    find "$stage" -mindepth 1 -type d | LC_ALL=C sort -r | while IFS= read -r folder; do
        rel=${folder#"$stage"}
        echo "    RMDir \"\$INSTDIR${rel//\//\\}\""
    done
    echo '!macroend'
} >"$files_nsh"

IFS=. read -r major minor patch tweak <<<"$version"
makensis -V2 -NOCD \
    -DVERSION="$version" -DVERSION4="${major:-0}.${minor:-0}.${patch:-0}.${tweak:-0}" \
    -DFILES="$(realpath "$files_nsh")" -DICON="$PWD/window/images/unitbatch.ico" \
    -DOUTFILE="$(realpath "$out")/$name-setup.exe" packaging/windows/unitbatch.nsi

echo "$out/$name.zip"
echo "$out/$name-setup.exe"
