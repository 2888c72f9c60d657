# `make install`: the program, its resources and samples, and what the desktop
# needs to hand Tickora its links and files: the desktop entry (with its
# shortcuts), the type of ".zef" library files and the icon, put where
# freedesktop tools look (<prefix>/share/applications, share/mime/packages,
# share/icons), and their databases refreshed, so that `tickora://` links from a
# browser and library files from the file manager reach the program.
#
# The install keeps its own record in <prefix>/share/tickora/installed-files.txt:
# every file it put there and every folder it had to make. `make uninstall`
# (install/Uninstall.cmake) removes exactly those and refreshes the databases
# again, which leaves the prefix as it was before.

include(GNUInstallDirs)

set(TICKORA_INSTALL_DATA_DIR share/tickora)

install(CODE "
  set(TICKORA_INSTALL_RECORD \"${TICKORA_INSTALL_DATA_DIR}/installed-files.txt\")
  set(TICKORA_INSTALL_FOLDERS
      \"${CMAKE_INSTALL_BINDIR}\" \"${TICKORA_INSTALL_DATA_DIR}\" share/applications share/mime/packages
      share/icons/hicolor/scalable/apps)
  set(TICKORA_INSTALL_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
  set(TICKORA_DESKTOP_TEMPLATE \"${TICKORA_DESKTOP_TEMPLATE_GENERATED}\")
  set(TICKORA_DESKTOP_STAGED \"${CMAKE_BINARY_DIR}/install/tickora.desktop\")
")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/install/InstallBegin.cmake)

install(TARGETS tickora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${TICKORA_RESOURCES_DIR}/ DESTINATION ${TICKORA_INSTALL_DATA_DIR} PATTERN desktop EXCLUDE)
install(DIRECTORY ${TICKORA_GENERATED_SOUNDS_DIR}/ DESTINATION ${TICKORA_INSTALL_DATA_DIR}/sounds)
install(FILES ${TICKORA_RESOURCES_DIR}/desktop/tickora-mime.xml DESTINATION share/mime/packages RENAME tickora.xml)
install(FILES ${TICKORA_RESOURCES_DIR}/desktop/tickora.svg DESTINATION share/icons/hicolor/scalable/apps)

install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/install/InstallEnd.cmake)

if(TICKORA_BUILD_TESTS)
  # An install into a scratch folder, asked about through xdg-mime, then uninstalled.
  add_test(NAME tickora_install
           COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/install/InstallTest.sh ${CMAKE_BINARY_DIR} ${CMAKE_CURRENT_LIST_DIR}/install
                   ${CMAKE_SOURCE_DIR})
  set_tests_properties(tickora_install PROPERTIES LABELS app ENVIRONMENT "${TICKORA_TEST_ENV}" TIMEOUT 300
                       SKIP_RETURN_CODE 77)
endif()
