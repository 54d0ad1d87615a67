# The browser's program and page (included by src/main under Emscripten): vantrel.js, .wasm and
# .data (the UI font) beside index.html in <build>/site, the folder scripts/web.sh serves.
find_file(VANTREL_WEB_FONT DejaVuSans.ttf PATHS /usr/share/fonts/truetype/dejavu NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT VANTREL_WEB_FONT)
  message(FATAL_ERROR "DejaVuSans.ttf not found (package fonts-dejavu-core): run scripts/install-deps.sh")
endif()
set(VANTREL_SITE_DIR ${CMAKE_BINARY_DIR}/site)
add_executable(vantrel_web ${CMAKE_CURRENT_SOURCE_DIR}/WebMain.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/WebReplays.cpp)
target_link_libraries(vantrel_web PRIVATE vantrel_composition)
set_target_properties(vantrel_web PROPERTIES OUTPUT_NAME vantrel RUNTIME_OUTPUT_DIRECTORY ${VANTREL_SITE_DIR} SUFFIX ".js")
target_link_options(vantrel_web PRIVATE ${VANTREL_WEB_LINK_OPTIONS}
  -sENVIRONMENT=web -sFORCE_FILESYSTEM=1
  "-sEXPORTED_FUNCTIONS=_main,_malloc,_free"
  "-sEXPORTED_RUNTIME_METHODS=UTF8ToString,stringToUTF8,lengthBytesUTF8"
  # The font where Font::DefaultPath looks on Linux, so no code differs.
  "SHELL:--preload-file ${VANTREL_WEB_FONT}@/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
set_property(TARGET vantrel_web APPEND PROPERTY LINK_DEPENDS ${VANTREL_WEB_FONT})
configure_file(${PROJECT_SOURCE_DIR}/cmake/web/index.html ${VANTREL_SITE_DIR}/index.html COPYONLY)
