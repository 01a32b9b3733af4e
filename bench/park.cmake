# The whole park played headless (or drawn, with --window): its CPU per frame as a player runs
# through it, or as an activity's bot plays it (the bots are read from tests/scenarios).
add_executable(bench_park bench/ParkBench.cpp)
target_link_libraries(bench_park PRIVATE sp_app sp_platform_deps)
target_compile_definitions(bench_park PRIVATE SP_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
# Built in every preset, with short runs in every test pass, so the benchmark still finds its
# way through the park's opening (cutscenes, the task) and still finds the part of an activity
# it times whenever the park changes; its figures are read by hand from a release build:
#   bench_park, bench_park --window 1280x720 (under Xvfb), and each activity:
#   --ride slide|coaster|horse|helicopter, --sport hoops|darts|dodge,
#   --chore office|garden|gym|photo, --lagoon.
add_test(NAME bench_park_plays_the_park COMMAND bench_park --frames 60)
set_tests_properties(bench_park_plays_the_park PROPERTIES TIMEOUT 240)
add_test(NAME bench_park_times_an_activity COMMAND bench_park --sport hoops)
set_tests_properties(bench_park_times_an_activity PROPERTIES TIMEOUT 240)
