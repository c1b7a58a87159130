#!/usr/bin/env bash
# Builds Qt for 64-bit Windows from Debian's own qt6-base source package (the
# version of the host's qt6-base-dev), as static libraries for the MinGW-w64
# toolchain of the companion, and installs it into a cache folder outside the
# clone:
#
#   $UNITBATCH_QT_WINDOWS, by default
#   ${XDG_CACHE_HOME:-$HOME/.cache}/unitbatch/qt-<version>-mingw-static
#
# A finished install holds a key made of the version, the configure options,
# the patches, the toolchain file and the compiler; a later call with the same
# key reuses it and returns at once. The script deletes only folders that it
# made itself: each holds a marker file from its creation on, and a folder
# without one is refused, never emptied, so that a wrong UNITBATCH_QT_WINDOWS
# cannot cost anybody their files; a folder given is checked first, before
# anything is installed, downloaded or built. Only what the window needs is
# built: Core, Gui, Widgets and Test, the windows, offscreen and minimal
# platform plugins, the windowsvista style and the JPEG image plugin. Prints
# the cache folder on its last line.
set -euo pipefail

marker=.made-by-unitbatch-build-qt-windows
# A folder of ours: our marker in it. (Installs made before the marker are
# known by their key file.)
ours() { [[ -f $1/$marker || -f $1/unitbatch-qt.key ]]; }
# Stops unless `folder` is ours, absent, or an empty folder.
refuse_foreign() {
    local folder=$1
    if [[ -e $folder ]] && ! ours "$folder"; then
        if [[ ! -d $folder || -n $(ls -A "$folder") ]]; then
            echo "build-qt-windows: refusing to use $folder: this script did not make it" \
                "(no $marker in it), and it would delete it for a new build;" \
                "choose another UNITBATCH_QT_WINDOWS or remove it yourself" >&2
            exit 1
        fi
    fi
}

# A folder given is checked before anything is installed or downloaded, and
# taken as the caller meant it, from the caller's folder.
if [[ -n ${UNITBATCH_QT_WINDOWS:-} ]]; then
    UNITBATCH_QT_WINDOWS=$(realpath -m -- "$UNITBATCH_QT_WINDOWS")
    refuse_foreign "$UNITBATCH_QT_WINDOWS"
fi

cd "$(dirname "$0")/.."
repo=$PWD

bash scripts/setup.sh native >&2
bash scripts/setup.sh windows >&2

stage() { printf '== build-qt-windows: %s\n' "$*" >&2; }

version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
upstream=${version%%+*}
upstream=${upstream%%-*}
cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/unitbatch
prefix=${UNITBATCH_QT_WINDOWS:-$cache_root/qt-$upstream-mingw-static}
toolchain=$repo/cmake/mingw-w64-x86_64.cmake
patches=("$repo"/scripts/qt-windows/*.patch)

options=(
    -release -static -static-runtime -xplatform win32-g++
    -nomake tests -nomake examples
    -qt-zlib -qt-libpng -qt-libjpeg -qt-pcre -qt-harfbuzz -qt-doubleconversion
    -no-freetype -no-fontconfig -no-zstd -no-openssl
    -no-opengl -no-feature-vulkan -no-dbus -no-feature-direct2d
    -no-feature-network -no-feature-sql -no-feature-xml -no-feature-printsupport
    -no-feature-concurrent
    # Widgets and Gui parts the window never shows.
    -no-feature-graphicsview -no-feature-mdiarea -no-feature-calendarwidget
    -no-feature-dockwidget -no-feature-colordialog -no-feature-fontdialog
    -no-feature-wizard -no-feature-undoview -no-feature-undogroup
    -no-feature-undostack -no-feature-undocommand
    -no-feature-pdf -no-feature-textodfwriter
    -no-feature-textmarkdownreader -no-feature-textmarkdownwriter
    -no-feature-systemtrayicon -no-feature-sessionmanager
    -no-feature-gif
)

key=$( {
    echo "qt6-base $version"
    printf '%s\n' "${options[@]}"
    cat "${patches[@]}"
    cat "$toolchain"
    x86_64-w64-mingw32-g++-posix --version | head -1
} | sha256sum | cut -c1-16)

mkdir -p "$cache_root"
exec 9>"$cache_root/.lock"
if ! flock -n 9; then
    stage "another build holds $cache_root/.lock; waiting for it"
    flock 9
fi

if [[ -f $prefix/unitbatch-qt.key && $(cat "$prefix/unitbatch-qt.key") == "$key" ]]; then
    stage "reusing $prefix (key $key)"
    echo "$prefix"
    exit 0
fi

work=$cache_root/qt-$upstream-work
# Empties a folder of ours for a new start; a folder that exists without our
# marker, and is not empty, is somebody else's and stops the script.
fresh_folder() {
    local folder=$1
    refuse_foreign "$folder"
    if ours "$folder"; then rm -rf "$folder"; fi
    mkdir -p "$folder"
    touch "$folder/$marker"
}
fresh_folder "$prefix"
fresh_folder "$work"

# Debian's source package, through an apt state of its own: its own lists and
# a deb-src entry for the archives and suites the machine's sources name.
# Nothing in /etc changes.
stage "download qt6-base $version (Debian source package)"
apt_dir=$work/apt
mkdir -p "$apt_dir"/lists/partial "$apt_dir"/archives/partial "$apt_dir"/sources.list.d
{
    shopt -s nullglob
    grep -h -E '^[[:space:]]*deb[[:space:]]' /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
        sed -E 's/^[[:space:]]*deb[[:space:]]/deb-src /' || true
} > "$apt_dir/sources.list.d/qt.list"
for sources in /etc/apt/sources.list.d/*.sources; do
    [[ -f $sources ]] || continue
    sed -E 's/^Types:.*/Types: deb-src/' "$sources" > "$apt_dir/sources.list.d/$(basename "$sources")"
done
apt_options=(
    -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt_dir/sources.list.d"
    -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir"
    -o APT::Sandbox::User="$(id -un)" -o Debug::NoLocking=1
)
apt-get -qq "${apt_options[@]}" update >&2
(cd "$work" && apt-get -qq "${apt_options[@]}" source "qt6-base=$version" >&2)
source_dir=$(find "$work" -maxdepth 1 -type d -name 'qt6-base-*' | head -1)
[[ -d $source_dir ]] || { echo "build-qt-windows: no source folder in $work" >&2; exit 1; }
# dpkg-source applied Debian's own patches (its security fixes among them);
# the repository's patches come on top.
for p in "${patches[@]}"; do
    stage "patch $(basename "$p")"
    patch -p1 -s -d "$source_dir" < "$p"
done

stage "configure"
mkdir -p "$work/build"
(cd "$work/build" && "$source_dir/configure" -prefix "$prefix" "${options[@]}" \
    -qt-host-path /usr -- -G Ninja \
    -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DUNITBATCH_NO_WINE=ON) > "$work/configure.log" 2>&1 || {
    tail -40 "$work/configure.log" >&2
    exit 1
}
grep -E '^(Qt Gui|Qt Widgets|  (JPEG|PNG|HarfBuzz))' "$work/configure.log" >&2 || true

stage "build ($(nproc) jobs; ninja's progress follows)"
NINJA_STATUS='[%f/%t %es] ' cmake --build "$work/build" -j "$(nproc)" >&2

stage "install into $prefix"
cmake --install "$work/build" > "$work/install.log" 2>&1
echo "$key" > "$prefix/unitbatch-qt.key"
[[ -f $work/$marker ]] && rm -rf "$work"
stage "done: $(du -sh "$prefix" | cut -f1) in $prefix"
echo "$prefix"
