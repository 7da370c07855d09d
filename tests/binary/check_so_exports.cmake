# libpeldrin.so exports exactly the names of the module definition.
#   cmake -DNM=nm -DBINARY=libpeldrin.so -DDEF=peldrin.def -DHELPERS=PeldrinExports.cmake -P this
cmake_minimum_required(VERSION 3.25)
include(${HELPERS})
peldrin_read_exports(${DEF} expected ordinals)
list(SORT expected)

execute_process(COMMAND ${NM} -D --defined-only ${BINARY} OUTPUT_VARIABLE dump RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${NM} -D --defined-only ${BINARY} failed")
endif()
# "0000000000001234 T AA"; version nodes ("A NAME") would be listed too.
string(REGEX MATCHALL "[0-9a-fA-F]+ [A-Za-z] [^\n]+" lines "${dump}")
set(actual "")
foreach(line IN LISTS lines)
  string(REGEX MATCH "[0-9a-fA-F]+ [A-Za-z] ([^\n]+)" _ "${line}")
  list(APPEND actual "${CMAKE_MATCH_1}")
endforeach()
list(SORT actual)
if(NOT actual STREQUAL expected)
  message(FATAL_ERROR "dynamic exports differ from the definition\n"
                      "  definition: ${expected}\n  ${BINARY}: ${actual}")
endif()
list(LENGTH expected count)
message(STATUS "${count} exports, as in the definition")
