# What `cmake --install` puts under the prefix: the public headers, the
# shared library (on Windows the DLL, its import library and the module
# definition), peldrin-draw and its manual page, a CMake package giving peldrin::peldrin and a
# pkg-config file.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(PELDRIN_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/peldrin)

if(NOT WIN32)
  # peldrin-draw finds the library beside it, wherever the prefix is.
  file(RELATIVE_PATH bin_to_lib ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
  set_target_properties(peldrin-draw PROPERTIES INSTALL_RPATH "$ORIGIN/${bin_to_lib}")
endif()

install(TARGETS peldrin EXPORT peldrinTargets
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(TARGETS peldrin_script EXPORT peldrinTargets
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(TARGETS peldrin-draw RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES include/peldrin.h include/peldrin_names.h include/peldrin_script.h include/peldrin_batch.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES tools/peldrin-draw/peldrin-draw.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
if(WIN32)
  install(FILES ${PELDRIN_DEF} DESTINATION ${CMAKE_INSTALL_LIBDIR})
endif()

install(EXPORT peldrinTargets NAMESPACE peldrin:: DESTINATION ${PELDRIN_CMAKE_DIR})
configure_package_config_file(cmake/install/peldrinConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/peldrinConfig.cmake INSTALL_DESTINATION ${PELDRIN_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/peldrinConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/peldrinConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/peldrinConfigVersion.cmake DESTINATION ${PELDRIN_CMAKE_DIR})

# The .pc file finds its prefix from where it lies, so a prefix given at
# install time (cmake --install --prefix) works as well as the configured one.
file(RELATIVE_PATH pc_to_prefix ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/$" "" pc_to_prefix "${pc_to_prefix}")
get_target_property(PELDRIN_LINK_NAME peldrin OUTPUT_NAME)
if(NOT PELDRIN_LINK_NAME)
  set(PELDRIN_LINK_NAME peldrin)
endif()
configure_file(cmake/install/peldrin.pc.in ${CMAKE_CURRENT_BINARY_DIR}/peldrin.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/peldrin.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
