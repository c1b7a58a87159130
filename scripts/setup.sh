#!/usr/bin/env bash
# Installs what building, testing and running UnitBatch needs on Debian.
#   setup.sh           the native builds, the window, the tests and benchmarks
#   setup.sh windows   the Windows cross build, its packages and Wine (scripts/test-windows.sh)
#   setup.sh arm64     the arm64 Linux cross build and qemu (scripts/test-arm64.sh)
#
# Made for Debian 12 (bookworm), x86-64: its package names, the qt6-base
# version that the patches of scripts/qt-windows fit and the clang-format
# whose layout the sources follow. On any other system it stops at once.
set -euo pipefail

supported="Debian 12 (bookworm), x86-64"
system=$(
    # shellcheck disable=SC1091
    . /etc/os-release 2>/dev/null || true
    echo "${ID:-unknown}:${VERSION_ID:-unknown}:${PRETTY_NAME:-an unknown system}"
)
architecture=$(dpkg --print-architecture 2>/dev/null || uname -m)
if [[ $system != debian:12:* || $architecture != amd64 ]]; then
    echo "setup.sh: UnitBatch builds and tests on $supported;" \
        "this machine is ${system#*:*:} on $architecture." >&2
    exit 1
fi

# Installs those of the packages named that are not installed yet.
install_missing() {
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    ((${#missing[@]})) || return 0
    local sudo_cmd=()
    if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
    echo "Installing: ${missing[*]}"
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
}

case "${1:-native}" in
    native)
        packages=(
            cmake ninja-build g++ clang clang-format
            qt6-base-dev qt6-translations-l10n qt6-l10n-tools libgl-dev fonts-dejavu-core
            libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev libtomlplusplus-dev
            time
            help2man dpkg-dev desktop-file-utils groff-base
        )
        ;;
    # The cross builds compile GoogleTest from Debian's sources; the native
    # compiler builds the reference companion they are compared with. The
    # Windows window needs Qt's host tools (lrelease among them) and Russian
    # texts, and its tests a virtual X server, keyboard input, screenshots,
    # Wine's fonts, zip and NSIS.
    windows)
        packages=(
            cmake ninja-build g++ googletest libgtest-dev libcli11-dev libtomlplusplus-dev
            g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine wine64
            qt6-base-dev qt6-translations-l10n qt6-l10n-tools dpkg-dev patch
            xvfb xdotool imagemagick fonts-wine zip unzip nsis
        )
        ;;
    arm64)
        packages=(
            cmake ninja-build g++ googletest libgtest-dev libcli11-dev libtomlplusplus-dev
            g++-aarch64-linux-gnu qemu-user-static
        )
        ;;
    *)
        echo "usage: setup.sh [native|windows|arm64]" >&2
        exit 2
        ;;
esac

install_missing "${packages[@]}"

# The sanitizers' run-time libraries, of the installed clang's own version.
if [[ ${1:-native} == native ]]; then
    clang_major=$(clang -dumpversion | cut -d. -f1)
    install_missing "libclang-rt-$clang_major-dev"
fi
