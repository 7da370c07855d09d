# cmake --install of a Windows build gives a folder a Windows developer can
# use as it stands: the DLL, its import library, the module definition and
# the header. A C host compiled against that folder alone runs.
#
# Expects: BUILD_DIR, CONFIG, WORK_DIR, C_COMPILER, EMULATOR, HOST_SOURCE,
# and RECORD when the build has the recording DLL, which goes to bin/record.
set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix} --config ${CONFIG}
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "install failed: ${err}")
endif()
set(files bin/PELDRIN.dll lib/libPELDRIN.dll.a lib/peldrin.def include/peldrin.h)
if(RECORD)
  list(APPEND files bin/record/PELDRIN.dll)
endif()
foreach(file IN LISTS files)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "install left out ${file}")
  endif()
endforeach()

# Beside the DLL, where Windows looks for it first.
set(host ${prefix}/bin/c_header_host.exe)
execute_process(COMMAND ${C_COMPILER} -std=c99 -Wall -Werror -I${prefix}/include ${HOST_SOURCE}
                        -L${prefix}/lib -lPELDRIN -o ${host}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "a host against the installed folder does not build:\n${out}${err}")
endif()
execute_process(COMMAND ${EMULATOR} ${host} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the host built against the installed folder failed (${rc})")
endif()
