cmake_minimum_required(VERSION 3.25)
# Fails when a source includes a header of a library it does not link:
# a lower layer reaching up; or, in a library without window code (WIDGET_HEADERS
# set to Qt Widgets' header folder), a widget header. Run by the build with LIST
# naming a file that sets LIBRARY, ALLOWED (folder paths), SOURCES and
# WIDGET_HEADERS.
include(${LIST})
foreach(source ${SOURCES})
  if(WIDGET_HEADERS)
    file(STRINGS ${source} qt_includes REGEX "^#include <Q")
    foreach(line ${qt_includes})
      string(REGEX REPLACE "^#include <(QtWidgets/)?([^>]*)>.*" "\\2" header "${line}")
      if(line MATCHES "^#include <QtWidgets/" OR EXISTS "${WIDGET_HEADERS}/${header}")
        message(FATAL_ERROR "${source}: ${LIBRARY} holds no window code; it may not include "
                            "the widget header <${header}>")
      endif()
    endforeach()
  endif()
  file(STRINGS ${source} includes REGEX "^#include \"(platform|locker|cutter)/")
  foreach(line ${includes})
    string(REGEX REPLACE "^#include \"([^\"]*)/[^/\"]*\".*" "\\1" folder "${line}")
    if(NOT folder IN_LIST ALLOWED)
      message(FATAL_ERROR "${source}: ${LIBRARY} may not include ${folder}/ "
                          "(it reaches only ${ALLOWED})")
    endif()
  endforeach()
endforeach()
