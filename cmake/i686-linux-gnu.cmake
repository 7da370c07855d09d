# The 32-bit x86 build of Linux, with the host's gcc -m32 (gcc-multilib),
# so that the unit tests run the i386 code paths natively:
#
#   cmake -S . -B build/i686 -DCMAKE_TOOLCHAIN_FILE=cmake/i686-linux-gnu.cmake \
#         -DPELDRIN_GTEST_SOURCE=/usr/src/googletest
#
# Debian's libgtest is 64-bit only, so GoogleTest is built from its
# sources with the project. The processor name gives the SSE2 doubles of
# every 32-bit build (CompilerFlags.cmake); zlib comes from zlib1g-dev:i386.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_C_FLAGS_INIT -m32)
set(CMAKE_CXX_FLAGS_INIT -m32)
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
