# The interpreter against muparser and plain C++ on the expressions the study window plots.
find_package(benchmark REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(MUPARSER REQUIRED IMPORTED_TARGET muparser)

add_executable(bench_interpreter ${CMAKE_CURRENT_LIST_DIR}/bench_interpreter.cpp)
target_link_libraries(bench_interpreter PRIVATE interpreter vectorstate benchmark::benchmark PkgConfig::MUPARSER)
# The measuring loops start on fixed boundaries, so that a change elsewhere in the binary does not
# move them and change their timing by itself.
target_compile_options(bench_interpreter PRIVATE -falign-functions=64 -falign-loops=32)
