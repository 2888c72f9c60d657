# Runs first in `cmake --install`: refuses a prefix the desktop entry could not
# name, and notes which of the folders the install writes into are missing, so
# that the uninstall removes those it made and no others. The record holds paths
# relative to the prefix.

cmake_policy(VERSION 3.25)

set(tickora_root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
include("${CMAKE_CURRENT_LIST_DIR}/PrefixCheck.cmake")
tickora_check_prefix("${tickora_root}")

set(tickora_made_folders)
foreach(folder ${TICKORA_INSTALL_FOLDERS})
  set(folder "${CMAKE_INSTALL_PREFIX}/${folder}")
  # The folder and each parent up to the prefix, which counts too.
  while(TRUE)
    if(NOT EXISTS "$ENV{DESTDIR}${folder}")
      file(RELATIVE_PATH relative "${CMAKE_INSTALL_PREFIX}" "${folder}")
      if(relative STREQUAL "")
        set(relative ".")
      endif()
      list(APPEND tickora_made_folders "${relative}")
    endif()
    if(folder STREQUAL CMAKE_INSTALL_PREFIX OR folder STREQUAL "/")
      break()
    endif()
    get_filename_component(folder "${folder}" DIRECTORY)
  endwhile()
endforeach()

# A reinstall keeps the record of the install before it: the folders that one
# made, and its files that are still there (a newer version may drop some).
set(tickora_record "${tickora_root}/${TICKORA_INSTALL_RECORD}")
set(tickora_earlier_files)
if(EXISTS "${tickora_record}")
  file(STRINGS "${tickora_record}" tickora_old_lines)
  foreach(line IN LISTS tickora_old_lines)
    if(line MATCHES "^folder (.*)$")
      list(APPEND tickora_made_folders "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^file (.*)$" AND EXISTS "${tickora_root}/${CMAKE_MATCH_1}")
      list(APPEND tickora_earlier_files "${CMAKE_MATCH_1}")
    endif()
  endforeach()
endif()
list(REMOVE_DUPLICATES tickora_made_folders)
