sp_add_tests(platform_core
  tests/platform/core/MathUtilTest.cpp
  tests/platform/core/LifecycleTest.cpp
  tests/platform/core/TransformTest.cpp
  tests/platform/core/RoutineTest.cpp
  tests/platform/core/RegistryTest.cpp
  tests/platform/core/SceneObjectTest.cpp
)
