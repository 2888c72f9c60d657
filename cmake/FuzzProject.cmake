# Included by every fuzz project (a folder's `fuzz/CMakeLists.txt`), which
# RunFuzzer.cmake configures with clang and TICKORA_SOURCE_ROOT, or which a
# tree built with clang adds as a folder of its own (TICKORA_FUZZ_IN_TREE,
# see TickoraFuzz.cmake). Everything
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

include(${TICKORA_SOURCE_ROOT}/cmake/FuzzPlatformCore.cmake)

# Every fuzzer is built with these: coverage for libFuzzer and the sanitizers.
# Line tables are all a sanitizer's report needs to name file and line, at a
# fraction of the cost of full debug information. The tree's build chooses the
# optimisation (TICKORA_FUZZ_OPTIMIZATION): -O1 unless told otherwise.
if(NOT TICKORA_FUZZ_OPTIMIZATION)
  set(TICKORA_FUZZ_OPTIMIZATION -O1)
endif()
set(TICKORA_FUZZ_SANITIZERS -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
set(TICKORA_FUZZ_COMPILE_OPTIONS -gline-tables-only ${TICKORA_FUZZ_OPTIMIZATION} -fno-omit-frame-pointer
  ${TICKORA_FUZZ_SANITIZERS})

# The fuzz projects are built together (cmake/RunFuzzer.cmake makes one project
# of them), and several compile the same files of the tree: the platform core,
# the notation readers, the archive layer. Each such file is compiled once, into
# an object library of its own that every fuzzer using it shares. A project
# that runs moc keeps its files to itself.
function(_tickora_fuzz_shared_object source libs out)
  file(RELATIVE_PATH rel ${TICKORA_SRC} ${source})
  string(MAKE_C_IDENTIFIER "tickora_fuzz_obj_${rel}" lib)
  if(NOT TARGET ${lib})
    add_library(${lib} OBJECT ${source})
    target_include_directories(${lib} PRIVATE ${TICKORA_SRC})
    target_compile_options(${lib} PRIVATE ${TICKORA_FUZZ_COMPILE_OPTIONS})
  endif()
  # The includes and definitions of whatever each user links.
  target_link_libraries(${lib} PRIVATE ${libs} Threads::Threads)
  set(${out} ${lib} PARENT_SCOPE)
endfunction()

# What every fuzzer is built and linked with, however its files are compiled.
function(_tickora_fuzz_instrument name libs)
  target_include_directories(${name} PRIVATE ${TICKORA_SRC})
  target_link_libraries(${name} PRIVATE ${libs} Threads::Threads)
  target_compile_options(${name} PRIVATE ${TICKORA_FUZZ_COMPILE_OPTIONS})
  target_link_options(${name} PRIVATE ${TICKORA_FUZZ_SANITIZERS})
endfunction()

# tickora_fuzz_executable(<name> SOURCES ... [LIBS ...])
function(tickora_fuzz_executable name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  if(TICKORA_FUZZ_IN_TREE)
    _tickora_fuzz_in_tree_executable(${name} "${F_SOURCES}" "${F_LIBS}")
    return()
  endif()
  if(TICKORA_FUZZ_UNITY)
    _tickora_fuzz_unity_executable(${name} "${F_SOURCES}" "${F_LIBS}")
    return()
  endif()
  set(own "")
  set(shared "")
  foreach(source IN LISTS F_SOURCES)
    get_filename_component(source ${source} ABSOLUTE)
    file(RELATIVE_PATH from_here ${CMAKE_CURRENT_SOURCE_DIR} ${source})
    if(CMAKE_AUTOMOC OR NOT source MATCHES "\\.cpp$" OR NOT from_here MATCHES "^\\.\\./")
      list(APPEND own ${source})
    else()
      _tickora_fuzz_shared_object(${source} "${F_LIBS}" lib)
      list(APPEND shared $<TARGET_OBJECTS:${lib}>)
    endif()
  endforeach()
  add_executable(${name} ${own} ${shared})
  _tickora_fuzz_instrument(${name} "${F_LIBS}")
endfunction()

# A build that compiles every fuzzer once (TICKORA_FUZZ_UNITY, set by the tree's
# ci preset) compiles each fuzzer's files of the tree as one unit of its own:
# under the sanitizers most of each file's time went on parsing the same
# headers, far more than compiling a shared file once per fuzzer costs. Files
# whose helpers clash with a neighbour's (TICKORA_FUZZ_NO_UNITY_SOURCES, the
# tree's list) and the fuzzers' own files keep units of their own.
function(_tickora_fuzz_unity_executable name sources libs)
  add_executable(${name} ${sources})
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
  foreach(source IN LISTS sources)
    get_filename_component(source ${source} ABSOLUTE)
    file(RELATIVE_PATH from_here ${CMAKE_CURRENT_SOURCE_DIR} ${source})
    if(NOT from_here MATCHES "^\\.\\./" OR source IN_LIST TICKORA_FUZZ_NO_UNITY_SOURCES)
      set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
  _tickora_fuzz_instrument(${name} "${libs}")
endfunction()

# A fuzzer of a tree built with clang (TICKORA_FUZZ_IN_TREE): its own files and
# the tree's files no group of TickoraSanitizedReaders.cmake holds compile in
# the fuzzer's own unit (one unit in a build that compiles it once: apart, each
# spent most of its time parsing the same headers); the rest comes from the
# groups, compiled once for every fuzzer and sanitizer program.
function(_tickora_fuzz_in_tree_executable name sources libs)
  tickora_sanitized_split("${sources}" "${libs}" own objects)
  add_executable(${name} ${own} ${objects})
  if(TICKORA_FUZZ_UNITY)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
    foreach(source IN LISTS own)
      if(source IN_LIST TICKORA_NO_UNITY_SOURCES)
        set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
  endif()
  _tickora_fuzz_instrument(${name} "${libs}")
  add_dependencies(tickora_fuzzers ${name})
endfunction()
