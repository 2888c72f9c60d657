# Hostile-input tests run once more with the readers of outside input built
# with AddressSanitizer and UndefinedBehaviorSanitizer, so a hostile file that
# makes a reader read or write out of bounds, or overflow, fails the run. Only
# the readers and their tests are built so, not the tree: CI pays for a few
# dozen files. `ctest -L asan` runs these and the fuzzers, which run the same
# readers under the same sanitizers.
if(TICKORA_BUILD_TESTS)
  include(CheckCXXSourceCompiles)
  set(CMAKE_REQUIRED_FLAGS "-fsanitize=address,undefined")
  set(CMAKE_REQUIRED_LINK_OPTIONS "-fsanitize=address,undefined")
  check_cxx_source_compiles("int main() { return 0; }" TICKORA_HAVE_ASAN)
  unset(CMAKE_REQUIRED_FLAGS)
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
endif()

# tickora_asan_tests(<executable> LABEL <folder label> SOURCES ... [LIBS ...])
# SOURCES holds the readers' own files and the test files.
function(tickora_asan_tests exe)
  if(NOT TICKORA_BUILD_TESTS OR NOT TICKORA_HAVE_ASAN)
    return()
  endif()
  cmake_parse_arguments(A "" "LABEL" "SOURCES;LIBS" ${ARGN})
  set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=undefined)
  add_executable(${exe} ${A_SOURCES})
  target_compile_options(${exe} PRIVATE ${sanitizers} -fno-omit-frame-pointer)
  target_link_options(${exe} PRIVATE ${sanitizers})
  target_link_libraries(${exe} PRIVATE ${A_LIBS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${exe} PRIVATE TICKORA_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  add_test(NAME ${exe} COMMAND ${exe} --gtest_brief=1)
  set_tests_properties(${exe} PROPERTIES LABELS "${A_LABEL};asan"
    ENVIRONMENT "${TICKORA_TEST_ENV};ASAN_OPTIONS=detect_leaks=1:abort_on_error=1;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
    TIMEOUT 900)
endfunction()
