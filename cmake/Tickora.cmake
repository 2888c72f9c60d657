# Helpers shared by every source folder: one library target per folder, one
# test executable per folder, labelled by the folder so `ctest -L` can pick.

set(TICKORA_SOURCE_ROOT ${CMAKE_SOURCE_DIR})
set(TICKORA_RESOURCES_DIR ${CMAKE_SOURCE_DIR}/resources)

# The environment every test runs in: no display, a pinned zone and locale.
set(TICKORA_TEST_ENV
  "QT_QPA_PLATFORM=offscreen"
  "TZ=Europe/London"
  "LANG=C.UTF-8"
  "LC_ALL=C.UTF-8"
  "TICKORA_RESOURCES=${TICKORA_RESOURCES_DIR}"
)

# tickora_tests(<label> <target-under-test> SOURCES ... [LIBS ...])
function(tickora_tests label target)
  if(NOT TICKORA_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  set(exe ${target}_tests)
  add_executable(${exe} ${T_SOURCES})
  target_link_libraries(${exe} PRIVATE ${target} ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${exe} PRIVATE TICKORA_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  add_test(NAME ${exe} COMMAND ${exe} --gtest_brief=1)
  set_tests_properties(${exe} PROPERTIES LABELS "${label}" ENVIRONMENT "${TICKORA_TEST_ENV}" TIMEOUT 900)
endfunction()
