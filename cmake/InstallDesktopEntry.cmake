# Run by `cmake --install`: writes the desktop entry ENTRY with its Exec and
# TryExec naming the installed program by its absolute path, so the menus start
# this copy whether or not PREFIX/bin is on the session's PATH.
# Variables: ENTRY (the source entry), PROGRAM, BINDIR (absolute), DESTINATION.
file(READ "${ENTRY}" text)
# A path in an Exec line is quoted, with ", `, $ and \ escaped inside the quotes
# and every backslash doubled once more as the entry's string value.
set(path "${BINDIR}/${PROGRAM}")
string(REPLACE "\\" "\\\\\\\\" quoted "${path}")
string(REPLACE "\"" "\\\\\"" quoted "${quoted}")
string(REPLACE "`" "\\\\`" quoted "${quoted}")
string(REPLACE "$" "\\\\$" quoted "${quoted}")
string(REGEX REPLACE "\nExec=${PROGRAM}" "\nTryExec=${path}\nExec=\"${quoted}\"" text "${text}")
file(MAKE_DIRECTORY "$ENV{DESTDIR}${DESTINATION}")
file(WRITE "$ENV{DESTDIR}${DESTINATION}/${PROGRAM}.desktop" "${text}")
message(STATUS "Installing: $ENV{DESTDIR}${DESTINATION}/${PROGRAM}.desktop")
