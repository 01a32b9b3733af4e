sp_add_tests(rides
  tests/rides/TrailsTest.cpp
)
