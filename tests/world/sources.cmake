sp_add_tests(world
  tests/world/doors/DoorsTest.cpp
  tests/world/triggers/TriggersTest.cpp
)
