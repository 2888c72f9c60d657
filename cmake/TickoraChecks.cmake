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

  # No silent default behind a port: every virtual method in the headers is
  # pure unless the allow-list names it with its reason.
  set(ports ${CMAKE_SOURCE_DIR}/scripts/check-port-defaults.py)
  set(port_fixtures ${CMAKE_SOURCE_DIR}/scripts/tests/port-defaults)
  add_test(NAME port_defaults
    COMMAND ${TICKORA_PYTHON3} ${ports} --source ${CMAKE_SOURCE_DIR}/src
      --allowed ${CMAKE_SOURCE_DIR}/scripts/port-defaults-allowed.txt)
  # The check itself: every form of body is found, fakes and allowed hooks are
  # let be, and an allow-list entry that matches nothing is named.
  add_test(NAME port_defaults_finds_bodies
    COMMAND ${TICKORA_PYTHON3} ${ports} --source src --allowed allowed.txt
    WORKING_DIRECTORY ${port_fixtures})
  set_tests_properties(port_defaults_finds_bodies PROPERTIES PASS_REGULAR_EXPRESSION
    "^src/screen/ScreenPort.h:13: ScreenPort::showSettings has a default body; make it pure
src/screen/ScreenPort.h:14: ScreenPort::isLocked has a default body; make it pure
src/screen/ScreenPort.h:15: ScreenPort::saveRhythm has a default body; make it pure
src/screen/ScreenPort.h:26: ScreenPort::Listener::heard has a default body; make it pure
allowed.txt:3: Gone::method is allowed a default it no longer has
$")

  # The libraries opened on first use stay out of the program's start.
  add_test(NAME libraries_opened_on_first_use
    COMMAND ${TICKORA_PYTHON3} ${CMAKE_SOURCE_DIR}/scripts/check-not-linked.py $<TARGET_FILE:tickora>
      libmpv libcurl libespeak-ng)

  set_tests_properties(one_definition one_definition_finds_clash one_definition_passes_lookalikes
    port_defaults port_defaults_finds_bodies libraries_opened_on_first_use
    PROPERTIES LABELS "program")
endfunction()
