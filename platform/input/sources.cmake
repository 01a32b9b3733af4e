find_package(SDL2 REQUIRED CONFIG)
target_sources(sp_platform PRIVATE
  platform/input/Input.cpp
  platform/input/KeyNames.cpp
  platform/input/SdlInput.cpp
)
target_link_libraries(sp_platform_deps INTERFACE SDL2::SDL2)
