# Cross build of the 64-bit PELDRIN.dll with Debian's g++-mingw-w64-x86-64.
#
#   cmake -S . -B build/win64 -DCMAKE_TOOLCHAIN_FILE=cmake/x86_64-w64-mingw32.cmake
#
# Debian keeps the 64-bit Wine loader out of PATH, in /usr/lib/wine.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(PELDRIN_MINGW_TRIPLE x86_64-w64-mingw32)
set(PELDRIN_WINE_NAMES wine64 wine64-stable)
include(${CMAKE_CURRENT_LIST_DIR}/MingwToolchain.cmake)
