# The scripts that every build of peldrin-draw replays: the examples, the
# gallery's and the tool's own test scripts. The native build keeps what it made of them; the
# Windows build must make the same files. Scripts named bad-*.pd must be
# refused (exit status 2), the others must run (0).
file(GLOB PELDRIN_REPLAY_SCRIPTS CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/examples/*.pd ${PROJECT_SOURCE_DIR}/docs/gallery/*.pd
     ${CMAKE_CURRENT_LIST_DIR}/tool/scripts/*.pd)

# peldrin_add_replays(<prefix> <tool target> <out dir> [EMULATOR <program>]
#                     [COMPARE_WITH <out dir of another build>])
# Adds a test <prefix>_<group>_<name> per script, the group being the
# script's folder (examples, scripts), and sets <prefix>_TESTS to their names.
function(peldrin_add_replays prefix tool out)
  cmake_parse_arguments(arg "" "EMULATOR;COMPARE_WITH" "" ${ARGN})
  set(tests "")
  foreach(script IN LISTS PELDRIN_REPLAY_SCRIPTS)
    get_filename_component(name ${script} NAME_WE)
    get_filename_component(group ${script} DIRECTORY)
    get_filename_component(group ${group} NAME)
    set(status 0)
    if(name MATCHES "^bad-")
      set(status 2)
    endif()
    set(id ${group}-${name})
    set(compare "")
    if(DEFINED arg_COMPARE_WITH OR "COMPARE_WITH" IN_LIST arg_KEYWORDS_MISSING_VALUES)
      # An empty folder fails the test with a message, not the configure.
      set(compare -DCOMPARE=ON -DREFERENCE=$<$<BOOL:${arg_COMPARE_WITH}>:${arg_COMPARE_WITH}/${id}>)
    endif()
    add_test(NAME ${prefix}_${group}_${name}
      COMMAND ${CMAKE_COMMAND} -DEMULATOR=${arg_EMULATOR} -DTOOL=$<TARGET_FILE:${tool}>
              -DSCRIPT=${script} -DOUT=${out}/${id} -DSTATUS=${status} ${compare}
              -P ${PROJECT_SOURCE_DIR}/tests/tool/replay.cmake)
    list(APPEND tests ${prefix}_${group}_${name})
  endforeach()
  set(${prefix}_TESTS ${tests} PARENT_SCOPE)
endfunction()
