# fast_float, the header-only number reader that peldrin-draw reads its
# factors with (Debian's libfast-float-dev): the same correctly rounded
# code on every build, where the C runtimes' strtod differ.
#
# It lives in the build host's /usr/include, which a cross build must not
# put on its include path whole: those headers would shadow the target's.
# So the fast_float folder alone is copied into the build tree, and the
# target peldrin_fast_float puts that copy on the include path.
# /usr/include is named for the toolchains (emscripten's) whose platform
# leaves the build host's folders out of the search.
find_path(PELDRIN_FAST_FLOAT_INCLUDE_DIR fast_float/fast_float.h
          PATHS /usr/include
          NO_CMAKE_FIND_ROOT_PATH
          DOC "Folder holding fast_float/fast_float.h (Debian: libfast-float-dev)")
if(NOT PELDRIN_FAST_FLOAT_INCLUDE_DIR)
  message(FATAL_ERROR "fast_float/fast_float.h not found: install libfast-float-dev "
                      "(.ci/install-deps.sh does) or set PELDRIN_FAST_FLOAT_INCLUDE_DIR")
endif()

set(_peldrin_fast_float_copy ${CMAKE_BINARY_DIR}/fast-float-include)
file(GLOB _peldrin_fast_float_headers CONFIGURE_DEPENDS
     ${PELDRIN_FAST_FLOAT_INCLUDE_DIR}/fast_float/*.h)
foreach(_header IN LISTS _peldrin_fast_float_headers)
  get_filename_component(_name ${_header} NAME)
  # Copied again whenever the installed header changes.
  configure_file(${_header} ${_peldrin_fast_float_copy}/fast_float/${_name} COPYONLY)
endforeach()

add_library(peldrin_fast_float INTERFACE)
# A system folder, so that the project's warnings stay on its own code.
target_include_directories(peldrin_fast_float SYSTEM INTERFACE ${_peldrin_fast_float_copy})
