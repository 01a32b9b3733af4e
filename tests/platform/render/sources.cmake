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
# The same showcase at the low quality preset: the 3D view drawn at half the pixels and
# scaled up, a smaller shadow map; the same picture must still be there, UI crisp on top.
add_test(NAME showcase_screenshot_low_quality
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/support/xvfb_screenshot.sh
          $<TARGET_FILE:summerpark> $<TARGET_FILE:check_screenshot>
          ${CMAKE_CURRENT_BINARY_DIR}/showcase_screenshot_low_quality.png Showcase 1280x720 60
          --quality low)
set_tests_properties(showcase_screenshot_low_quality PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180)
