# Run at install time: writes the desktop entry with the installed program's absolute path in Exec
# and TryExec, since the menu is started with the session's PATH, which holds neither a prefix's
# games/ (~/.local/games is on none) nor, often, its bin/. TryExec hides the entry once the
# program has gone (uninstalled, or the install moved).
# In: entry_template (the entry without Exec and TryExec), entry_name, program (the path below the
# prefix).
if(NOT IS_ABSOLUTE "${CMAKE_INSTALL_PREFIX}")
  get_filename_component(CMAKE_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
endif()
set(path "${CMAKE_INSTALL_PREFIX}/${program}")

# A desktop entry is lines of UTF-8: a control character in the path cannot be written in one.
foreach(code RANGE 1 31)
  string(ASCII ${code} control)
  string(FIND "${path}" "${control}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the install prefix \"${CMAKE_INSTALL_PREFIX}\" holds a control character, "
      "which a desktop entry cannot name; install into another prefix")
  endif()
endforeach()

# Exec is parsed as a command line: an argument with a space or one of the reserved characters is
# double-quoted, and inside the quotes ", `, $ and \ take a backslash. The value is a string too,
# whose own escapes are undone first, so each backslash is then doubled; a literal % is %%.
set(exec "${path}")
if(exec MATCHES "[] \t\"'\\><~|&;$*?#()`[]")
  string(REGEX REPLACE "([\"`$\\])" "\\\\\\1" exec "${exec}")
  set(exec "\"${exec}\"")
endif()
string(REPLACE "\\" "\\\\" exec "${exec}")
string(REPLACE "%" "%%" exec "${exec}")
# TryExec is a plain string: only its backslashes are escaped.
string(REPLACE "\\" "\\\\" try_exec "${path}")

file(READ "${entry_template}" entry)
string(REGEX REPLACE "\n(Exec|TryExec)=[^\n]*" "" entry "${entry}")
string(REPLACE "[Desktop Entry]\n" "[Desktop Entry]\nTryExec=${try_exec}\nExec=${exec}\n" entry "${entry}")

set(dir "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share/applications")
file(MAKE_DIRECTORY "${dir}")
message(STATUS "Installing: ${dir}/${entry_name}")
file(WRITE "${dir}/${entry_name}" "${entry}")
file(CHMOD "${dir}/${entry_name}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${CMAKE_INSTALL_PREFIX}/share/applications/${entry_name}")
