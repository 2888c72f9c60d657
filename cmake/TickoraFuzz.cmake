# The libFuzzer targets of the readers of outside input. Each reader has a small
# clang project of its own (its folder's `fuzz/`, with a `seeds/` corpus), since
# the tree builds with any compiler and libFuzzer needs clang. The projects are
# built together as one (TICKORA_FUZZ_BUILD_DIR), so the files several of them
# use are compiled once: the test `fuzz_build` builds them all, and each
# fuzzer's test, which needs it, runs its fuzzer for a fixed number of inputs
# from a fixed random seed over its checked-in seeds, so CI pays the same and
# finds the same on any machine; `make fuzz` runs every one for
# TICKORA_FUZZ_SECONDS from a random seed.
set(TICKORA_FUZZ_SECONDS 120 CACHE STRING "How long `make fuzz` runs each fuzzer")
find_program(TICKORA_CLANGXX NAMES clang++ clang++-14)
# Each fuzzer's files as one unit (see cmake/FuzzProject.cmake): for builds
# that compile the fuzzers once, as CI does.
option(TICKORA_FUZZ_UNITY "Each fuzzer's files of the tree as one unit" OFF)
# The fuzzers stay at -O1 in every build, CI's too: a test runs each for a fixed
# number of inputs, and under the sanitizers an -O0 fuzzer takes four to five
# times as long per input, several times what -O1 adds to compiling them.
set(TICKORA_FUZZ_OPTIMIZATION -O1 CACHE STRING "Optimisation flag of the fuzzers")
set(TICKORA_FUZZ_BUILD_DIR ${CMAKE_BINARY_DIR}/fuzz)
set(TICKORA_FUZZ_PROJECT ${TICKORA_FUZZ_BUILD_DIR}/project)

# When the tree itself is built with clang (CI's build) and libFuzzer links,
# the fuzzers are ordinary targets of the tree's build instead: each fuzz
# project's folder is added to the tree, its files that other fuzzers or the
# sanitizer test programs use come from the groups of
# TickoraSanitizedReaders.cmake, compiled once for all of them, and no second
# project is configured at test time.
set(TICKORA_FUZZ_IN_TREE OFF)
if(TICKORA_BUILD_TESTS AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  include(CheckCXXSourceCompiles)
  set(CMAKE_REQUIRED_FLAGS "-fsanitize=fuzzer,address,undefined")
  set(CMAKE_REQUIRED_LINK_OPTIONS "-fsanitize=fuzzer,address,undefined")
  check_cxx_source_compiles([[
#include <cstddef>
#include <cstdint>
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }]] TICKORA_HAVE_LIBFUZZER)
  unset(CMAKE_REQUIRED_FLAGS)
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
  set(TICKORA_FUZZ_IN_TREE ${TICKORA_HAVE_LIBFUZZER})
endif()
include(TickoraSanitizedReaders)

if(TICKORA_BUILD_TESTS AND NOT TARGET fuzz_all)
  add_custom_target(fuzz_all)
  if(TICKORA_FUZZ_IN_TREE)
    add_custom_target(tickora_fuzzers)
  endif()
endif()

