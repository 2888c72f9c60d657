# The install's record: one line per folder the install made ("folder <path>")
# and per file it put there ("file <path>"), relative to the prefix; what
# `make uninstall` reads.

cmake_policy(VERSION 3.25)

function(tickora_write_install_record record folders files)
  set(lines "")
  foreach(folder IN LISTS ${folders})
    string(APPEND lines "folder ${folder}\n")
  endforeach()
  foreach(installed IN LISTS ${files})
    string(APPEND lines "file ${installed}\n")
  endforeach()
  file(WRITE "${record}" "${lines}")
endfunction()
