# The executable as a player or a script starts it: its command line, its runs, its scenario
# runner. These run the real summerpark, so they build it first.
sp_add_tests(app
  tests/app/AppTestSupport.cpp
  tests/app/CommandLineTest.cpp
  tests/app/ScenarioDocsTest.cpp
  tests/app/ScenarioRunnerTest.cpp
  tests/support/Process.cpp
)
target_link_libraries(test_app PRIVATE sp_app)
target_compile_definitions(test_app PRIVATE SP_SUMMERPARK="$<TARGET_FILE:summerpark>"
                           SP_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
add_dependencies(test_app summerpark)
