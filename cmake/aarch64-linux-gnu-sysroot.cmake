# SPDX-License-Identifier: GPL-3.0-or-later
# Cross build of the whole program for 64-bit ARM against Debian's arm64
# packages unpacked into a folder of their own (the environment variable
# VANTRELLO_ARM64_SYSROOT, made by scripts/package-arm64), with the host's Qt
# tools (moc, uic) and qemu to run what was built.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(arm64_sysroot $ENV{VANTRELLO_ARM64_SYSROOT})
if(NOT IS_DIRECTORY "${arm64_sysroot}")
  message(FATAL_ERROR "VANTRELLO_ARM64_SYSROOT must name the folder of the unpacked arm64 packages")
endif()
set(CMAKE_FIND_ROOT_PATH ${arm64_sysroot} /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
# The libraries Qt's libraries need in turn are found in the folder too.
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-Wl,-rpath-link,${arm64_sysroot}/usr/lib/aarch64-linux-gnu -Wl,-rpath-link,${arm64_sysroot}/lib/aarch64-linux-gnu")
# No rpath into the folder in the programs of the build tree: qemu's -L finds
# the libraries there anyway, and a path that CMake blanks on installing
# would still leave its length in the packaged program, so the package's
# bytes would depend on where it was built.
set(CMAKE_SKIP_BUILD_RPATH ON)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static -L ${arm64_sysroot})
