find_package(yaml-cpp REQUIRED)
target_sources(sp_platform PRIVATE
  platform/scene/SceneBuild.cpp
  platform/scene/SceneValues.cpp
  platform/scene/SceneManager.cpp
)
target_link_libraries(sp_platform PUBLIC yaml-cpp)
set_source_files_properties(platform/scene/SceneManager.cpp PROPERTIES
  COMPILE_DEFINITIONS "SP_SCENES_DIR=\"${CMAKE_SOURCE_DIR}/scenes\"")
