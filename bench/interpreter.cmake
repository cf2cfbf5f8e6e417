# The interpreter against muparser and plain C++ on the expressions the study window plots.
find_package(benchmark REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(MUPARSER REQUIRED IMPORTED_TARGET muparser)

add_executable(bench_interpreter ${CMAKE_CURRENT_LIST_DIR}/bench_interpreter.cpp)
target_link_libraries(bench_interpreter PRIVATE interpreter benchmark::benchmark PkgConfig::MUPARSER)
