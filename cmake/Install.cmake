# What `cmake --install` puts under the prefix: the public headers, the
# shared library (on Windows the DLL, its import library and the module
# definition), peldrin-draw and its manual page, a CMake package giving peldrin::peldrin and a
# pkg-config file.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(PELDRIN_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/peldrin)

# The components are the Debian packages of cmake/Package.cmake: runtime
# (libpeldrin1), dev (libpeldrin-dev) and tools (peldrin-draw); a plain
# `cmake --install` installs all of them.
option(PELDRIN_PACKAGE "Configure for the system packages: /usr, no RPATH, docs per package" OFF)

if(NOT WIN32 AND NOT PELDRIN_PACKAGE)
  # peldrin-draw finds the library beside it, wherever the prefix is; the
  # packages put it in a system folder the loader searches anyway.
  file(RELATIVE_PATH bin_to_lib ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
  set_target_properties(peldrin-draw PROPERTIES INSTALL_RPATH "$ORIGIN/${bin_to_lib}")
endif()

foreach(target peldrin peldrin_script)
  install(TARGETS ${target} EXPORT peldrinTargets
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT dev
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev
    INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
endforeach()
install(TARGETS peldrin-draw RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT tools)
install(FILES include/peldrin.h include/peldrin_names.h include/peldrin_script.h include/peldrin_batch.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT dev)
if(PELDRIN_PACKAGE)
  # Debian wants manual pages compressed, reproducibly (no name, no time).
  set(man_gz ${CMAKE_CURRENT_BINARY_DIR}/peldrin-draw.1.gz)
  add_custom_command(OUTPUT ${man_gz}
    COMMAND gzip -9nc ${CMAKE_CURRENT_SOURCE_DIR}/tools/peldrin-draw/peldrin-draw.1 > ${man_gz}
    DEPENDS tools/peldrin-draw/peldrin-draw.1 VERBATIM)
  add_custom_target(peldrin-draw-man ALL DEPENDS ${man_gz})
  install(FILES ${man_gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT tools)
else()
  install(FILES tools/peldrin-draw/peldrin-draw.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT tools)
endif()
if(WIN32)
  install(FILES ${PELDRIN_DEF} DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev)
endif()

install(EXPORT peldrinTargets NAMESPACE peldrin:: DESTINATION ${PELDRIN_CMAKE_DIR} COMPONENT dev)
configure_package_config_file(cmake/install/peldrinConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/peldrinConfig.cmake INSTALL_DESTINATION ${PELDRIN_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/peldrinConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/peldrinConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/peldrinConfigVersion.cmake DESTINATION ${PELDRIN_CMAKE_DIR} COMPONENT dev)

# The .pc file finds its prefix from where it lies, so a prefix given at
# install time (cmake --install --prefix) works as well as the configured one.
file(RELATIVE_PATH pc_to_prefix ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/$" "" pc_to_prefix "${pc_to_prefix}")
get_target_property(PELDRIN_LINK_NAME peldrin OUTPUT_NAME)
if(NOT PELDRIN_LINK_NAME)
  set(PELDRIN_LINK_NAME peldrin)
endif()
configure_file(cmake/install/peldrin.pc.in ${CMAKE_CURRENT_BINARY_DIR}/peldrin.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/peldrin.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT dev)

if(PELDRIN_PACKAGE)
  include(cmake/Package.cmake)
endif()
