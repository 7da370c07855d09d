# The scene dump and BMP of one build are byte-identical to the reference.
#   cmake -DACTUAL=<prefix> -DREFERENCE=<prefix> -P this
cmake_minimum_required(VERSION 3.25)
if(NOT REFERENCE)
  message(FATAL_ERROR "no native reference: configure with "
                      "-DPELDRIN_NATIVE_SCENE=<native build>/tests/scene/out/scene")
endif()
foreach(ext dump bmp)
  set(expected ${REFERENCE}.${ext})
  set(actual ${ACTUAL}.${ext})
  foreach(file IN ITEMS ${expected} ${actual})
    if(NOT EXISTS ${file})
      message(FATAL_ERROR "missing ${file}")
    endif()
  endforeach()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${expected} ${actual}
                  RESULT_VARIABLE differ)
  if(differ)
    # cmp names the first differing byte and line; the dump's labels sit
    # on the lines before it.
    execute_process(COMMAND cmp ${expected} ${actual} OUTPUT_VARIABLE where ERROR_VARIABLE where)
    message(FATAL_ERROR "${actual} differs from ${expected}\n${where}")
  endif()
  file(SIZE ${actual} size)
  message(STATUS "${ext}: ${size} bytes, identical")
endforeach()
