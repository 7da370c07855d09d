# The batch calls under the recording library: the batch test program, its
# libpeldrin swapped for the recording one through LD_LIBRARY_PATH (the
# script library needs libpeldrin.so.1 by its SONAME), is recorded, and
#  - it passes there too, drawing what it draws with the normal library;
#  - every batch canvas's lines are those of its twin drawn by the loop of
#    single calls (the nine kinds' canvases c1, c3, ... c17 against c2, c4,
#    ... c18), its saves aside: each shape of a batch was recorded as its
#    single calls;
#  - peldrin-draw --check replays the recording, and the BMP files it
#    writes are the host's, byte for byte.
#
#   cmake -DHOST=<peldrin_batch_c_test> -DRECORD_DIR=<folder of the recording
#         libpeldrin> -DDRAW=<peldrin-draw> -DWORK=<dir> -P this
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/host ${WORK}/replay)
set(recording ${WORK}/host/batch.pd)
execute_process(COMMAND ${CMAKE_COMMAND} -E env LD_LIBRARY_PATH=${RECORD_DIR} PELDRIN_RECORD_FILE=${recording}
                        ${HOST} --save
                WORKING_DIRECTORY ${WORK}/host RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR err)
  message(FATAL_ERROR "the host failed under the recording library (${status}):\n${out}${err}")
endif()
if(NOT EXISTS ${recording})
  message(FATAL_ERROR "nothing was recorded: the script library did not load the recording libpeldrin")
endif()

# The lines of each canvas without their canvas word, and without its saves
# and the digest after them (only the batch canvases save).
file(STRINGS ${recording} lines)
set(canvases "")
foreach(line IN LISTS lines)
  if(line MATCHES "^@c([0-9]+) (.*)$")
    set(canvas ${CMAKE_MATCH_1})
    set(rest "${CMAKE_MATCH_2}")
    # A save is followed by the digest of what it saved.
    if(rest MATCHES "^BF ")
      set(after_save_${canvas} ON)
    elseif(after_save_${canvas})
      set(after_save_${canvas} OFF)
    else()
      string(APPEND text_${canvas} "${rest}\n")
      list(APPEND canvases ${canvas})
    endif()
  endif()
endforeach()
list(REMOVE_DUPLICATES canvases)
set(pairs 0)
foreach(canvas IN LISTS canvases)
  math(EXPR odd "${canvas} % 2")
  math(EXPR twin "${canvas} + 1")
  if(odd EQUAL 1 AND canvas LESS 18)
    if(NOT text_${canvas} STREQUAL text_${twin})
      message(FATAL_ERROR "the batch canvas c${canvas} was recorded otherwise than the loop's c${twin}")
    endif()
    string(REGEX MATCHALL "\n(AM|AR|AN|AS|AU|AT|AO|AK|AL) " shapes "\n${text_${canvas}}")
    list(LENGTH shapes count)
    if(count EQUAL 0)
      message(FATAL_ERROR "c${canvas} has no shapes recorded")
    endif()
    math(EXPR pairs "${pairs} + 1")
  endif()
endforeach()
if(pairs LESS 9)
  message(FATAL_ERROR "only ${pairs} batch canvases with their loop twins in the recording")
endif()

execute_process(COMMAND ${DRAW} ${recording} --check --base ${WORK}/replay
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT out MATCHES "^[1-9][0-9]* checks passed\n$")
  message(FATAL_ERROR "--check refused the recording (${status}):\n${out}${err}")
endif()
file(GLOB saved RELATIVE ${WORK}/host ${WORK}/host/*.bmp)
list(LENGTH saved count)
if(count LESS 9)
  message(FATAL_ERROR "the host saved only ${saved}")
endif()
foreach(name IN LISTS saved)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/host/${name} ${WORK}/replay/${name}
                  RESULT_VARIABLE differ)
  if(differ)
    message(FATAL_ERROR "the replay of the recording draws ${name} otherwise")
  endif()
endforeach()
