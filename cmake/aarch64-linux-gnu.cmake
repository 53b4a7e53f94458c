# Cross build for 64-bit ARM Linux (phones' processors) with Debian's cross compiler,
# against an arm64 system root (scripts/arm64.sh makes one); tests run under qemu-user.
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake -DBOMNAL_SYSROOT=DIR ...
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

if(NOT BOMNAL_SYSROOT AND DEFINED ENV{BOMNAL_SYSROOT})
  set(BOMNAL_SYSROOT "$ENV{BOMNAL_SYSROOT}")
endif()
if(NOT BOMNAL_SYSROOT OR NOT EXISTS "${BOMNAL_SYSROOT}/usr/include")
  message(FATAL_ERROR "BOMNAL_SYSROOT must name an arm64 system root (scripts/arm64.sh sysroot makes one)")
endif()
# Try-compiles run in their own project and need the root too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES BOMNAL_SYSROOT)
set(CMAKE_SYSROOT "${BOMNAL_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH "${BOMNAL_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(ENV{PKG_CONFIG_SYSROOT_DIR} "${BOMNAL_SYSROOT}")
set(ENV{PKG_CONFIG_LIBDIR} "${BOMNAL_SYSROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${BOMNAL_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# The libraries' own dependencies are found in the root when linking.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,-rpath-link,${BOMNAL_SYSROOT}/usr/lib/aarch64-linux-gnu -Wl,-rpath-link,${BOMNAL_SYSROOT}/lib/aarch64-linux-gnu")
# Test discovery and ctest start the arm64 programs through the emulator.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L "${BOMNAL_SYSROOT}")
