find_package(benchmark REQUIRED)
add_executable(bench_core bench/CoreBench.cpp)
target_link_libraries(bench_core PRIVATE sp_platform benchmark::benchmark)
