# Builds the fuzzers and runs one of them (or, with FUZZ_EXECUTABLE, runs the
# fuzzer the tree's own build made). All the tree's fuzz projects are
# built as one project (FUZZ_PROJECT, written by TickoraFuzz.cmake) in
# FUZZ_BUILD_DIR, so the files they share are compiled once. With
# FUZZ_BUILD_ONLY it builds every fuzzer and stops (the tests' set-up); with
# FUZZ_PREBUILT it only runs FUZZ_TARGET, which the set-up built; else it
# builds FUZZ_TARGET and runs it. The fuzzer runs within FUZZ_RSS_MB, starting
# from the project's seed corpus (FUZZ_SOURCE_DIR's `seeds/`): FUZZ_RUNS inputs
# when it is set (the test run, a fixed amount of work whatever the machine's
# speed) from the fixed random seed FUZZ_SEED (1 unless set), else for
# FUZZ_SECONDS with a random seed (`make fuzz`). Inputs are at most FUZZ_MAX_LEN
# bytes. Any crash, leak, time-out, memory overrun or undefined behaviour fails.
foreach(var FUZZ_PROJECT FUZZ_BUILD_DIR TICKORA_SOURCE_ROOT)
  if(NOT DEFINED ${var} AND NOT FUZZ_EXECUTABLE)
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()
if(NOT FUZZ_BUILD_ONLY)
  foreach(var FUZZ_TARGET FUZZ_SOURCE_DIR FUZZ_BINARY_DIR FUZZ_RSS_MB)
    if(NOT DEFINED ${var})
      message(FATAL_ERROR "${var} is not set")
    endif()
  endforeach()
endif()

if(NOT FUZZ_PREBUILT)
  if(NOT FUZZ_CXX OR FUZZ_CXX MATCHES "NOTFOUND$")
    message(FATAL_ERROR "clang++ was not found: scripts/install-deps.sh installs clang and libclang-rt-14-dev")
  endif()
  find_program(NINJA ninja)
  if(NINJA)
    set(generator -G Ninja)
  endif()
  find_program(CCACHE ccache)
  if(CCACHE)
    set(launcher -DCMAKE_CXX_COMPILER_LAUNCHER=${CCACHE})
  endif()
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${FUZZ_PROJECT} -B ${FUZZ_BUILD_DIR} ${generator}
            -DCMAKE_CXX_COMPILER=${FUZZ_CXX} -DCMAKE_BUILD_TYPE=RelWithDebInfo ${launcher}
            -DTICKORA_SOURCE_ROOT=${TICKORA_SOURCE_ROOT}
            -DTICKORA_FUZZ_OPTIMIZATION=${FUZZ_OPTIMIZATION}
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "configuring the fuzz project failed")
  endif()
  if(FUZZ_BUILD_ONLY)
    set(targets "")
  else()
    set(targets --target ${FUZZ_TARGET})
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${FUZZ_BUILD_DIR} ${targets} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "building the fuzzers failed")
  endif()
endif()
if(FUZZ_BUILD_ONLY)
  return()
endif()
# A tree built with clang builds the fuzzers itself and names each one.
if(FUZZ_EXECUTABLE)
  set(fuzzer ${FUZZ_EXECUTABLE})
else()
  set(fuzzer ${FUZZ_BUILD_DIR}/bin/${FUZZ_TARGET})
endif()
if(NOT EXISTS ${fuzzer})
  message(FATAL_ERROR "${fuzzer} was not built")
endif()
file(MAKE_DIRECTORY ${FUZZ_BINARY_DIR})

# New inputs go to a corpus in the build tree; the seeds stay untouched. The
# test run starts from the seeds alone each time, so its cost stays what it was
# however many inputs earlier long runs have collected.
if(FUZZ_RUNS)
  set(corpus ${FUZZ_BINARY_DIR}/corpus-test)
  file(REMOVE_RECURSE ${corpus})
else()
  set(corpus ${FUZZ_BINARY_DIR}/corpus)
endif()
file(MAKE_DIRECTORY ${corpus})
# The limit is for the readers, not for the tools' bookkeeping: an empty
# libFuzzer target with the address sanitizer already takes about 30 MB. The
# sanitizer's quarantine of freed blocks and libFuzzer's entropic scheduling
# tables would add 20-30 MB more over a minute, so both are off; overflows,
# leaks and the readers' own memory are still caught.
set(ENV{ASAN_OPTIONS}
    "quarantine_size_mb=0:thread_local_quarantine_size_kb=0:malloc_context_size=5:allocator_release_to_os_interval_ms=100:detect_leaks=1")
set(ENV{UBSAN_OPTIONS} "print_stacktrace=1:halt_on_error=1")
if(NOT FUZZ_SEED)
  set(FUZZ_SEED 1)
endif()
# The test run starts from a fixed seed, so it does the same work on every
# machine and at every run: a fault it finds is found again, and a known one
# cannot fail a good change by chance. Random seeds are for the long runs.
if(FUZZ_RUNS)
  set(budget -runs=${FUZZ_RUNS} -seed=${FUZZ_SEED})
elseif(FUZZ_SECONDS)
  set(budget -max_total_time=${FUZZ_SECONDS})
else()
  message(FATAL_ERROR "set FUZZ_RUNS or FUZZ_SECONDS")
endif()
if(NOT FUZZ_MAX_LEN)
  set(FUZZ_MAX_LEN 4096)
endif()
execute_process(
  COMMAND ${fuzzer}
          ${budget} -rss_limit_mb=${FUZZ_RSS_MB} -malloc_limit_mb=${FUZZ_RSS_MB}
          -entropic=0 -max_len=${FUZZ_MAX_LEN} -len_control=10 -timeout=10
          -print_final_stats=1 -artifact_prefix=${FUZZ_BINARY_DIR}/
          ${corpus} ${FUZZ_SOURCE_DIR}/seeds
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the fuzzer found a fault (exit ${result}); the input is in ${FUZZ_BINARY_DIR}")
endif()
