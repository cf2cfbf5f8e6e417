# How soon a study stops when it is cancelled or its budget runs out, and how long the
# expressions that once grew without bound take now.
find_package(benchmark REQUIRED)

add_executable(bench_budget ${CMAKE_CURRENT_LIST_DIR}/bench_budget.cpp)
target_link_libraries(bench_budget PRIVATE calculus benchmark::benchmark)
