# Cross-compiles for 64-bit Arm Linux with Debian's aarch64 cross compiler;
# with qemu-user-static installed, tests run through it against the cross
# compiler's libraries.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(target_triple aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${target_triple}-gcc)
set(CMAKE_CXX_COMPILER ${target_triple}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${target_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(UNITBATCH_QEMU NAMES qemu-aarch64-static qemu-aarch64)
if(UNITBATCH_QEMU)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${UNITBATCH_QEMU} -L /usr/${target_triple})
endif()
