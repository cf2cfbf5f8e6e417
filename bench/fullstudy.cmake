# Opening the "Estudo da função" window on a drawn function, until the study is shown, against
# one Desenhar of the same function.
find_package(benchmark REQUIRED)

add_executable(bench_fullstudy ${CMAKE_CURRENT_LIST_DIR}/bench_fullstudy.cpp ${CMAKE_CURRENT_LIST_DIR}/paired.h)
target_link_libraries(bench_fullstudy PRIVATE fullstudy platform_fake benchmark::benchmark)
