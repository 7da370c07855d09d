# Every export of the 32-bit DLL that calls into the library, or keeps SSE
# values in aligned stack slots, realigns the stack on entry: Windows hosts
# only promise 4-byte alignment, and gcc's i686 code assumes 16. A jump to
# another function (a sibling call) would hand the host's stack on
# unaligned, so an export makes none.
#   cmake -DOBJDUMP=... -DBINARY=PELDRIN.dll -DDEF=peldrin.def -DHELPERS=PeldrinExports.cmake -P this
cmake_minimum_required(VERSION 3.25)
include(${HELPERS})
peldrin_read_exports(${DEF} names ordinals)
set(realigned "")
set(leaves "")
set(faults "")
foreach(name IN LISTS names)
  execute_process(COMMAND ${OBJDUMP} -d --no-show-raw-insn --disassemble=_${name} ${BINARY}
                  OUTPUT_VARIABLE dump RESULT_VARIABLE rc)
  string(FIND "${dump}" "<_${name}>:" at)
  if(NOT rc EQUAL 0 OR at LESS 0)
    message(FATAL_ERROR "no code found for export ${name} in ${BINARY} (stripped?)")
  endif()
  string(SUBSTRING "${dump}" ${at} -1 body)
  # objdump may go on past the export into the functions after it; the
  # export ends at the next label.
  string(REGEX REPLACE "\n[0-9a-f]+ <[^>]+>:.*" "" body "${body}")
  string(REGEX MATCH "\tjmp +[0-9a-f]+ <[^>+]+>" sibling "${body}")
  if(sibling AND NOT sibling MATCHES "<_${name}>")
    list(APPEND faults "${name} (jumps to another function)")
  elseif(body MATCHES "\tcall " OR body MATCHES "\tmov(aps|apd|dqa) [^\n]*\\((%esp|%ebp)")
    if(body MATCHES "\tand +\\$0xfffffff0,%esp")
      list(APPEND realigned ${name})
    else()
      list(APPEND faults "${name} (no realignment)")
    endif()
  else()
    list(APPEND leaves ${name})
  endif()
endforeach()
if(faults)
  message(FATAL_ERROR "exports that would run on the host's unaligned stack: ${faults}")
endif()
message(STATUS "realigned: ${realigned}")
message(STATUS "leaves needing no alignment: ${leaves}")
