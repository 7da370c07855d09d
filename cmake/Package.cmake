# The Debian packages, made by CPack from the install components:
# libpeldrin1 (the libraries), libpeldrin-dev (headers, links, pkg-config
# and CMake files) and peldrin-tools (peldrin-draw). `./build.sh package`
# configures with PELDRIN_PACKAGE=ON and CMAKE_INSTALL_PREFIX=/usr.
set(deb_names runtime libpeldrin1 dev libpeldrin-dev tools peldrin-tools)

# Each package carries the licence as a machine-readable copyright file.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license_text)
string(REGEX REPLACE "^MIT License\n+" "" license_text "${license_text}")
string(REGEX REPLACE "\n+$" "" license_text "${license_text}")
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" copyright_line "${license_text}")
set(copyright_holder "${CMAKE_MATCH_1}")
string(REGEX REPLACE "\n\n" "\n.\n" license_body "${license_text}")
string(REGEX REPLACE "\n" "\n " license_body "${license_body}")
set(copyright_file ${CMAKE_CURRENT_BINARY_DIR}/package/copyright)
file(WRITE ${copyright_file}
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: peldrin

Files: *
Copyright: ${copyright_holder}
License: MIT

License: MIT
 ${license_body}
")
# Debian wants a changelog beside it, changelog.gz for a package of no
# Debian revision; gzip -n keeps it reproducible.
string(TIMESTAMP changelog_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(PELDRIN_MAINTAINER "peldrin maintainers <maintainers@peldrin.invalid>")
set(changelog_file ${CMAKE_CURRENT_BINARY_DIR}/package/changelog)
set(changelog_gz ${changelog_file}.gz)
file(WRITE ${changelog_file}
"peldrin (${PROJECT_VERSION}) unstable; urgency=medium

  * Release ${PROJECT_VERSION}; see CHANGELOG.md of the sources.

 -- ${PELDRIN_MAINTAINER}  ${changelog_date}
")
add_custom_command(OUTPUT ${changelog_gz}
  COMMAND gzip -9nc ${changelog_file} > ${changelog_gz} DEPENDS ${changelog_file} VERBATIM)
add_custom_target(peldrin-changelog ALL DEPENDS ${changelog_gz})
list(LENGTH deb_names n)
math(EXPR last "${n} - 1")
foreach(i RANGE 0 ${last} 2)
  math(EXPR j "${i} + 1")
  list(GET deb_names ${i} component)
  list(GET deb_names ${j} package)
  install(FILES ${copyright_file} ${changelog_gz}
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package} COMPONENT ${component})
  string(TOUPPER ${component} upper)
  set(CPACK_DEBIAN_${upper}_PACKAGE_NAME ${package})
  set(CPACK_DEBIAN_${upper}_FILE_NAME DEB-DEFAULT)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL runtime dev tools)
set(CPACK_PACKAGE_NAME peldrin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${PELDRIN_MAINTAINER}")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/dist)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PELDRIN_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Debian ships stripped binaries.
set(CPACK_STRIP_FILES ON)
# Files are root's in the packages whoever builds them.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# libpeldrin1's shlibs file names the two libraries of the system folder
# only: the recording variant, also libpeldrin.so.1, is for hosts pointed at
# it. The ldconfig trigger stands in for maintainer scripts.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/package/shlibs
  "libpeldrin 1 libpeldrin1 (>= ${PROJECT_VERSION})\n"
  "libpeldrin_script 1 libpeldrin1 (>= ${PROJECT_VERSION})\n")
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/package/triggers "activate-noawait ldconfig\n")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA
  ${CMAKE_CURRENT_BINARY_DIR}/package/shlibs ${CMAKE_CURRENT_BINARY_DIR}/package/triggers)
# peldrin-draw's own libraries are in another package: dpkg-shlibdeps finds
# them in the build folder and the dependency on it is stated.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR})
set(CPACK_DEBIAN_TOOLS_PACKAGE_DEPENDS "libpeldrin1 (= ${PROJECT_VERSION})")

set(CPACK_DEBIAN_RUNTIME_DESCRIPTION "raster drawing library
peldrin draws lines, shapes, text and images into palette and true-colour
canvases and writes BMP and PNG files, through a C interface. This package
holds the shared library, the script library and the recording variant
of the library (in its record/ folder).")
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "libpeldrin1 (= ${PROJECT_VERSION})")
set(CPACK_DEBIAN_DEV_DESCRIPTION "raster drawing library - development files
peldrin draws lines, shapes, text and images into palette and true-colour
canvases through a C interface. This package holds the headers, the
pkg-config file and the CMake package peldrin::peldrin.")
set(CPACK_DEBIAN_TOOLS_DESCRIPTION "raster drawing library - script replay tool
peldrin-draw runs scripts of peldrin drawing calls and saves the canvases
they draw as BMP and PNG files, or prints their digests.")

# CPack knows no Multi-Arch field: it rides on the line of the Section.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION "libs\nMulti-Arch: same")
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION "libdevel\nMulti-Arch: same")
set(CPACK_DEBIAN_TOOLS_PACKAGE_SECTION "graphics\nMulti-Arch: foreign")

include(CPack)
