# The park drawn for real under Xvfb from its water-world viewpoint, early in the first
# activity (its guide shows), its summer colours checked where a player sees them.
add_executable(check_park_screenshot tests/app/ParkScreenshotCheck.cpp)
target_link_libraries(check_park_screenshot PRIVATE sp_screenshot_check)
add_test(NAME park_screenshot
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/support/xvfb_screenshot.sh
          $<TARGET_FILE:summerpark> $<TARGET_FILE:check_park_screenshot>
          ${CMAKE_CURRENT_BINARY_DIR}/park_screenshot.png GamePlay 1280x720 20 --viewpoint WaterWorld
          --data-dir ${CMAKE_CURRENT_BINARY_DIR}/park_screenshot_data)
set_tests_properties(park_screenshot PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 240)
