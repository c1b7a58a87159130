# Cross-compiles for 64-bit Windows with Debian's MinGW-w64, in its POSIX
# thread model (the one Qt for Windows is built with, scripts/build-qt-windows.sh).
# Programs are linked statically so that they run without the compiler's DLLs;
# with Wine installed, tests run through it (not while Qt itself is built:
# UNITBATCH_NO_WINE).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_prefix x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_prefix}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_prefix}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_prefix}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${mingw_prefix})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# A static Qt built for this toolchain (scripts/build-qt-windows.sh), found
# like the toolchain's own libraries; its tools (moc, rcc) come from the build
# machine's Qt of the same version (QT_HOST_PATH).
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES UNITBATCH_QT_WINDOWS)
if(UNITBATCH_QT_WINDOWS)
    list(APPEND CMAKE_FIND_ROOT_PATH ${UNITBATCH_QT_WINDOWS})
    list(APPEND CMAKE_PREFIX_PATH ${UNITBATCH_QT_WINDOWS})
endif()

find_program(UNITBATCH_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(UNITBATCH_WINE AND NOT UNITBATCH_NO_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${UNITBATCH_WINE})
endif()
