sp_add_tests(platform_nav
  tests/platform/nav/NavMeshTest.cpp
  tests/platform/nav/NavMeshBakeTest.cpp
  tests/platform/nav/NavMeshAgentTest.cpp
  tests/platform/nav/NavMeshObstacleTest.cpp
  tests/platform/nav/AICharacterControlTest.cpp
  tests/platform/nav/NavSceneTest.cpp
)
