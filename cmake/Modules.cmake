# A static library built from every source in its folders, so adding a file
# never means editing a list. A CORE library holds no window code: the build
# also refuses a Qt Widgets header in it.
function(add_folder_library name)
  cmake_parse_arguments(ARG "CORE" "" "FOLDERS;LINKS" ${ARGN})
  set(sources "")
  foreach(folder ${ARG_FOLDERS})
    file(GLOB found CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources MATCHES "\\.cpp")
    # A folder still without code links through to what it will need.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_LINKS})
    record_folder_reach(${name} "${ARG_FOLDERS}" "${ARG_LINKS}")
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  record_folder_reach(${name} "${ARG_FOLDERS}" "${ARG_LINKS}")
  check_folder_includes(${name} "${sources}" ${ARG_CORE})
endfunction()

# The folders whose headers a library may include: its own and those of the
# folder libraries it links, directly or through them.
function(record_folder_reach name folders links)
  set(reach "")
  foreach(folder ${folders})
    file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/${folder})
    list(APPEND reach ${path})
  endforeach()
  foreach(link ${links})
    get_property(linked GLOBAL PROPERTY FOLDER_REACH_${link})
    list(APPEND reach ${linked})
  endforeach()
  list(REMOVE_DUPLICATES reach)
  set_property(GLOBAL PROPERTY FOLDER_REACH_${name} ${reach})
endfunction()

# The build stops when a source includes a header beyond its library's reach:
# a lower layer reaching up.
function(check_folder_includes name sources core)
  get_property(allowed GLOBAL PROPERTY FOLDER_REACH_${name})
  set(widget_headers "")
  if(core)
    widget_header_folder(widget_headers)
  endif()
  set(list ${CMAKE_CURRENT_BINARY_DIR}/${name}_includes.cmake)
  file(CONFIGURE OUTPUT ${list}
    CONTENT "set(LIBRARY ${name})\nset(ALLOWED \"${allowed}\")\nset(SOURCES \"${sources}\")\nset(WIDGET_HEADERS \"${widget_headers}\")\n")
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${name}_includes.checked)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DLIST=${list} -P ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${sources} ${list} ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake
    COMMENT "Checking that ${name} includes only what it links")
  add_custom_target(${name}_includes DEPENDS ${stamp})
  add_dependencies(${name} ${name}_includes)
endfunction()

# The folder of Qt Widgets' headers (<QWidget>, <QtWidgets/...>).
function(widget_header_folder result)
  find_package(Qt6 REQUIRED COMPONENTS Widgets)
  get_target_property(folders Qt6::Widgets INTERFACE_INCLUDE_DIRECTORIES)
  list(FILTER folders INCLUDE REGEX "/QtWidgets$")
  set(${result} ${folders} PARENT_SCOPE)
endfunction()

# One test executable per folder of tests; each runs in its own temporary
# HOME and XDG folders with Qt's offscreen platform.
function(add_folder_test name folder)
  cmake_parse_arguments(ARG "" "" "LINKS;LABELS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
  if(NOT sources MATCHES "\\.cpp")
    return()
  endif()
  add_executable(${name} ${sources})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} platform_testing GTest::gtest GTest::gmock)
  add_test(NAME ${name} COMMAND ${PROJECT_SOURCE_DIR}/tests/isolated $<TARGET_FILE:${name}>)
  set_tests_properties(${name} PROPERTIES TIMEOUT 600 ENVIRONMENT
    "BIN_DIR=${CMAKE_BINARY_DIR}/bin;SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  if(ARG_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
  endif()
endfunction()
