# The geometry benchmarks: Triangulate/<n> (ear clipping of the captured territories in
# bench/data; bench/triangulation.sh runs it beside mapbox earcut) and ReturnHome (a capture
# and three cuts, Clipper as the peer). vantrel_outline_tool writes bench/data again.
find_package(PkgConfig REQUIRED)
pkg_check_modules(POLYCLIPPING REQUIRED IMPORTED_TARGET polyclipping)
target_link_libraries(vantrel_bench PRIVATE vantrel_geometry PkgConfig::POLYCLIPPING)
target_compile_definitions(vantrel_bench PRIVATE VANTREL_GEOMETRY_BENCH_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
add_executable(vantrel_outline_tool ${CMAKE_CURRENT_SOURCE_DIR}/tools/make_outlines.cpp)
target_link_libraries(vantrel_outline_tool PRIVATE vantrel_options vantrel_geometry)
