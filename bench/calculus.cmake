# The full proved study of a corpus of functions against one "Desenhar" of the same function in
# the same run, timed in interleaved pairs; run offscreen.
find_package(benchmark REQUIRED)

add_executable(bench_calculus ${CMAKE_CURRENT_LIST_DIR}/bench_calculus.cpp ${CMAKE_CURRENT_LIST_DIR}/paired.h)
target_link_libraries(bench_calculus PRIVATE study calculus platform_fake benchmark::benchmark)
