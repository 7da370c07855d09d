# What the two MinGW toolchain files share; each sets CMAKE_SYSTEM_PROCESSOR,
# PELDRIN_MINGW_TRIPLE and the Wine loader names to look for, then includes
# this file.
#
# The win32 thread variant of the compilers is used throughout: the library
# has no threads, and the posix variant would make the DLL import
# libwinpthread-1.dll. Tests run through Wine.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${PELDRIN_MINGW_TRIPLE}-gcc-win32)
set(CMAKE_CXX_COMPILER ${PELDRIN_MINGW_TRIPLE}-g++-win32)
set(CMAKE_RC_COMPILER ${PELDRIN_MINGW_TRIPLE}-windres)
set(CMAKE_AR ${PELDRIN_MINGW_TRIPLE}-gcc-ar-win32 CACHE FILEPATH "Archiver")
set(CMAKE_RANLIB ${PELDRIN_MINGW_TRIPLE}-gcc-ranlib-win32 CACHE FILEPATH "Ranlib")
set(CMAKE_OBJDUMP ${PELDRIN_MINGW_TRIPLE}-objdump CACHE FILEPATH "Object dumper")

set(CMAKE_FIND_ROOT_PATH /usr/${PELDRIN_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# CTest runs the .exe tests through Wine.
find_program(PELDRIN_WINE NAMES ${PELDRIN_WINE_NAMES} PATHS /usr/lib/wine)
if(PELDRIN_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${PELDRIN_WINE})
endif()
