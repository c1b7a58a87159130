#!/usr/bin/env bash
# Installs what building, testing and running UnitBatch needs on Debian.
#   setup.sh           the native builds, the window, the tests and benchmarks
#   setup.sh windows   the Windows cross build, its packages and Wine (scripts/test-windows.sh)
#   setup.sh arm64     the arm64 Linux cross build and qemu (scripts/test-arm64.sh)
set -euo pipefail

case "${1:-native}" in
    native)
        packages=(
            cmake ninja-build g++ clang libclang-rt-14-dev clang-format
            qt6-base-dev qt6-translations-l10n qt6-l10n-tools libgl-dev fonts-dejavu-core
            libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev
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
            cmake ninja-build g++ googletest libgtest-dev libcli11-dev
            g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine wine64
            qt6-base-dev qt6-translations-l10n qt6-l10n-tools dpkg-dev patch
            xvfb xdotool imagemagick fonts-wine zip unzip nsis
        )
        ;;
    arm64)
        packages=(
            cmake ninja-build g++ googletest libgtest-dev libcli11-dev
            g++-aarch64-linux-gnu qemu-user-static
        )
        ;;
    *)
        echo "usage: setup.sh [native|windows|arm64]" >&2
        exit 2
        ;;
esac

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
    sudo_cmd=()
    if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
    echo "Installing: ${missing[*]}"
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
