find_package(yaml-cpp REQUIRED)
target_sources(sp_platform PRIVATE
  platform/scene/SceneBuild.cpp
  platform/scene/SceneValues.cpp
  platform/scene/SceneManager.cpp
)
target_link_libraries(sp_platform_deps INTERFACE yaml-cpp)
