# The plot command of the study window against its floor: the same dots set straight into two
# pictures, checked pixel by pixel against the plot before anything is timed.
find_package(benchmark REQUIRED)

add_executable(bench_plot ${CMAKE_CURRENT_LIST_DIR}/bench_plot.cpp ${CMAKE_CURRENT_LIST_DIR}/paired.h)
target_link_libraries(bench_plot PRIVATE study platform_fake benchmark::benchmark)
