target_sources(sp_platform PRIVATE
  platform/engine/Engine.cpp
  platform/engine/PlatformTypes.cpp
)
