# Installs the build into a fresh prefix, then configures, builds and runs
# the consumer against it, once through find_package and once through
# pkg-config.
#
# Expects: BUILD_DIR, CONFIG, WORK_DIR, CONSUMER_DIR, GENERATOR, C_COMPILER,
# LIBDIR and optionally CONSUMER_FLAGS (the sanitizer flags of the build)
# and TOOLCHAIN_FILE (the build's, which the consumer must share: -m32).
function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} failed (${rc}):\n${out}\n${err}")
  endif()
  set(last_output "${out}" PARENT_SCOPE)
endfunction()

set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})
run("install" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix} --config ${CONFIG})

foreach(file include/peldrin.h include/peldrin_names.h share/man/man1/peldrin-draw.1 ${LIBDIR}/pkgconfig/peldrin.pc ${LIBDIR}/cmake/peldrin/peldrinConfig.cmake)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "install left out ${file}")
  endif()
endforeach()

# The installed peldrin-draw finds the installed library.
run("running the installed peldrin-draw" ${prefix}/bin/peldrin-draw --help)
if(NOT last_output MATCHES "AB  create")
  message(FATAL_ERROR "the installed peldrin-draw said: ${last_output}")
endif()

# Neither way may find the build tree or another installed copy.
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{CMAKE_PREFIX_PATH} "")
if(WIN32)
  set(ENV{PATH} "${prefix}/bin;$ENV{PATH}")
endif()

foreach(mode find_package pkg-config)
  set(build ${WORK_DIR}/${mode})
  set(args -S ${CONSUMER_DIR} -B ${build} -G ${GENERATOR} -DCMAKE_C_COMPILER=${C_COMPILER}
           -DCMAKE_BUILD_TYPE=${CONFIG} -DCONSUME_WITH=${mode})
  if(TOOLCHAIN_FILE)
    list(APPEND args -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN_FILE})
  endif()
  if(CONSUMER_FLAGS)
    list(APPEND args "-DCMAKE_C_FLAGS=${CONSUMER_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${CONSUMER_FLAGS}")
  endif()
  if(mode STREQUAL "find_package")
    list(APPEND args -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF)
    set(ENV{PKG_CONFIG_PATH} "")
  else()
    set(ENV{PKG_CONFIG_PATH} ${prefix}/${LIBDIR}/pkgconfig)
  endif()
  run("configuring the ${mode} consumer" ${CMAKE_COMMAND} ${args})
  run("building the ${mode} consumer" ${CMAKE_COMMAND} --build ${build} --config ${CONFIG})
  run("running the ${mode} consumer" ${build}/bin/consumer)
  if(NOT last_output MATCHES "consumer: PELDRIN.dll V1.2 draws")
    message(FATAL_ERROR "the ${mode} consumer said: ${last_output}")
  endif()
  message(STATUS "${mode}: ${last_output}")
endforeach()
