# Linux on arm64 with Debian's cross compiler (g++-aarch64-linux-gnu):
#   cmake -S . -B build/arm64 --toolchain cmake/aarch64-linux-gnu.cmake
# builds the Linux program, its static copy for the virtual machine and the
# arm64 Debian package; what runs only on the build machine or under DOS
# is left out (CMAKE_CROSSCOMPILING).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
# Libraries and headers from the cross compiler's folder, programs from
# the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Debian's name for the architecture, and the folder where .ci/install
# unpacks its arm64 packages (kernel, busybox, hwclock, C library) with a
# dpkg database of them: the virtual machine's parts and the package's
# dependencies come from there.
set(CLKSYNC_DEBIAN_ARCH arm64)
set(CLKSYNC_TARGET_ROOT /opt/clksync/arm64 CACHE PATH
    "Debian's arm64 packages as .ci/install unpacks them")
# The file itself, for the tests that make builds of their own.
set(CLKSYNC_TOOLCHAIN_FILE ${CMAKE_CURRENT_LIST_FILE})
