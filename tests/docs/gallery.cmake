# The pictures in docs/ are peldrin-draw's own output: renders every
# gallery script and examples/city.pd afresh and compares the PNGs byte for
# byte with the checked-in ones, and checks that docs/gallery.md shows each
# script as it is and its picture under it.
#
#   cmake -DTOOL=<peldrin-draw> [-DWORK=<dir>] [-DUPDATE=ON] -P gallery.cmake
#
# With UPDATE the fresh renders replace the checked-in pictures.
cmake_minimum_required(VERSION 3.25)
if(NOT TOOL)
  message(FATAL_ERROR "TOOL is not set")
endif()
get_filename_component(root ${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)
if(NOT WORK)
  set(WORK ${root}/build/gallery-check)
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

set(faults "")
# render(<script> <made file> <checked-in file>)
function(render script made checked)
  execute_process(COMMAND ${TOOL} --strict ${script} ${ARGN} WORKING_DIRECTORY ${WORK}
                  RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_QUIET)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${script}: exit status ${status}\n${err}")
  endif()
  if(UPDATE)
    file(COPY_FILE ${WORK}/${made} ${checked})
    message(STATUS "wrote ${checked}")
    return()
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/${made} ${checked}
                  RESULT_VARIABLE differ)
  if(differ)
    set(faults "${faults}${checked} differs from a fresh render of ${script}\n" PARENT_SCOPE)
  endif()
endfunction()

file(READ ${root}/docs/gallery.md page)
file(GLOB scripts ${root}/docs/gallery/*.pd)
if(NOT scripts)
  message(FATAL_ERROR "no scripts in ${root}/docs/gallery")
endif()
foreach(script IN LISTS scripts)
  get_filename_component(name ${script} NAME_WE)
  render(${script} ${name}.png ${root}/docs/gallery/${name}.png -o ${name}.png)
  file(READ ${script} text)
  string(STRIP "${text}" text)
  string(FIND "${page}" "```\n${text}\n```\n\n![" at)
  string(FIND "${page}" "(gallery/${name}.png)" shown)
  if(at EQUAL -1 OR shown EQUAL -1)
    string(APPEND faults "docs/gallery.md does not show ${name}.pd as it is with its picture under it\n")
  endif()
endforeach()
render(${root}/examples/city.pd city.png ${root}/docs/city.png)

if(faults)
  message(FATAL_ERROR "${faults}Render them again: cmake -DTOOL=... -DUPDATE=ON -P ${CMAKE_CURRENT_LIST_FILE}")
endif()
list(LENGTH scripts count)
message(STATUS "${count} gallery pictures and docs/city.png match their fresh renders")
