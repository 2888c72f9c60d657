# The libFuzzer targets of the readers of outside input. Each reader has a small
# clang project of its own (its folder's `fuzz/`, with a `seeds/` corpus), since
# the tree builds with any compiler and libFuzzer needs clang. A test runs each
# for a fixed number of inputs, so CI pays the same on any machine; `make fuzz`
# runs every one for TICKORA_FUZZ_SECONDS.
set(TICKORA_FUZZ_SECONDS 120 CACHE STRING "How long `make fuzz` runs each fuzzer")
find_program(TICKORA_CLANGXX NAMES clang++ clang++-14)

if(TICKORA_BUILD_TESTS AND NOT TARGET fuzz_all)
  add_custom_target(fuzz_all)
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
    -DFUZZ_CXX=${TICKORA_CLANGXX}
    -DFUZZ_RSS_MB=${F_RSS_MB}
    -DFUZZ_MAX_LEN=${F_MAX_LEN}
    -DTICKORA_SOURCE_ROOT=${TICKORA_SOURCE_ROOT})
  add_test(NAME ${name}_fuzz
    COMMAND ${CMAKE_COMMAND} ${args} -DFUZZ_RUNS=${F_RUNS} -P ${TICKORA_SOURCE_ROOT}/cmake/RunFuzzer.cmake)
  # The fuzzers run their readers under the address and undefined-behaviour
  # sanitizers, seeds (the hostile fixtures among them) first: part of `-L asan`.
  set_tests_properties(${name}_fuzz PROPERTIES LABELS "${F_LABEL};fuzz;asan" TIMEOUT 1500)
  add_custom_target(fuzz_${name}
    COMMAND ${CMAKE_COMMAND} ${args} -DFUZZ_SECONDS=${TICKORA_FUZZ_SECONDS}
      -P ${TICKORA_SOURCE_ROOT}/cmake/RunFuzzer.cmake
    USES_TERMINAL)
  add_dependencies(fuzz_all fuzz_${name})
endfunction()
