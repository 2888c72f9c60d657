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

# What the install copies, named once: the rules below copy it, and the
# install's first step records it before anything is copied, so that an install
# that fails half way can still be uninstalled. The folders are copied whole
# but for their "desktop" parts (the desktop entry's sources).
set(tickora_install_trees
    "${TICKORA_RESOURCES_DIR}" "${TICKORA_INSTALL_DATA_DIR}"
    "${TICKORA_GENERATED_SOUNDS_DIR}" "${TICKORA_INSTALL_DATA_DIR}/sounds")
# The video-site player's browser engine, the PDF pages and camera dialogs, the
# OpenGL video view and the song tag reader are modules the program loads on
# first use, from <prefix>/<libdir>/tickora beside the program's own prefix.
set(TICKORA_INSTALL_MODULE_DIR ${CMAKE_INSTALL_LIBDIR}/tickora)
set(tickora_install_files
    "${CMAKE_INSTALL_BINDIR}/tickora" "${TICKORA_INSTALL_MODULE_DIR}/libtickora_webvideo_engine.so"
    "${TICKORA_INSTALL_MODULE_DIR}/libtickora_media_widgets.so"
    "${TICKORA_INSTALL_MODULE_DIR}/libtickora_gl_video.so"
    "${TICKORA_INSTALL_MODULE_DIR}/libtickora_song_tags.so"
    share/applications/tickora.desktop share/mime/packages/tickora.xml
    share/icons/hicolor/scalable/apps/tickora.svg)

# Everything the install copies, built: the program, the desktop entry's
# template and the samples. `make install` builds this target.
add_custom_target(tickora_installable)
add_dependencies(tickora_installable tickora tickora_webvideo_engine tickora_media_widgets tickora_gl_video
  tickora_song_tags tickora_desktop_entry_template tickora_sounds_generated)

install(CODE "
  set(TICKORA_INSTALL_TREES \"${tickora_install_trees}\")
  set(TICKORA_INSTALL_FILES \"${tickora_install_files}\")
  set(TICKORA_INSTALL_RECORD \"${TICKORA_INSTALL_DATA_DIR}/installed-files.txt\")
  set(TICKORA_INSTALL_FOLDERS
      \"${CMAKE_INSTALL_BINDIR}\" \"${TICKORA_INSTALL_MODULE_DIR}\" \"${TICKORA_INSTALL_DATA_DIR}\" share/applications share/mime/packages
      share/icons/hicolor/scalable/apps)
  set(TICKORA_INSTALL_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
  set(TICKORA_DESKTOP_TEMPLATE \"${TICKORA_DESKTOP_TEMPLATE_GENERATED}\")
  set(TICKORA_DESKTOP_STAGED \"${CMAKE_BINARY_DIR}/install/tickora.desktop\")
")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/install/InstallBegin.cmake)

install(TARGETS tickora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS tickora_webvideo_engine tickora_media_widgets tickora_gl_video tickora_song_tags
  LIBRARY DESTINATION ${TICKORA_INSTALL_MODULE_DIR})
while(tickora_install_trees)
  list(POP_FRONT tickora_install_trees source destination)
  install(DIRECTORY ${source}/ DESTINATION ${destination} PATTERN desktop EXCLUDE)
endwhile()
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
  # `make install` and `make uninstall` from a build folder of their own: a
  # whole build, so it runs only where TICKORA_INSTALL_FRESH_TEST=1.
  add_test(NAME tickora_install_fresh COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/install/InstallFreshTest.sh ${CMAKE_SOURCE_DIR})
  set_tests_properties(tickora_install_fresh PROPERTIES LABELS "app;install" ENVIRONMENT "${TICKORA_TEST_ENV}" TIMEOUT 3600
                       SKIP_RETURN_CODE 77 RUN_SERIAL TRUE)
endif()