# tickora_fuzzer(<name> LABEL <ctest label> RUNS <inputs in the test>
#                [DIR <clang project>] [RSS_MB <memory cap>] [MAX_LEN <input bytes>])
# The project builds the executable <name>_fuzzer; the test is <name>_fuzz and
# the long run the target fuzz_<name>.
function(tickora_fuzzer name)
  if(NOT TICKORA_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(F "" "LABEL;RUNS;DIR;RSS_MB;MAX_LEN" "" ${ARGN})
  if(NOT F_DIR)
    set(F_DIR ${CMAKE_CURRENT_SOURCE_DIR}/fuzz)
  endif()
  if(NOT F_RSS_MB)
    set(F_RSS_MB 64)
  endif()
  if(NOT F_MAX_LEN)
    set(F_MAX_LEN 4096)
  endif()
  set(args
    -DFUZZ_TARGET=${name}_fuzzer
    -DFUZZ_SOURCE_DIR=${F_DIR}
    -DFUZZ_BINARY_DIR=${CMAKE_CURRENT_BINARY_DIR}/fuzz-${name}
    -DFUZZ_PROJECT=${TICKORA_FUZZ_PROJECT}
    -DFUZZ_BUILD_DIR=${TICKORA_FUZZ_BUILD_DIR}
    -DFUZZ_CXX=${TICKORA_CLANGXX}
    -DFUZZ_RSS_MB=${F_RSS_MB}
    -DFUZZ_MAX_LEN=${F_MAX_LEN}
    -DFUZZ_OPTIMIZATION=${TICKORA_FUZZ_OPTIMIZATION}
    -DTICKORA_SOURCE_ROOT=${TICKORA_SOURCE_ROOT})
  if(TICKORA_FUZZ_IN_TREE)
    # The tree builds the fuzzer; the long run only runs it.
    add_subdirectory(${F_DIR} ${CMAKE_CURRENT_BINARY_DIR}/fuzz-${name}/build)
    list(APPEND args -DFUZZ_PREBUILT=ON -DFUZZ_EXECUTABLE=$<TARGET_FILE:${name}_fuzzer>)
  else()
    set_property(GLOBAL APPEND PROPERTY TICKORA_FUZZ_PROJECTS "${name}=${F_DIR}")
  endif()
  add_test(NAME ${name}_fuzz
    COMMAND ${CMAKE_COMMAND} ${args} -DFUZZ_RUNS=${F_RUNS} -DFUZZ_PREBUILT=ON
      -P ${TICKORA_SOURCE_ROOT}/cmake/RunFuzzer.cmake)
  # The fuzzers run their readers under the address and undefined-behaviour
  # sanitizers, seeds (the hostile fixtures among them) first: part of `-L asan`.
  set_tests_properties(${name}_fuzz PROPERTIES LABELS "${F_LABEL};fuzz;asan" TIMEOUT 1500
    FIXTURES_REQUIRED tickora_fuzzers)
  add_custom_target(fuzz_${name}
    COMMAND ${CMAKE_COMMAND} ${args} -DFUZZ_SECONDS=${TICKORA_FUZZ_SECONDS}
      -P ${TICKORA_SOURCE_ROOT}/cmake/RunFuzzer.cmake
    USES_TERMINAL)
  if(TICKORA_FUZZ_IN_TREE)
    add_dependencies(fuzz_${name} ${name}_fuzzer)
  endif()
  add_dependencies(fuzz_all fuzz_${name})
endfunction()

# Once every folder has declared its fuzzers: the project that holds them all,
# and the test that builds it before any fuzzer's test runs.
function(_tickora_fuzz_build)
  if(TICKORA_FUZZ_IN_TREE)
    # The tree's build has built the fuzzers; this brings them up to date for
    # a test run that follows an edit without a build.
    add_test(NAME fuzz_build COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target tickora_fuzzers)
    set_tests_properties(fuzz_build PROPERTIES LABELS "fuzz;asan" TIMEOUT 1500 FIXTURES_SETUP tickora_fuzzers)
    return()
  endif()
  get_property(projects GLOBAL PROPERTY TICKORA_FUZZ_PROJECTS)
  if(NOT projects)
    return()
  endif()
  set(content "# Written by cmake/TickoraFuzz.cmake: every fuzz project of the tree, built as one.\n")
  string(APPEND content "cmake_minimum_required(VERSION 3.25)\nproject(TickoraFuzzers LANGUAGES CXX)\n")
  string(APPEND content "set(CMAKE_RUNTIME_OUTPUT_DIRECTORY \${CMAKE_BINARY_DIR}/bin)\n")
  if(TICKORA_FUZZ_UNITY)
    string(APPEND content "set(TICKORA_FUZZ_UNITY ON)\nset(TICKORA_FUZZ_NO_UNITY_SOURCES\n")
    foreach(source IN LISTS TICKORA_NO_UNITY_SOURCES)
      string(APPEND content "  ${source}\n")
    endforeach()
    string(APPEND content ")\n")
  endif()
  foreach(entry IN LISTS projects)
    string(REPLACE "=" ";" entry "${entry}")
    list(GET entry 0 name)
    list(GET entry 1 dir)
    string(APPEND content "add_subdirectory(${dir} ${name})\n")
  endforeach()
  file(CONFIGURE OUTPUT ${TICKORA_FUZZ_PROJECT}/CMakeLists.txt CONTENT "${content}" @ONLY)
  add_test(NAME fuzz_build
    COMMAND ${CMAKE_COMMAND} -DFUZZ_BUILD_ONLY=ON -DFUZZ_PROJECT=${TICKORA_FUZZ_PROJECT}
      -DFUZZ_BUILD_DIR=${TICKORA_FUZZ_BUILD_DIR} -DFUZZ_CXX=${TICKORA_CLANGXX}
      -DFUZZ_OPTIMIZATION=${TICKORA_FUZZ_OPTIMIZATION} -DTICKORA_SOURCE_ROOT=${TICKORA_SOURCE_ROOT} -P ${TICKORA_SOURCE_ROOT}/cmake/RunFuzzer.cmake)
  set_tests_properties(fuzz_build PROPERTIES LABELS "fuzz;asan" TIMEOUT 1500 FIXTURES_SETUP tickora_fuzzers)
endfunction()
if(TICKORA_BUILD_TESTS)
  cmake_language(DEFER CALL _tickora_fuzz_build)
endif()
