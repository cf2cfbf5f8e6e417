# The exact layer: the algebra helper's proposals and their confirmation with Arb, for each
# function of an exam corpus whose proved study is already done; wall-clock time, since most of
# the work is done in the helper process.
find_package(benchmark REQUIRED)

add_executable(bench_exact ${CMAKE_CURRENT_LIST_DIR}/bench_exact.cpp)
target_link_libraries(bench_exact PRIVATE calculus benchmark::benchmark)
target_compile_definitions(bench_exact PRIVATE ZELVORA_CAS_PATH="$<TARGET_FILE:zelvora-cas>")
add_dependencies(bench_exact zelvora-cas)
