# The browser build (Emscripten, `web` preset): what the desktop build takes from the system
# is made here, before any folder asks for it.
# - Header-only libraries (GLM, nlohmann/json, CLI11, stb) come from the build machine's Debian
#   packages through a folder of links that holds only them: the system's include folder
#   itself would put glibc's headers before the browser's C library.
# - SDL2 is compiled from Debian's own source package, which scripts/web.sh unpacks into
#   VANTREL_SDL2_SOURCE, from the file list in cmake/web/sdl2-sources.txt; zlib the same way
#   (VANTREL_ZLIB_SOURCE, cmake/web/zlib-sources.txt): the browser compiler's own copies of
#   both are download recipes that fail offline.
# - GoogleTest is compiled from Debian's source copy (/usr/src/googletest by default).
# - find_package and pkg_check_modules for these are answered by the targets made here; any
#   other package is looked up as usual, and a test program needing one that the browser has
#   not is left out (see vantrel_test).

set(VANTREL_SDL2_SOURCE "" CACHE PATH "Debian's SDL2 source, unpacked (scripts/web.sh sets it)")
set(VANTREL_ZLIB_SOURCE "" CACHE PATH "Debian's zlib source, unpacked (scripts/web.sh sets it)")
set(VANTREL_GTEST_SOURCE "/usr/src/googletest" CACHE PATH "GoogleTest sources (Debian's googletest package)")

set(_host_include ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${_host_include})
foreach(_lib glm nlohmann CLI stb)
  find_path(_vantrel_${_lib}_parent ${_lib} PATHS /usr/include /usr/local/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT _vantrel_${_lib}_parent)
    message(FATAL_ERROR "The headers '${_lib}' are missing: run scripts/install-deps.sh")
  endif()
  if(NOT EXISTS ${_host_include}/${_lib})
    file(CREATE_LINK ${_vantrel_${_lib}_parent}/${_lib} ${_host_include}/${_lib} SYMBOLIC)
  endif()
endforeach()

function(_vantrel_header_target name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} SYSTEM INTERFACE ${_host_include} ${ARGN})
endfunction()
_vantrel_header_target(glm::glm)
target_compile_definitions(glm::glm INTERFACE GLM_FORCE_PURE)  # no SIMD intrinsics in wasm
_vantrel_header_target(nlohmann_json::nlohmann_json)
_vantrel_header_target(CLI11::CLI11)
_vantrel_header_target(PkgConfig::STB ${_host_include}/stb)
add_library(vantrel_web_stb STATIC ${PROJECT_SOURCE_DIR}/cmake/web/stb.c)
target_include_directories(vantrel_web_stb SYSTEM PRIVATE ${_host_include}/stb)
target_compile_options(vantrel_web_stb PRIVATE -w)
set_property(TARGET PkgConfig::STB APPEND PROPERTY INTERFACE_LINK_LIBRARIES vantrel_web_stb)
add_library(PkgConfig::GLESV2 INTERFACE IMPORTED GLOBAL)  # WebGL 1 through the browser's GL library

# SDL2 from source.
if(NOT EXISTS ${VANTREL_SDL2_SOURCE}/include/SDL.h)
  message(FATAL_ERROR "VANTREL_SDL2_SOURCE must name Debian's unpacked SDL2 source (scripts/web.sh does this)")
endif()
file(STRINGS ${PROJECT_SOURCE_DIR}/cmake/web/sdl2-sources.txt _sdl_globs REGEX "^[^#]")
set(_sdl_sources "")
foreach(_glob ${_sdl_globs})
  file(GLOB _found ${VANTREL_SDL2_SOURCE}/${_glob})
  list(APPEND _sdl_sources ${_found})
endforeach()
add_library(vantrel_sdl2 STATIC ${_sdl_sources})
target_include_directories(vantrel_sdl2 SYSTEM PUBLIC ${VANTREL_SDL2_SOURCE}/include)
target_compile_options(vantrel_sdl2 PRIVATE -w -O2)
target_compile_definitions(vantrel_sdl2 PRIVATE NDEBUG)
# The code includes <SDL2/SDL.h> as on Debian: a folder SDL2/ that is SDL's include folder.
set(_sdl_include ${CMAKE_BINARY_DIR}/sdl2-include)
file(MAKE_DIRECTORY ${_sdl_include})
if(NOT EXISTS ${_sdl_include}/SDL2)
  file(CREATE_LINK ${VANTREL_SDL2_SOURCE}/include ${_sdl_include}/SDL2 SYMBOLIC)
endif()
target_include_directories(vantrel_sdl2 SYSTEM PUBLIC ${_sdl_include})
add_library(SDL2::SDL2 ALIAS vantrel_sdl2)

# zlib from source.
if(NOT EXISTS ${VANTREL_ZLIB_SOURCE}/zlib.h)
  message(FATAL_ERROR "VANTREL_ZLIB_SOURCE must name Debian's unpacked zlib source (scripts/web.sh does this)")
endif()
file(STRINGS ${PROJECT_SOURCE_DIR}/cmake/web/zlib-sources.txt _zlib_files REGEX "^[^#]")
list(TRANSFORM _zlib_files PREPEND ${VANTREL_ZLIB_SOURCE}/)
add_library(vantrel_zlib STATIC ${_zlib_files})
target_include_directories(vantrel_zlib SYSTEM PUBLIC ${VANTREL_ZLIB_SOURCE})
target_compile_options(vantrel_zlib PRIVATE -w -O2)
target_compile_definitions(vantrel_zlib PRIVATE NDEBUG HAVE_UNISTD_H HAVE_STDARG_H)
add_library(ZLIB::ZLIB ALIAS vantrel_zlib)

# GoogleTest for the logic tests that run under node.
if(VANTREL_TESTS)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${VANTREL_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  foreach(_t gtest_main gmock)
    if(NOT TARGET GTest::${_t})
      add_library(GTest::${_t} ALIAS ${_t})
    endif()
  endforeach()
endif()

# The UI font is the system's, as on desktop; the page carries it (cmake/WebPage.cmake).
find_file(VANTREL_DEJAVU_SANS DejaVuSans.ttf PATHS /usr/share/fonts/truetype/dejavu NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)

set(_vantrel_web_packages glm nlohmann_json CLI11 SDL2 ZLIB GTest)
# Desktop back-ends' libraries, and threads (the page runs on one: a program that needs a
# thread of its own is left out of the browser build).
set(_vantrel_web_missing SQLite3 CURL Threads)
macro(find_package _name)
  if("${_name}" IN_LIST _vantrel_web_packages)
    set(${_name}_FOUND TRUE)
  elseif("${_name}" IN_LIST _vantrel_web_missing)
    set(${_name}_FOUND FALSE)
  elseif("${_name}" STREQUAL "PkgConfig")
    set(PKG_CONFIG_FOUND TRUE)
  else()
    _find_package(${ARGV})
  endif()
endmacro()
# Only the modules made above exist; any other leaves its target missing.
macro(pkg_check_modules _prefix)
  set(${_prefix}_FOUND FALSE)
  if(TARGET PkgConfig::${_prefix})
    set(${_prefix}_FOUND TRUE)
  endif()
endmacro()

# Coroutines resume each other through tail calls (Chromium and node 20 have them). This
# compiler's coroutines are still the experimental ones (platform/core/Coroutine.h picks them);
# its note that they will move is not about our code.
target_compile_options(vantrel_options INTERFACE -mtail-call -Wno-deprecated-experimental-coroutine)
target_link_options(vantrel_options INTERFACE -mtail-call)

# Link options of every browser program.
set(VANTREL_WEB_LINK_OPTIONS -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB)
