cmake_minimum_required(VERSION 3.25)
# Fails when a source includes a header of a library it does not link:
# a lower layer reaching up. Run by the build with LIST naming a file that sets
# LIBRARY, ALLOWED (folder paths) and SOURCES.
include(${LIST})
foreach(source ${SOURCES})
  file(STRINGS ${source} includes REGEX "^#include \"(platform|locker|cutter)/")
  foreach(line ${includes})
    string(REGEX REPLACE "^#include \"([^\"]*)/[^/\"]*\".*" "\\1" folder "${line}")
    if(NOT folder IN_LIST ALLOWED)
      message(FATAL_ERROR "${source}: ${LIBRARY} may not include ${folder}/ "
                          "(it reaches only ${ALLOWED})")
    endif()
  endforeach()
endforeach()
