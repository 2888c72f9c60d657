# Runs last in `cmake --install`: the desktop entry naming the installed program
# by its full path (links reach it even when the prefix's bin folder is not on
# the PATH), the install's record, and the desktop's databases refreshed.

cmake_policy(VERSION 3.25)

# Quoted only where the path needs it: some launchers (xdg-open through older
# desktop tools among them) take a quoted Exec path for part of the file name.
set(TICKORA_EXEC "${CMAKE_INSTALL_PREFIX}/${TICKORA_INSTALL_BINDIR}/tickora")
if(NOT TICKORA_EXEC MATCHES "^[A-Za-z0-9/._+-]+$")
  set(TICKORA_EXEC "\"${TICKORA_EXEC}\"")
endif()
configure_file("${TICKORA_DESKTOP_TEMPLATE}" "${TICKORA_DESKTOP_STAGED}" @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications" TYPE FILE FILES "${TICKORA_DESKTOP_STAGED}")

set(tickora_files ${tickora_earlier_files})
foreach(installed IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
  file(RELATIVE_PATH relative "${CMAKE_INSTALL_PREFIX}" "${installed}")
  list(APPEND tickora_files "${relative}")
endforeach()
# The record of what was copied replaces the one of what was about to be.
# The record lists itself, so the uninstall removes it with the rest.
list(APPEND tickora_files "${TICKORA_INSTALL_RECORD}")
list(REMOVE_DUPLICATES tickora_files)
tickora_write_install_record("${tickora_record}" tickora_made_folders tickora_files)

# A staged install (DESTDIR) leaves the databases to the target machine's tools.
if("$ENV{DESTDIR}" STREQUAL "")
  include("${CMAKE_CURRENT_LIST_DIR}/DesktopDatabases.cmake")
  tickora_refresh_desktop_databases("${CMAKE_INSTALL_PREFIX}/share")
endif()
message(STATUS "Tickora is installed in ${tickora_root}; `make uninstall PREFIX=${CMAKE_INSTALL_PREFIX}` removes it")
