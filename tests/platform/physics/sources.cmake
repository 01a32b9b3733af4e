sp_add_tests(platform_physics
  tests/platform/physics/RigidbodyTest.cpp
  tests/platform/physics/ContactTest.cpp
  tests/platform/physics/QueryTest.cpp
  tests/platform/physics/InterpolationTest.cpp
)
