# Flags every target of the project shares.
#
# -ffp-contract=off: no fused multiply-add, so every target computes the
# same doubles. 32-bit x86 uses SSE2 doubles: the x87 unit's extended
# precision would change the truncations of the double steps. The test
# library_fp_flags checks that PELDRIN_FP_FLAGS reached every file.
set(PELDRIN_FP_FLAGS -ffp-contract=off)
# emscripten names its processor x86, but WebAssembly doubles are IEEE ones.
if(NOT EMSCRIPTEN AND (CMAKE_SYSTEM_PROCESSOR MATCHES "^(i.86|x86)$" OR (CMAKE_SIZEOF_VOID_P EQUAL 4 AND CMAKE_SYSTEM_PROCESSOR MATCHES "86")))
  list(APPEND PELDRIN_FP_FLAGS -msse2 -mfpmath=sse)
endif()
add_compile_options(${PELDRIN_FP_FLAGS})

if(PELDRIN_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "PELDRIN_FUZZ needs clang (libFuzzer)")
  endif()
  # Everything is instrumented for coverage; only the harnesses link the
  # fuzzer's main.
  add_compile_options(-fsanitize=fuzzer-no-link)
  set(PELDRIN_SANITIZE ON)
endif()

if(PELDRIN_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

if(PELDRIN_TSAN)
  if(PELDRIN_SANITIZE)
    message(FATAL_ERROR "PELDRIN_TSAN cannot be combined with PELDRIN_SANITIZE")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

function(peldrin_strict_flags target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wconversion -Wno-sign-conversion)
  if(PELDRIN_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
