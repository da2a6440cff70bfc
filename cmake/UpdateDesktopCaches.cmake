# Run by `cmake --install` after the entries and icons are in place: desktops
# find "Open With" programs through the applications folder's mime cache and
# icons through the theme's icon cache. A staged install (DESTDIR) leaves this
# to the package's own hooks; a machine without the tools goes without.
# Variables: APPLICATIONS, ICONS (absolute folders).
if(NOT "$ENV{DESTDIR}" STREQUAL "")
  return()
endif()
find_program(UPDATE_DESKTOP_DATABASE update-desktop-database)
if(UPDATE_DESKTOP_DATABASE)
  execute_process(COMMAND ${UPDATE_DESKTOP_DATABASE} -q "${APPLICATIONS}")
endif()
find_program(GTK_UPDATE_ICON_CACHE gtk-update-icon-cache)
if(GTK_UPDATE_ICON_CACHE)
  # A prefix's hicolor folder usually has no index.theme of its own.
  execute_process(COMMAND ${GTK_UPDATE_ICON_CACHE} -q -f -t "${ICONS}")
endif()
