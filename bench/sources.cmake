find_package(benchmark REQUIRED)
# The core benchmark's source has not landed yet; skip it rather than break the release build.
if(EXISTS ${CMAKE_SOURCE_DIR}/bench/CoreBench.cpp)
  add_executable(bench_core bench/CoreBench.cpp)
  target_link_libraries(bench_core PRIVATE sp_platform benchmark::benchmark)
endif()
add_executable(bench_anim bench/AnimBench.cpp)
target_link_libraries(bench_anim PRIVATE sp_platform benchmark::benchmark)
