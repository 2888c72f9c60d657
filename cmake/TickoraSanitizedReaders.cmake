# The readers of outside input that the fuzzers and the sanitizer test programs
# run, compiled once for all of them when the tree itself is built with clang
# and libFuzzer is there (TICKORA_FUZZ_IN_TREE, see TickoraFuzz.cmake).
#
# Several fuzzers and sanitizer programs compiled the same readers again, each
# in a unit of its own: the song and rhythm-pattern fuzzers all of the notation library, every
# fuzzer the platform core, two fuzzers and two sanitizer programs the archive
# layer. Here the files that more than one of them use form groups, the files a
# user takes together, and each group is one object library: compiled once
# (one unit in a build that compiles it once), under the address and
# undefined-behaviour sanitizers and with libFuzzer's coverage, and linked by
# every fuzzer and sanitizer program that uses any of its files. A program
# without libFuzzer still links the coverage hooks: the sanitizer runtime
# answers them with empty defaults. The groups are built at the fuzzers'
# optimisation (TICKORA_FUZZ_OPTIMIZATION), where the fuzzers spend their
# inputs; a sanitizer program's own files and tests keep its own
# (TICKORA_SANITIZER_OPTIMIZATION).
#
# A group is linked whole, so every file in it must link in each of its users:
# a file joins a group only if the group's users can link what it calls.

set(_tickora_sanitized_src ${CMAKE_SOURCE_DIR}/src)
set(TICKORA_SANITIZED_GROUPS platform_core platform_links notation archive song_json library_file)

# The platform core's plain value files that nearly every reader uses, but
# for the link reader, which is a group of its own: its sanitizer program
# links the platform library beside it, whose unit holding the rest of the
# core would clash with a copy here.
include(FuzzPlatformCore)
set(TICKORA_SANITIZED_platform_links ${_tickora_sanitized_src}/platform/URLComponents.cpp)
set(TICKORA_SANITIZED_platform_core ${TICKORA_FUZZ_PLATFORM_CORE})
list(REMOVE_ITEM TICKORA_SANITIZED_platform_core ${TICKORA_SANITIZED_platform_links})
file(GLOB TICKORA_SANITIZED_notation CONFIGURE_DEPENDS ${_tickora_sanitized_src}/notation/*.cpp)
set(TICKORA_SANITIZED_archive AtomicFile BinaryPlistObjects BinaryPlistWriter KeyedArchiveDecoder
  KeyedArchiveReader KeyedArchiver KeyedUnarchiver PlistConvert PlistGuard PropertyList XmlPropertyListReader)
list(TRANSFORM TICKORA_SANITIZED_archive REPLACE "(.+)" "${_tickora_sanitized_src}/platform/data/\\1.cpp")
set(TICKORA_SANITIZED_song_json
  ${_tickora_sanitized_src}/songs/model/TranscribedSongJSON.cpp
  ${_tickora_sanitized_src}/songs/model/Marker.cpp
  ${_tickora_sanitized_src}/platform/net/JsonDecoder.cpp
  ${_tickora_sanitized_src}/platform/net/JsonEncoder.cpp)
set(TICKORA_SANITIZED_library_file LibraryArchiveReader LibraryRecordList TKImportExportDataType)
list(TRANSFORM TICKORA_SANITIZED_library_file REPLACE "(.+)" "${_tickora_sanitized_src}/exchange/files/\\1.cpp")

set(TICKORA_SANITIZED_COMPILE_OPTIONS -fsanitize=address,undefined -fsanitize=fuzzer-no-link
  -fno-sanitize-recover=undefined -fno-omit-frame-pointer -gline-tables-only)

# The group a file belongs to, or "" when no group holds it.
function(_tickora_sanitized_group_of source out)
  foreach(group IN LISTS TICKORA_SANITIZED_GROUPS)
    if(source IN_LIST TICKORA_SANITIZED_${group})
      set(${out} ${group} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

# tickora_sanitized_split(<sources> <libs> <own out> <objects out>)
# Splits a user's sources into the files it compiles itself and the objects of
# the groups that hold the rest, making each group on its first use. A group
# takes the include directories and definitions of what each user links,
# Qt's aside: the readers are Qt-free, and Qt's options would only slow them.
function(tickora_sanitized_split sources libs own_out objects_out)
  set(own "")
  set(objects "")
  list(FILTER libs EXCLUDE REGEX "^Qt6::")
  foreach(source IN LISTS sources)
    get_filename_component(source ${source} ABSOLUTE)
    _tickora_sanitized_group_of(${source} group)
    if(NOT group)
      list(APPEND own ${source})
      continue()
    endif()
    set(lib tickora_san_${group})
    if(NOT TARGET ${lib})
      add_library(${lib} OBJECT ${TICKORA_SANITIZED_${group}})
      target_include_directories(${lib} PRIVATE ${_tickora_sanitized_src})
      target_compile_options(${lib} PRIVATE ${TICKORA_SANITIZED_COMPILE_OPTIONS} ${TICKORA_FUZZ_OPTIMIZATION})
      set_target_properties(${lib} PROPERTIES AUTOMOC OFF)
      if(TICKORA_FUZZ_UNITY OR TICKORA_SANITIZER_UNITY)
        set_target_properties(${lib} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
      endif()
    endif()
    target_link_libraries(${lib} PRIVATE ${libs})
    list(APPEND objects $<TARGET_OBJECTS:${lib}>)
  endforeach()
  list(REMOVE_DUPLICATES objects)
  set(${own_out} ${own} PARENT_SCOPE)
  set(${objects_out} ${objects} PARENT_SCOPE)
endfunction()
