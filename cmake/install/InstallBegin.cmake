# Runs first in `cmake --install`: refuses a prefix the desktop entry could not
# name, notes which of the folders the install writes into are missing, so that
# the uninstall removes those it made and no others, and writes the record of
# every file the install is about to copy before it copies any: an install cut
# short (a full disk, a missing part) leaves a record `make uninstall` reads.
# InstallEnd.cmake then writes the record of what was copied. The record holds
# paths relative to the prefix.

cmake_policy(VERSION 3.25)

# A relative prefix (`cmake --install --prefix <folder>` keeps it as typed)
# names a folder below the one the install runs in. The rules after this one
# and the desktop entry take it as that full path, and it is checked as such.
get_filename_component(CMAKE_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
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

# The files about to be copied: the folders' files but for their "desktop"
# parts, the single files, and the record itself.
set(tickora_files ${tickora_earlier_files})
set(tickora_trees ${TICKORA_INSTALL_TREES})
while(tickora_trees)
  list(POP_FRONT tickora_trees source destination)
  file(GLOB_RECURSE tickora_tree_files LIST_DIRECTORIES false RELATIVE "${source}" "${source}/*")
  foreach(relative IN LISTS tickora_tree_files)
    if(NOT relative MATCHES "(^|/)desktop(/|$)")
      list(APPEND tickora_files "${destination}/${relative}")
    endif()
  endforeach()
endwhile()
list(APPEND tickora_files ${TICKORA_INSTALL_FILES} "${TICKORA_INSTALL_RECORD}")
list(REMOVE_DUPLICATES tickora_files)
include("${CMAKE_CURRENT_LIST_DIR}/InstallRecord.cmake")
tickora_write_install_record("${tickora_record}" tickora_made_folders tickora_files)
