# Run as a script: writes OUT, a C++ source with the identity of this build, which replays
# carry so one is never played by a build that would play it differently:
# - the content digest: SHA-256 over every file of CONTENT_DIR (names and bytes), which is
#   what the program has built in;
# - the build id: the first 16 hex digits of SHA-256 over every source file of SOURCE_DIR
#   and the compiler named in COMPILER.
function(_digest_tree dir patterns out)
  set(_all "")
  foreach(_p ${patterns})
    file(GLOB_RECURSE _f RELATIVE ${dir} ${dir}/${_p})
    list(APPEND _all ${_f})
  endforeach()
  list(REMOVE_DUPLICATES _all)
  list(SORT _all)
  set(_text "")
  foreach(_f ${_all})
    file(SHA256 ${dir}/${_f} _h)
    string(APPEND _text "${_f}\n${_h}\n")
  endforeach()
  string(SHA256 _d "${_text}")
  set(${out} ${_d} PARENT_SCOPE)
endfunction()

_digest_tree(${CONTENT_DIR} "*" _content)
_digest_tree(${SOURCE_DIR} "*.cpp;*.h;CMakeLists.txt" _sources)
string(SHA256 _build "${_sources}\n${COMPILER}")
string(SUBSTRING ${_build} 0 16 _build)
file(WRITE ${OUT}.tmp "// Generated at build time from the sources and content/. Do not edit.\n"
  "#include \"replay/BuildIdentity.h\"\n\n"
  "std::string_view BuildIdentity::contentDigest() { return \"${_content}\"; }\n"
  "std::string_view BuildIdentity::buildId() { return \"${_build}\"; }\n")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
