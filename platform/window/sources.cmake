pkg_check_modules(SP_WINDOW_DEPS REQUIRED IMPORTED_TARGET sdl2 epoxy)
target_sources(sp_platform PRIVATE
  platform/window/Application.cpp
  platform/window/Window.cpp
)
target_link_libraries(sp_platform_deps INTERFACE PkgConfig::SP_WINDOW_DEPS)
