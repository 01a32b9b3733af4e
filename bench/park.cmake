# The whole park played headless (or drawn, with --window): its CPU per frame as a player runs
# through it.
add_executable(bench_park bench/ParkBench.cpp)
target_link_libraries(bench_park PRIVATE sp_app sp_platform_deps)
# Built in every preset, with a short run in every test pass, so the benchmark still finds its
# way through the park's opening (cutscenes, the task) whenever the park changes; its figures
# are read by hand from a release build.
add_test(NAME bench_park_plays_the_park COMMAND bench_park --frames 60)
set_tests_properties(bench_park_plays_the_park PROPERTIES TIMEOUT 240)
