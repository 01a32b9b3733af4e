sp_add_tests(platform_render
  tests/platform/render/CameraTest.cpp
  tests/platform/render/FramePlanTest.cpp
  tests/platform/render/GeneratedAssetsTest.cpp
  tests/platform/render/MaterialTest.cpp
  tests/platform/render/MeshTest.cpp
  tests/platform/render/ParticleSystemTest.cpp
  tests/platform/render/ScreenshotFolderTest.cpp
  tests/platform/render/SplineShapeTest.cpp
  tests/platform/render/TextureTest.cpp
  tests/platform/render/UiDrawTest.cpp
)

# The showcase drawn for real under Xvfb, its screenshot checked pixel by pixel.
sp_add_screenshot_test(showcase_screenshot check_screenshot Showcase 1280x720 60
  tests/platform/render/ScreenshotCheck.cpp)
