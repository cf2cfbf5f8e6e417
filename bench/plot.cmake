# The plot command of the study window against the floor of drawing its points with QPainter.
find_package(benchmark REQUIRED)

add_executable(bench_plot ${CMAKE_CURRENT_LIST_DIR}/bench_plot.cpp)
target_link_libraries(bench_plot PRIVATE study platform_fake benchmark::benchmark)
