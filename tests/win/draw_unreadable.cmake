# peldrin-draw.exe given a folder as its script: one line saying it cannot
# read it, and exit status 2, as the native build does.
#
#   cmake -DEMULATOR=<wine> -DTOOL=<peldrin-draw.exe> -DWORK=<dir> -P this
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/folder.pd)
execute_process(COMMAND ${EMULATOR} ${TOOL} folder.pd --digest WORKING_DIRECTORY ${WORK}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REPLACE "\r\n" "\n" err "${err}")
if(NOT status EQUAL 2 OR NOT err MATCHES "^peldrin-draw: cannot read 'folder.pd': [^\n]+\n$" OR out)
  message(FATAL_ERROR "exit status ${status}, standard output '${out}', standard error:\n${err}")
endif()
message(STATUS "refused: ${err}")
