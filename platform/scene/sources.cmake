target_sources(sp_platform PRIVATE
  platform/scene/SceneBuild.cpp
  platform/scene/SceneValues.cpp
  platform/scene/SceneManager.cpp
)
