# The DOS target's toolchain: the host's own g++ in 16-bit mode, for a 386
# without a coprocessor and without any library. Every object of the DOS
# project is compiled with this one flag list and every program linked with
# the one link list below.
#
# -march=i386: Debian's default i686 would use cmov, which a 386 (and
# DOSBox's default core) does not have. -msoft-float: no coprocessor is
# assumed, double arithmetic goes through softfloat.S. The sections of
# every routine and datum apart, so that the link keeps only what the
# program calls.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_ASM_COMPILER g++)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

set(CLKSYNC_DOS_FLAGS
    -m16 -march=i386 -Os -ffreestanding -fno-pie -fno-pic
    -fno-exceptions -fno-rtti -fno-asynchronous-unwind-tables
    -fno-threadsafe-statics -msoft-float -mpreferred-stack-boundary=2
    -fno-stack-protector -fcf-protection=none
    -fno-tree-loop-distribute-patterns -ffunction-sections -fdata-sections
    -Wall -Wextra -Werror)
set(CLKSYNC_DOS_LINK_FLAGS
    -nostdlib -static -no-pie -Wl,--gc-sections -Wl,--build-id=none
    -Wl,--no-warn-rwx-segments)

list(JOIN CLKSYNC_DOS_FLAGS " " flags)
set(CMAKE_CXX_FLAGS_INIT "${flags}")
set(CMAKE_ASM_FLAGS_INIT "${flags}")
list(JOIN CLKSYNC_DOS_LINK_FLAGS " " flags)
set(CMAKE_EXE_LINKER_FLAGS_INIT "${flags}")
