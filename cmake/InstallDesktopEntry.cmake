# Run by cmake --install: writes the desktop entry with the installed
# program's absolute path in Exec. MBRDESK_DESKTOP_SOURCE, MBRDESK_DESKTOP_DIR
# and MBRDESK_PROGRAM (both relative to the prefix) are set before.
set(program "${CMAKE_INSTALL_PREFIX}/${MBRDESK_PROGRAM}")
# A path with other characters is quoted as the desktop entry format wants:
# inside the quotes ", `, $ and \ are escaped, and the value escapes \ again.
if(program MATCHES "[^A-Za-z0-9_./+-]")
  string(REGEX REPLACE "([\"`$\\])" "\\\\\\1" program "${program}")
  string(REPLACE "\\" "\\\\" program "${program}")
  set(program "\"${program}\"")
endif()
string(REPLACE "%" "%%" program "${program}")
file(READ "${MBRDESK_DESKTOP_SOURCE}" entry)
string(REPLACE "\nExec=mbrdesk\n" "\nExec=${program}\n" entry "${entry}")
set(target "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${MBRDESK_DESKTOP_DIR}/mbrdesk.desktop")
message(STATUS "Installing: ${target}")
get_filename_component(folder "${target}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
file(WRITE "${target}" "${entry}")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${target}")
