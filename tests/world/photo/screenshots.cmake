# The photo camera drawn for real under Xvfb: its shot saved into a pictures folder of the
# test's own, then checked with the screen that shows it.
add_executable(check_photo_screenshot tests/world/photo/PhotoScreenshotCheck.cpp)
target_link_libraries(check_photo_screenshot PRIVATE sp_screenshot_check)
set(SP_PHOTO_DIR ${CMAKE_CURRENT_BINARY_DIR}/photo_screenshot_pictures)
add_test(NAME photo_screenshot
  COMMAND ${CMAKE_COMMAND} -E env XDG_PICTURES_DIR=${SP_PHOTO_DIR} "SP_PHOTO_DIR=${SP_PHOTO_DIR}/Summer Park"
          bash ${CMAKE_SOURCE_DIR}/tests/support/photo_screenshot.sh ${SP_PHOTO_DIR}
          $<TARGET_FILE:summerpark> $<TARGET_FILE:check_photo_screenshot>
          ${CMAKE_CURRENT_BINARY_DIR}/photo_screenshot.png PhotoTest 1280x720 120)
set_tests_properties(photo_screenshot PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180)
