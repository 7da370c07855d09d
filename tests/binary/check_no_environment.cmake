# The normal library reads no environment variable: getenv is not among
# the symbols it imports. RECORDING, the recording variant, must import it,
# which shows that the check sees what it looks for.
#   cmake -DDUMP="<nm -D | objdump -p>" -DBINARY=... [-DRECORDING=...] -P this
cmake_minimum_required(VERSION 3.25)
function(imports_getenv binary var)
  execute_process(COMMAND ${DUMP} ${binary} OUTPUT_VARIABLE dump RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${DUMP} ${binary} failed")
  endif()
  if(dump MATCHES "[^A-Za-z_]_?getenv")
    set(${var} TRUE PARENT_SCOPE)
  else()
    set(${var} FALSE PARENT_SCOPE)
  endif()
endfunction()

imports_getenv(${BINARY} normal)
if(normal)
  message(FATAL_ERROR "${BINARY} imports getenv")
endif()
if(RECORDING)
  imports_getenv(${RECORDING} recording)
  if(NOT recording)
    message(FATAL_ERROR "the check does not see getenv in ${RECORDING}")
  endif()
endif()
