# The module definition src/exports/peldrin.def is the one list of export
# names and ordinals. These helpers read it for everything else that needs
# the list: the Linux version script, the export list header of the
# conformance programs, and the tests that compare binaries against it.

# Sets <names_var> and <ordinals_var> to the export names and their
# ordinals, in the order of the file.
function(peldrin_read_exports def names_var ordinals_var)
  file(STRINGS ${def} lines REGEX "^[ \t]+[A-Z][A-Z][ \t]+@[0-9]+")
  set(names "")
  set(ordinals "")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "^[ \t]+([A-Z][A-Z])[ \t]+@([0-9]+)" _ "${line}")
    list(APPEND names ${CMAKE_MATCH_1})
    list(APPEND ordinals ${CMAKE_MATCH_2})
  endforeach()
  set(${names_var} ${names} PARENT_SCOPE)
  set(${ordinals_var} ${ordinals} PARENT_SCOPE)
endfunction()

# Writes a version script that exports exactly the names of the definition.
function(peldrin_write_version_script def out)
  peldrin_read_exports(${def} names ordinals)
  set(text "{\n  global:\n")
  foreach(name IN LISTS names)
    string(APPEND text "    ${name};\n")
  endforeach()
  string(APPEND text "  local: *;\n};\n")
  file(WRITE ${out} "${text}")
endfunction()

# Writes a C header with one line `PELDRIN_EXPORT(name, ordinal)` per
# export, for code that walks every export (X-macro style).
function(peldrin_write_export_list def out)
  peldrin_read_exports(${def} names ordinals)
  set(text "/* Generated from peldrin.def at configure time; edit the definition instead. */\n")
  foreach(name ordinal IN ZIP_LISTS names ordinals)
    string(APPEND text "PELDRIN_EXPORT(${name}, ${ordinal})\n")
  endforeach()
  file(WRITE ${out} "${text}")
endfunction()
