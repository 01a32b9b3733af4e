find_package(PkgConfig REQUIRED)
pkg_check_modules(SP_RENDER_DEPS REQUIRED IMPORTED_TARGET freetype2)
target_sources(sp_platform PRIVATE
  platform/render/BuiltinAssets.cpp
  platform/render/Camera.cpp
  platform/render/FramePlan.cpp
  platform/render/GeneratedAssets.cpp
  platform/render/Material.cpp
  platform/render/MaterialFile.cpp
  platform/render/Mesh.cpp
  platform/render/MeshFilterCollider.cpp
  platform/render/MeshRenderer.cpp
  platform/render/MeshShapes.cpp
  platform/render/ParticleSystem.cpp
  platform/render/RenderQuality.cpp
  platform/render/RenderSystem.cpp
  platform/render/RenderTypes.cpp
  platform/render/Renderer.cpp
  platform/render/SplineShape.cpp
  platform/render/SpriteAssets.cpp
  platform/render/Texture.cpp
  platform/render/Screenshot.cpp
  platform/render/ScreenshotFolder.cpp
  platform/render/gl/GlProgram.cpp
  platform/render/gl/GlRenderer.cpp
  platform/render/gl/GlShaders.cpp
  platform/render/gl/GlUiPainter.cpp
  platform/render/ui/Font.cpp
  platform/render/ui/UiDrawList.cpp
)
target_link_libraries(sp_platform_deps INTERFACE PkgConfig::SP_RENDER_DEPS)
