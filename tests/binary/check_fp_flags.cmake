# Every compile unit of the library in BINARY was compiled with the flags
# that make its doubles agree across builds: -ffp-contract=off everywhere,
# and -msse2 -mfpmath=sse on 32-bit x86. Read from the compilers' own
# record of their options in the debug information.
#   cmake -DOBJDUMP=... -DBINARY=... -DSOURCES=<source dir>/src -DFLAGS="-ffp-contract=off;..." -P this
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${OBJDUMP} --dwarf=info --dwarf-depth=1 ${BINARY}
                OUTPUT_VARIABLE dump RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} --dwarf=info ${BINARY} failed")
endif()
string(REPLACE "[" "<" dump "${dump}")
string(REPLACE "]" ">" dump "${dump}")
string(REGEX MATCHALL "DW_AT_producer[^\n]*\n[^\n]*DW_AT_language[^\n]*\n[^\n]*DW_AT_name[^\n]*"
       units "${dump}")
set(checked 0)
set(faults "")
foreach(unit IN LISTS units)
  string(REGEX MATCH "DW_AT_name[^\n]*: ([^\n:]+)$" _ "${unit}")
  set(source "${CMAKE_MATCH_1}")
  string(FIND "${source}" "${SOURCES}/" at)
  if(NOT at EQUAL 0)
    continue()  # the C runtime's and the compiler's own objects
  endif()
  math(EXPR checked "${checked} + 1")
  foreach(flag IN LISTS FLAGS)
    string(FIND "${unit}" " ${flag}" has)
    if(has LESS 0)
      list(APPEND faults "${source} lacks ${flag}")
    endif()
  endforeach()
endforeach()
if(checked EQUAL 0)
  message(FATAL_ERROR "no compile unit of ${SOURCES} found in ${BINARY} (no debug information?)")
endif()
if(faults)
  message(FATAL_ERROR "${faults}")
endif()
message(STATUS "${checked} compile units built with ${FLAGS}")
