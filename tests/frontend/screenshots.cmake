# The character shop drawn for real under Xvfb: a new player's first look at it.
sp_add_screenshot_test(character_shop_screenshot check_character_shop CharacterShop 1280x720 30
  tests/frontend/CharacterShopCheck.cpp)

# The same screen through an OpenGL ES 3.0 context (Mesa offers one under Xvfb), so the
# shaders stay portable to phones.
add_test(NAME character_shop_screenshot_gles
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/support/xvfb_screenshot.sh
          $<TARGET_FILE:summerpark> $<TARGET_FILE:check_character_shop>
          ${CMAKE_CURRENT_BINARY_DIR}/character_shop_screenshot_gles.png CharacterShop 1280x720 30 --gles)
set_tests_properties(character_shop_screenshot_gles PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180)
