# vantrel_add_folders(TOP): every folder below TOP (src, tests) that has a CMakeLists.txt, in
# name order, so adding a module touches only its own folder.
function(vantrel_add_folders top)
  file(GLOB_RECURSE _lists CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${top}/*/CMakeLists.txt)
  list(FILTER _lists EXCLUDE REGEX "/node_modules/")  # the browser tests' npm packages
  list(SORT _lists)
  foreach(_list ${_lists})
    get_filename_component(_dir ${_list} DIRECTORY)
    add_subdirectory(${_dir})
  endforeach()
endfunction()

# vantrel_module(NAME [DEPS ...] [EXCLUDE files...]): the static library of one src/ folder, from
# every .cpp in it but the EXCLUDE ones (a platform's own back-ends, built as targets of their own).
function(vantrel_module name)
  cmake_parse_arguments(M "" "" "DEPS;PRIVATE_DEPS;EXCLUDE" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(_x ${M_EXCLUDE})
    list(REMOVE_ITEM _src ${CMAKE_CURRENT_SOURCE_DIR}/${_x})
  endforeach()
  if(NOT _src)  # headers only (or a module just begun)
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE vantrel_options ${M_DEPS} ${M_PRIVATE_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${_src})
  target_link_libraries(${name} PUBLIC vantrel_options ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS})
endfunction()

# vantrel_test(NAME LABEL label [SOURCES ...] [DEPS ...]): one GoogleTest program whose cases
# CTest runs one by one under the given label (unit, scene, gl, net, slow). Without SOURCES it
# takes every .cpp in the folder.
function(vantrel_test name)
  cmake_parse_arguments(T "" "LABEL" "SOURCES;DEPS" ${ARGN})
  if(NOT T_SOURCES)
    file(GLOB T_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  foreach(_s ${T_SOURCES})  # a test program still being written is left out, not an error
    if(NOT IS_ABSOLUTE ${_s})
      set(_s ${CMAKE_CURRENT_SOURCE_DIR}/${_s})
    endif()
    if(NOT EXISTS ${_s})
      message(STATUS "${name}: ${_s} is missing; the program is left out")
      return()
    endif()
  endforeach()
  if(NOT T_SOURCES)
    return()
  endif()
  if(EMSCRIPTEN)
    _vantrel_web_test(${name} ${T_LABEL} "${T_SOURCES}" "${T_DEPS}")
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE vantrel_options ${T_DEPS} GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  gtest_discover_tests(${name} PROPERTIES LABELS ${T_LABEL} DISCOVERY_TIMEOUT 120)
endfunction()

# The browser build keeps the logic tests (label unit) whose libraries the browser has, and
# runs each program under node as one test labelled web and unit; the others are left out.
function(_vantrel_web_test name label sources deps)
  if(NOT label STREQUAL "unit")
    return()
  endif()
  foreach(_d ${deps})
    if(NOT TARGET ${_d})
      message(STATUS "${name}: ${_d} has no browser build; the program is left out")
      return()
    endif()
  endforeach()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE vantrel_options ${deps} GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  # Real files under node (the tests make temporary folders), the whole run in main().
  target_link_options(${name} PRIVATE ${VANTREL_WEB_LINK_OPTIONS} -sNODERAWFS=1 -sENVIRONMENT=node
                      -sEXIT_RUNTIME=1 -sWASM_ASYNC_COMPILATION=0)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES LABELS "web;unit" TIMEOUT 600)
endfunction()
