# Cross build of the 32-bit PELDRIN.dll with Debian's g++-mingw-w64-i686.
#
#   cmake -S . -B build/win32 -DCMAKE_TOOLCHAIN_FILE=cmake/i686-w64-mingw32.cmake
set(CMAKE_SYSTEM_PROCESSOR i686)
set(PELDRIN_MINGW_TRIPLE i686-w64-mingw32)
set(PELDRIN_WINE_NAMES wine wine-stable)
include(${CMAKE_CURRENT_LIST_DIR}/MingwToolchain.cmake)
