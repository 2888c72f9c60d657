# Checks over the whole program rather than one library: they read the source
# tree and the built archives, so they cost seconds, not a second build.

function(tickora_add_program_checks)
  if(NOT TICKORA_BUILD_TESTS)
    return()
  endif()
  find_program(TICKORA_PYTHON3 python3 REQUIRED)
  set(check ${CMAKE_SOURCE_DIR}/scripts/check-one-definition.py)
  set(fixtures ${CMAKE_SOURCE_DIR}/scripts/tests/one-definition)

  # One definition per name: a class, enum or function defined by two files or
  # two libraries. Runs after the build (ctest), when the archives exist.
  add_test(NAME one_definition
    COMMAND ${TICKORA_PYTHON3} ${check} --source ${CMAKE_SOURCE_DIR}/src --build ${CMAKE_BINARY_DIR})

  # The check itself: it must name the two files of a clash and let look-alikes be.
  add_test(NAME one_definition_finds_clash COMMAND ${TICKORA_PYTHON3} ${check} --source ${fixtures}/clash)
  set_tests_properties(one_definition_finds_clash PROPERTIES PASS_REGULAR_EXPRESSION
    "tickora::AttributedString: defined in lower/AttributedString.h, upper/AttributedString.h\ntickora::ButtonShape: defined in lower/Style.h, upper/Shapes.h")
  add_test(NAME one_definition_passes_lookalikes COMMAND ${TICKORA_PYTHON3} ${check} --source ${fixtures}/clean)

  set_tests_properties(one_definition one_definition_finds_clash one_definition_passes_lookalikes
    PROPERTIES LABELS "program")
endfunction()
