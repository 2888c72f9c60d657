# The desktop's databases of one share folder, refreshed after an install or an
# uninstall: which program opens which link and file type (mimeinfo.cache, from
# the desktop entries) and the file types themselves (the shared MIME database,
# from share/mime/packages). A database whose sources are all gone is removed,
# since it is nothing but what those sources made.

cmake_policy(VERSION 3.25)

function(tickora_refresh_desktop_databases share)
  set(applications "${share}/applications")
  if(IS_DIRECTORY "${applications}")
    file(GLOB entries "${applications}/*.desktop")
    find_program(TICKORA_UPDATE_DESKTOP_DATABASE update-desktop-database)
    if(NOT entries)
      file(REMOVE "${applications}/mimeinfo.cache")
    elseif(TICKORA_UPDATE_DESKTOP_DATABASE)
      execute_process(COMMAND "${TICKORA_UPDATE_DESKTOP_DATABASE}" -q "${applications}")
    else()
      message(WARNING "update-desktop-database not found: tickora:// links may not reach Tickora "
                      "until the desktop's database is refreshed")
    endif()
  endif()

  set(mime "${share}/mime")
  if(IS_DIRECTORY "${mime}")
    file(GLOB packages "${mime}/packages/*.xml")
    find_program(TICKORA_UPDATE_MIME_DATABASE update-mime-database)
    if(NOT packages)
      file(GLOB derived LIST_DIRECTORIES true "${mime}/*")
      list(REMOVE_ITEM derived "${mime}/packages")
      if(derived)
        file(REMOVE_RECURSE ${derived})
      endif()
    elseif(TICKORA_UPDATE_MIME_DATABASE)
      execute_process(COMMAND "${TICKORA_UPDATE_MIME_DATABASE}" "${mime}")
    else()
      message(WARNING "update-mime-database not found: .zef files may not open with Tickora "
                      "until the desktop's database is refreshed")
    endif()
  endif()
endfunction()
