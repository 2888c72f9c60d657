# Included by every fuzz project (a folder's `fuzz/CMakeLists.txt`), which
# RunFuzzer.cmake configures with clang and TICKORA_SOURCE_ROOT. Everything
# the project compiles is instrumented: coverage for libFuzzer, and the address
# and undefined-behaviour sanitizers, so an overrun, a leak, a signed overflow
# or a float-to-integer conversion out of range fails the run.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "The fuzz target needs clang (libFuzzer); got ${CMAKE_CXX_COMPILER_ID}")
endif()
if(NOT TICKORA_SOURCE_ROOT)
  message(FATAL_ERROR "TICKORA_SOURCE_ROOT is not set")
endif()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

set(TICKORA_SRC ${TICKORA_SOURCE_ROOT}/src)
find_package(Threads REQUIRED)

# The platform core's plain value files that nearly every reader uses.
set(TICKORA_FUZZ_PLATFORM_CORE
  ${TICKORA_SRC}/platform/Date.cpp
  ${TICKORA_SRC}/platform/DevLog.cpp
  ${TICKORA_SRC}/platform/NotificationCenter.cpp
  ${TICKORA_SRC}/platform/URLComponents.cpp
  ${TICKORA_SRC}/platform/Utf8.cpp
  ${TICKORA_SRC}/platform/Value.cpp
)

# tickora_fuzz_executable(<name> SOURCES ... [LIBS ...])
function(tickora_fuzz_executable name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  target_include_directories(${name} PRIVATE ${TICKORA_SRC})
  target_link_libraries(${name} PRIVATE ${F_LIBS} Threads::Threads)
  set(sanitizers -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
  target_compile_options(${name} PRIVATE -g -O1 -fno-omit-frame-pointer ${sanitizers})
  target_link_options(${name} PRIVATE ${sanitizers})
endfunction()
