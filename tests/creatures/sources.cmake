sp_add_tests(creatures
  tests/creatures/WalkersTest.cpp
)
