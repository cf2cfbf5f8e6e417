# The study sweeps against a floor of the same evaluations with one event-processing call
# per sample, timed in interleaved pairs; run offscreen.
find_package(benchmark REQUIRED)

add_executable(bench_studies ${CMAKE_CURRENT_LIST_DIR}/bench_studies.cpp ${CMAKE_CURRENT_LIST_DIR}/paired.h)
target_link_libraries(bench_studies PRIVATE study benchmark::benchmark)
