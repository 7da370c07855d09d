# Records the scene through the recording build of the library and proves
# the recording:
#  - the host draws exactly what it draws with the normal library;
#  - with PELDRIN_RECORD_FILE empty nothing is recorded;
#  - peldrin-draw --check replays the recording, and the BMP it writes is
#    the host's, byte for byte;
#  - after one drawing call is edited, --check fails at the next digest
#    check and names that line;
#  - with RECORDING_REFERENCE (another build's recording), the two are the
#    same text.
#
#   cmake -DHOST=<scene runner on the recording library> [-DEMULATOR=<wine>]
#         -DDRAW=<native peldrin-draw> -DWORK=<dir> -DSCENE_REFERENCE=<prefix>
#         [-DRECORDING_REFERENCE=<file>] [-DOWN_DRAW=<the build's own peldrin-draw>]
#         -P this
#
# OWN_DRAW, run through EMULATOR, replays the recording with --check too.
cmake_minimum_required(VERSION 3.25)

function(compare a b what)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${a} ${b} RESULT_VARIABLE differ)
  if(differ)
    message(FATAL_ERROR "${what}: ${a} and ${b} differ")
  endif()
endfunction()

function(run_host dir recording)
  file(MAKE_DIRECTORY ${dir})
  execute_process(COMMAND ${CMAKE_COMMAND} -E env PELDRIN_RECORD_FILE=${recording}
                          ${EMULATOR} ${HOST} scene
                  WORKING_DIRECTORY ${dir} RESULT_VARIABLE status ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the host failed (${status}): ${err}")
  endif()
  if(err)
    message(FATAL_ERROR "the host wrote to standard error: ${err}")
  endif()
  foreach(ext dump bmp)
    compare(${dir}/scene.${ext} ${SCENE_REFERENCE}.${ext} "the recording build draws otherwise")
  endforeach()
endfunction()

# Runs peldrin-draw --check on `script`; sets `status` and `err` in the
# caller. A replay that passes prints only how many checks it made.
function(check script)
  set(draw ${ARGN})
  if(NOT draw)
    set(draw ${DRAW})
  endif()
  file(REMOVE_RECURSE ${WORK}/replay)
  file(MAKE_DIRECTORY ${WORK}/replay)
  execute_process(COMMAND ${draw} ${script} --check --base ${WORK}/replay
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
  if(status EQUAL 0 AND NOT out MATCHES "^[1-9][0-9]* checks passed\r?\n$")
    set(status "0, but it printed '${out}'")
  endif()
  set(status ${status} PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK})
run_host(${WORK}/unset "")
file(GLOB left ${WORK}/unset/*)
list(LENGTH left count)
if(NOT count EQUAL 2)
  message(FATAL_ERROR "with PELDRIN_RECORD_FILE empty the host left ${left}")
endif()

run_host(${WORK}/host recording.pd)
set(recording ${WORK}/host/recording.pd)
check(${recording})
if(NOT status EQUAL 0)
  message(FATAL_ERROR "--check refused the recording (${status}):\n${err}")
endif()
compare(${WORK}/replay/scene.bmp ${WORK}/host/scene.bmp "the replay of the recording draws otherwise")
if(OWN_DRAW)
  check(${recording} ${EMULATOR} ${OWN_DRAW})
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${OWN_DRAW} --check refused the recording (${status}):\n${err}")
  endif()
  compare(${WORK}/replay/scene.bmp ${WORK}/host/scene.bmp "${OWN_DRAW} replays the recording otherwise")
endif()

# The last disk before the first digest check drawn smaller: that check
# must catch it.
file(STRINGS ${recording} lines)
set(number 0)
set(edited_at 0)
set(expected_at 0)
foreach(line IN LISTS lines)
  math(EXPR number "${number} + 1")
  if(line MATCHES "^@c1 AM ")
    set(edited_at ${number})
  elseif(edited_at GREATER 0 AND line MATCHES "^@c1 digest = ")
    set(expected_at ${number})
    break()
  endif()
endforeach()
if(expected_at EQUAL 0)
  message(FATAL_ERROR "the recording has no disk on c1 followed by a digest check")
endif()
set(edited "")
set(number 0)
foreach(line IN LISTS lines)
  math(EXPR number "${number} + 1")
  if(number EQUAL edited_at)
    string(REGEX MATCH "([0-9]+)$" diameter "${line}")
    math(EXPR diameter "${diameter} / 2")
    string(REGEX REPLACE "[0-9]+$" "${diameter}" line "${line}")
  endif()
  string(APPEND edited "${line}\n")
endforeach()
file(WRITE ${WORK}/edited.pd "${edited}")
check(${WORK}/edited.pd)
if(NOT status EQUAL 3 OR NOT err MATCHES "edited.pd:${expected_at}: check failed: @c1 digest gives ")
  message(FATAL_ERROR "--check of the edited recording gave ${status}, expected 3 and "
                      "a failure on line ${expected_at}:\n${err}")
endif()

if(RECORDING_REFERENCE)
  compare(${recording} ${RECORDING_REFERENCE} "the recordings of the two builds differ")
endif()
