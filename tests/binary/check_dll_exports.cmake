# PELDRIN.dll exports exactly the names and ordinals of the module
# definition: plain names (AA, not _AA or AA@0), nothing by ordinal only.
#   cmake -DOBJDUMP=... -DBINARY=PELDRIN.dll -DDEF=peldrin.def -DHELPERS=PeldrinExports.cmake -P this
cmake_minimum_required(VERSION 3.25)
include(${HELPERS})
peldrin_read_exports(${DEF} names ordinals)
set(expected "")
foreach(name ordinal IN ZIP_LISTS names ordinals)
  list(APPEND expected "${name}@${ordinal}")
endforeach()
list(SORT expected)

execute_process(COMMAND ${OBJDUMP} -p ${BINARY} OUTPUT_VARIABLE dump RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} -p ${BINARY} failed")
endif()
# Brackets would group list elements; the listing uses them everywhere.
string(REPLACE "[" "<" dump "${dump}")
string(REPLACE "]" ">" dump "${dump}")

if(NOT dump MATCHES "Export Address Table -- Ordinal Base ([0-9]+)")
  message(FATAL_ERROR "${BINARY} has no export table")
endif()
set(base ${CMAKE_MATCH_1})

# Export Address Table lines: "<   0> +base<   1> 14b0 Export RVA"; entries
# without an address are not listed.
string(REGEX MATCHALL "\\+base< *[0-9]+> [0-9a-f]+ Export RVA" address_lines "${dump}")
set(addressed "")
foreach(line IN LISTS address_lines)
  string(REGEX MATCH "\\+base< *([0-9]+)>" _ "${line}")
  list(APPEND addressed ${CMAKE_MATCH_1})
endforeach()
list(SORT addressed COMPARE NATURAL)

# The name table: "<   0> AA", the index counted from the ordinal base.
string(FIND "${dump}" "<Ordinal/Name Pointer> Table" at)
if(at LESS 0)
  message(FATAL_ERROR "${BINARY} has no export name table")
endif()
string(SUBSTRING "${dump}" ${at} -1 table)
string(FIND "${table}" "\n\n" end)
string(SUBSTRING "${table}" 0 ${end} table)
string(REGEX MATCHALL "< *[0-9]+> [^\n]+" name_lines "${table}")
set(actual "")
foreach(line IN LISTS name_lines)
  string(REGEX MATCH "< *([0-9]+)> ([^\n]+)" _ "${line}")
  math(EXPR ordinal "${CMAKE_MATCH_1} + ${base}")
  list(APPEND actual "${CMAKE_MATCH_2}@${ordinal}")
endforeach()
list(SORT actual)

set(expected_ordinals ${ordinals})
list(SORT expected_ordinals COMPARE NATURAL)
if(NOT actual STREQUAL expected)
  message(FATAL_ERROR "named exports differ from the definition\n"
                      "  definition: ${expected}\n  ${BINARY}: ${actual}")
endif()
if(NOT addressed STREQUAL expected_ordinals)
  message(FATAL_ERROR "export addresses differ from the definition's ordinals\n"
                      "  definition: ${expected_ordinals}\n  ${BINARY}: ${addressed}")
endif()
list(LENGTH expected count)
message(STATUS "${count} exports, names and ordinals as in the definition")
