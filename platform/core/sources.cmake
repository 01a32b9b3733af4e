target_sources(sp_platform PRIVATE
  platform/core/Arg.cpp
  platform/core/Component.cpp
  platform/core/DataFolders.cpp
  platform/core/EventList.cpp
  platform/core/FieldType.cpp
  platform/core/GameTime.cpp
  platform/core/HookRoster.cpp
  platform/core/Log.cpp
  platform/core/MathUtil.cpp
  platform/core/ObjectList.cpp
  platform/core/Registry.cpp
  platform/core/SceneObject.cpp
  platform/core/SlabPool.cpp
  platform/core/Scheduler.cpp
  platform/core/Transform.cpp
  platform/core/World.cpp
)
set_source_files_properties(platform/core/DataFolders.cpp PROPERTIES
  COMPILE_DEFINITIONS "SP_SOURCE_DIR=\"${CMAKE_SOURCE_DIR}\";SP_BUILD_DIR=\"${CMAKE_BINARY_DIR}\"")
