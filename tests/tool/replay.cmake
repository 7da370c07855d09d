# Replays one script with peldrin-draw and keeps everything it made, so that
# two builds can be compared file by file.
#
#   cmake -DTOOL=<program> -DSCRIPT=<file.pd> -DOUT=<dir> [-DEMULATOR=<wine>]
#         [-DSTATUS=<expected exit status>] [-DCOMPARE=ON -DREFERENCE=<dir of another build>]
#         -P this
#
# OUT is emptied and becomes the working directory, so the script's own
# saves land there beside output.bmp and output.png (-o, in two runs),
# stdout.txt, stderr.txt and status.txt. With COMPARE, every file must be the same in both folders;
# the text files are compared without carriage returns, since Windows ends
# its console lines with CRLF.
cmake_minimum_required(VERSION 3.25)
foreach(var TOOL SCRIPT OUT)
  if(NOT ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${EMULATOR} ${TOOL} ${SCRIPT} -o output.bmp --digest
                WORKING_DIRECTORY ${OUT}
                OUTPUT_FILE ${OUT}/stdout.txt ERROR_FILE ${OUT}/stderr.txt
                RESULT_VARIABLE status)
file(WRITE ${OUT}/status.txt "${status}\n")
if(DEFINED STATUS AND NOT status STREQUAL STATUS)
  file(READ ${OUT}/stderr.txt err)
  message(FATAL_ERROR "${SCRIPT}: exit status ${status}, expected ${STATUS}\n${err}")
endif()
if(status EQUAL 0)
  # Once more for the PNG of -o, which the builds must write alike too.
  execute_process(COMMAND ${EMULATOR} ${TOOL} ${SCRIPT} -o output.png --quiet
                  WORKING_DIRECTORY ${OUT} OUTPUT_QUIET RESULT_VARIABLE png_status)
  if(NOT png_status EQUAL 0)
    message(FATAL_ERROR "${SCRIPT} -o output.png: exit status ${png_status}")
  endif()
endif()

file(GLOB_RECURSE made RELATIVE ${OUT} ${OUT}/*)
list(SORT made)
message(STATUS "${SCRIPT}: exit status ${status}; made ${made}")
if(NOT COMPARE)
  return()
endif()
if(NOT REFERENCE)
  message(FATAL_ERROR "no native reference: configure with "
                      "-DPELDRIN_NATIVE_REPLAY=<native build>/tests/tool/replay")
endif()

file(GLOB_RECURSE expected RELATIVE ${REFERENCE} ${REFERENCE}/*)
list(SORT expected)
if(NOT expected)
  message(FATAL_ERROR "no reference in ${REFERENCE}: run the native tests first")
endif()
if(NOT made STREQUAL expected)
  message(FATAL_ERROR "the files differ: ${made} here, ${expected} in ${REFERENCE}")
endif()
set(faults "")
foreach(name IN LISTS made)
  if(name MATCHES "\\.txt$")
    file(READ ${OUT}/${name} mine)
    file(READ ${REFERENCE}/${name} theirs)
    string(REPLACE "\r\n" "\n" mine "${mine}")
    if(NOT mine STREQUAL theirs)
      string(APPEND faults "${name} differs:\n--- here\n${mine}--- reference\n${theirs}")
    endif()
  else()
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${name} ${REFERENCE}/${name}
                    RESULT_VARIABLE differ)
    if(differ)
      execute_process(COMMAND cmp ${REFERENCE}/${name} ${OUT}/${name} OUTPUT_VARIABLE where
                      ERROR_VARIABLE where)
      string(APPEND faults "${name} differs: ${where}")
    else()
      file(SIZE ${OUT}/${name} size)
      message(STATUS "${name}: ${size} bytes, identical")
    endif()
  endif()
endforeach()
if(faults)
  message(FATAL_ERROR "${SCRIPT} replays differently from ${REFERENCE}:\n${faults}")
endif()
