sp_add_tests(platform_render
  tests/platform/render/CameraTest.cpp
  tests/platform/render/FramePlanTest.cpp
  tests/platform/render/MaterialTest.cpp
  tests/platform/render/MeshTest.cpp
  tests/platform/render/ParticleSystemTest.cpp
  tests/platform/render/TextureTest.cpp
  tests/platform/render/UiDrawTest.cpp
)

# The showcase drawn for real under Xvfb, its screenshot checked pixel by pixel.
add_executable(check_screenshot tests/platform/render/ScreenshotCheck.cpp tests/support/Picture.cpp)
add_test(NAME showcase_screenshot
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/support/xvfb_screenshot.sh
          $<TARGET_FILE:summerpark> $<TARGET_FILE:check_screenshot>
          ${CMAKE_CURRENT_BINARY_DIR}/showcase.png Showcase 1280x720 60)
set_tests_properties(showcase_screenshot PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180)
target_include_directories(check_screenshot PRIVATE ${CMAKE_SOURCE_DIR})
