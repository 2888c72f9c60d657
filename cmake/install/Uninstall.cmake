# `make uninstall`: cmake -DTICKORA_PREFIX=<prefix> -P Uninstall.cmake. Removes
# the files the install recorded in <prefix>/share/tickora/installed-files.txt,
# refreshes the desktop's databases without them, and removes the folders the
# install made once they are empty; anything else in the prefix stays.

cmake_policy(VERSION 3.25)

# The Makefile hands the prefix over in the environment, as data.
if(NOT DEFINED TICKORA_PREFIX)
  set(TICKORA_PREFIX "$ENV{TICKORA_INSTALL_PREFIX}")
endif()
if(TICKORA_PREFIX STREQUAL "")
  message(FATAL_ERROR "Say which prefix to uninstall from: -DTICKORA_PREFIX=<folder>")
endif()
# No install was made under a prefix the install refuses; and the globs below
# would take such a name for a pattern. The check reads the full path: a
# relative prefix is harmless as typed, while the folders above it may not be
# (one named "c[12]" makes a glob match its sibling "c1").
get_filename_component(prefix "${TICKORA_PREFIX}" ABSOLUTE)
include("${CMAKE_CURRENT_LIST_DIR}/PrefixCheck.cmake")
tickora_check_prefix("${prefix}")
set(record "${prefix}/share/tickora/installed-files.txt")
if(NOT EXISTS "${record}")
  message(FATAL_ERROR "Tickora is not installed in ${prefix} (no ${record})")
endif()

file(STRINGS "${record}" lines)
set(files)
set(folders)
foreach(line IN LISTS lines)
  if(line MATCHES "^file (.+)$")
    list(APPEND files "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^folder (.+)$")
    list(APPEND folders "${CMAKE_MATCH_1}")
  endif()
endforeach()

# Every path stays inside the prefix, whatever the record says.
function(tickora_inside_prefix relative result)
  get_filename_component(absolute "${prefix}/${relative}" ABSOLUTE)
  file(RELATIVE_PATH back "${prefix}" "${absolute}")
  if(IS_ABSOLUTE "${relative}" OR back MATCHES "^\\.\\.(/|$)")
    set(${result} "" PARENT_SCOPE)
  else()
    set(${result} "${absolute}" PARENT_SCOPE)
  endif()
endfunction()

set(removed_folders)
foreach(relative IN LISTS files)
  tickora_inside_prefix("${relative}" path)
  if(NOT path)
    message(WARNING "Left alone, outside ${prefix}: ${relative}")
    continue()
  endif()
  if(EXISTS "${path}" OR IS_SYMLINK "${path}")
    file(REMOVE "${path}")
  endif()
  get_filename_component(parent "${path}" DIRECTORY)
  list(APPEND removed_folders "${parent}")
endforeach()

include("${CMAKE_CURRENT_LIST_DIR}/DesktopDatabases.cmake")
tickora_refresh_desktop_databases("${prefix}/share")

# The folders the install made, and those below them (the resources' own), go
# once empty, the deepest first.
set(made)
foreach(relative IN LISTS folders)
  tickora_inside_prefix("${relative}" path)
  if(path)
    list(APPEND made "${path}")
  endif()
endforeach()
set(candidates ${made})
foreach(folder IN LISTS removed_folders)
  while(NOT folder STREQUAL prefix AND NOT folder STREQUAL "/")
    list(APPEND candidates "${folder}")
    get_filename_component(folder "${folder}" DIRECTORY)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES candidates)
# Deepest first: longer paths sort after their parents, so reverse the sorted list.
list(SORT candidates)
list(REVERSE candidates)
foreach(folder IN LISTS candidates)
  set(ours FALSE)
  foreach(root IN LISTS made)
    string(FIND "${folder}/" "${root}/" at)
    if(at EQUAL 0)
      set(ours TRUE)
    endif()
  endforeach()
  if(NOT ours OR NOT IS_DIRECTORY "${folder}" OR IS_SYMLINK "${folder}")
    continue()
  endif()
  # rmdir removes a folder only when it is empty: whatever else is in it stays.
  execute_process(COMMAND rmdir -- "${folder}" OUTPUT_QUIET ERROR_QUIET)
endforeach()
message(STATUS "Tickora is uninstalled from ${prefix}")
