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

set(TICKORA_TEST_UNITY_BATCH 6 CACHE STRING "Test files compiled as one unit (0: all, 1: none)")
# The optimisation of the test files themselves (the code under test keeps the
# build type's). A clean build that compiles and runs each test once (the ci
# preset) takes -O0 and all of a program's test files as one unit: parsing the
# headers of the code under test is two thirds of a test unit's cost, and -O0
# halves the rest, while the tests' own code is never where they spend time.
set(TICKORA_TEST_OPTIMIZATION -O1 CACHE STRING "Optimisation flag of the test files")

# The options of every test file; the shared test precompiled header is built
# with exactly these. A batch includes its test files, and GCC takes a fixture
# of an anonymous namespace in an included file for one shared across units;
# here it is not. GCC 12 at -O1 also takes a moved-from std::variant for an
# uninitialised one, and, reading the precompiled header, a std::string built
# by operator+ for an out-of-bounds copy (its known false positives); the code
# under test keeps these warnings. Clang has none of these false positives.
function(tickora_test_compile_options exe)
  target_compile_options(${exe} PRIVATE ${TICKORA_TEST_OPTIMIZATION})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${exe} PRIVATE -Wno-subobject-linkage -Wno-maybe-uninitialized
      -Wno-array-bounds -Wno-stringop-overflow)
  endif()
endfunction()

# tickora_tests(<label> <target-under-test> SOURCES ... [LIBS ...])
function(tickora_tests label target)
  if(NOT TICKORA_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  set(exe ${target}_tests)
  add_executable(${exe} ${T_SOURCES})
  # Test files are compiled together in small batches and at -O1: most of a
  # test file's cost is parsing the same headers and optimising the test
  # macros' code, neither of which the tests gain from. The code under test
  # keeps the build type's optimisation. Each test file keeps its helpers in
  # its own named or anonymous namespace with names that do not clash.
  set(batch ${TICKORA_TEST_UNITY_BATCH})
  set_target_properties(${exe} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
  tickora_test_compile_options(${exe})
  # Marks the executable for the shared test precompiled header (TickoraBuildSpeed).
  set_target_properties(${exe} PROPERTIES TICKORA_TEST_EXECUTABLE ON)
  target_link_libraries(${exe} PRIVATE ${target} ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${exe} PRIVATE TICKORA_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  add_test(NAME ${exe} COMMAND ${exe} --gtest_brief=1)
  set_tests_properties(${exe} PROPERTIES LABELS "${label}" ENVIRONMENT "${TICKORA_TEST_ENV}" TIMEOUT 900)
endfunction()
