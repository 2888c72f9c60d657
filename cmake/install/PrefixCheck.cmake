# The folders `make install` and `make uninstall` may work in. The desktop entry
# names the installed program by its full path, and the install's own scripts
# keep paths in lists and look for files by pattern, so a prefix is refused when
# it holds what none of them can carry as plain text: quotes, backslashes,
# backticks, dollar and percent signs (the entry's Exec field), semicolons
# (CMake's list separator), glob brackets and wildcards, and control characters
# such as tabs and line breaks.
#
# As a script (`cmake -P PrefixCheck.cmake`), it checks $ENV{TICKORA_INSTALL_PREFIX},
# which the Makefile hands over as data, never through a shell command line.
# Callers check the full path, never a relative prefix as typed: the folders
# above a relative prefix are as much part of what the scripts handle.

cmake_policy(VERSION 3.25)

function(tickora_check_prefix prefix)
  set(refused FALSE)
  if(prefix MATCHES "[\"\\\\`$%;*?]" OR prefix MATCHES "\\[" OR prefix MATCHES "\\]")
    set(refused TRUE)
  endif()
  foreach(code RANGE 1 31)
    string(ASCII ${code} control)
    string(FIND "${prefix}" "${control}" at)
    if(NOT at EQUAL -1)
      set(refused TRUE)
    endif()
  endforeach()
  string(ASCII 127 delete)
  string(FIND "${prefix}" "${delete}" at)
  if(NOT at EQUAL -1)
    set(refused TRUE)
  endif()
  if(refused)
    message(FATAL_ERROR "Tickora cannot be installed under a folder whose name holds a quote, backslash, "
                        "backtick, dollar or percent sign, semicolon, bracket, wildcard or control "
                        "character: ${prefix}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if("$ENV{TICKORA_INSTALL_PREFIX}" STREQUAL "")
    message(FATAL_ERROR "Say where to install: PREFIX=<folder>")
  endif()
  # A relative prefix is checked as the full path it names.
  get_filename_component(tickora_prefix "$ENV{TICKORA_INSTALL_PREFIX}" ABSOLUTE)
  tickora_check_prefix("${tickora_prefix}")
endif()
