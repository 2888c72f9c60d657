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

# The sanitizers' options for every file of these programs (the fuzzers have
# their own, TICKORA_FUZZ_OPTIMIZATION). -O1 by default, the level the
# sanitizers are documented for: it keeps every check, where -O2 may drop a dead
# read out of bounds before the sanitizer sees it, and it compiles in two thirds
# of the time. -O0 keeps every check too and compiles in two thirds of -O1's
# time, at the cost of slower runs: the ci preset, which builds these once to
# run a few hostile files each, takes it. In a tree built with clang the readers
# the fuzzers share are compiled once for both at the fuzzers' level
# (TickoraSanitizedReaders.cmake): the programs' hostile files then run faster.
set(TICKORA_SANITIZER_OPTIMIZATION -O1 CACHE STRING "Optimisation flag of the sanitizer test programs")
set(TICKORA_ASAN_OPTIONS -fsanitize=address,undefined -fno-sanitize-recover=undefined)
set(TICKORA_ASAN_COMPILE_OPTIONS ${TICKORA_ASAN_OPTIONS} -fno-omit-frame-pointer
  ${TICKORA_SANITIZER_OPTIMIZATION})

# A reader's file under the sanitizers, compiled once for every program that
# tests it (the archive layer serves two).
function(_tickora_asan_object source libs out)
  get_filename_component(source ${source} ABSOLUTE)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/src ${source})
  string(MAKE_C_IDENTIFIER "tickora_asan_obj_${rel}" lib)
  if(NOT TARGET ${lib})
    add_library(${lib} OBJECT ${source})
    target_compile_options(${lib} PRIVATE ${TICKORA_ASAN_COMPILE_OPTIONS})
  endif()
  # The includes and definitions of whatever each program links.
  target_link_libraries(${lib} PRIVATE ${libs})
  set(${out} ${lib} PARENT_SCOPE)
endfunction()

# A build that compiles each program once (the ci preset) compiles a program's
# readers as one unit and its test files as another: each sanitized file spent
# most of its time parsing the same headers again, far more than the few
# readers two programs share cost when compiled twice.
option(TICKORA_SANITIZER_UNITY "Each sanitizer program's readers and tests as one unit each" OFF)

# tickora_asan_tests(<executable> LABEL <folder label> SOURCES ... [LIBS ...])
# SOURCES holds the readers' own files and the test files (those under tests/).
function(tickora_asan_tests exe)
  if(NOT TICKORA_BUILD_TESTS OR NOT TICKORA_HAVE_ASAN)
    return()
  endif()
  cmake_parse_arguments(A "" "LABEL" "SOURCES;LIBS" ${ARGN})
  set(sources "")
  set(readers "")
  set(shared "")
  if(TICKORA_FUZZ_IN_TREE)
    # The readers the fuzzers use too come from the groups compiled once for both.
    tickora_sanitized_split("${A_SOURCES}" "${A_LIBS}" A_SOURCES shared)
  endif()
  foreach(source IN LISTS A_SOURCES)
    if(source MATCHES "(^|/)tests/")
      list(APPEND sources ${source})
    elseif(TICKORA_SANITIZER_UNITY)
      list(APPEND readers ${source})
    else()
      _tickora_asan_object(${source} "${A_LIBS}" lib)
      list(APPEND sources $<TARGET_OBJECTS:${lib}>)
    endif()
  endforeach()
  if(readers)
    add_library(${exe}_readers OBJECT ${readers})
    target_compile_options(${exe}_readers PRIVATE ${TICKORA_ASAN_COMPILE_OPTIONS})
    target_link_libraries(${exe}_readers PRIVATE ${A_LIBS})
    set_target_properties(${exe}_readers PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
    list(APPEND sources $<TARGET_OBJECTS:${exe}_readers>)
  endif()
  add_executable(${exe} ${sources} ${shared})
  if(TICKORA_SANITIZER_UNITY)
    set_target_properties(${exe} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
  endif()
  target_compile_options(${exe} PRIVATE ${TICKORA_ASAN_COMPILE_OPTIONS})
  target_link_options(${exe} PRIVATE ${TICKORA_ASAN_OPTIONS})
  target_link_libraries(${exe} PRIVATE ${A_LIBS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${exe} PRIVATE TICKORA_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  add_test(NAME ${exe} COMMAND ${exe} --gtest_brief=1)
  set_tests_properties(${exe} PROPERTIES LABELS "${A_LABEL};asan"
    ENVIRONMENT "${TICKORA_TEST_ENV};ASAN_OPTIONS=detect_leaks=1:abort_on_error=1;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
    TIMEOUT 900)
endfunction()
