sp_add_tests(platform_scene
  tests/platform/scene/SceneBuildTest.cpp
  tests/platform/scene/SceneManagerTest.cpp
)
