sp_add_tests(platform_anim
  tests/platform/anim/CurveTest.cpp
  tests/platform/anim/AnimatorTest.cpp
  tests/platform/anim/AnimationTest.cpp
  tests/platform/anim/DirectorTest.cpp
  tests/platform/anim/PopupTweenTest.cpp
  tests/platform/anim/AnimAssetsTest.cpp
  tests/platform/anim/CharacterTest.cpp
  tests/platform/anim/CharacterDressTest.cpp
)

# The character contact sheet drawn under Xvfb: a figure and its label in every cell.
add_executable(check_character_sheet tests/platform/anim/CharacterSheetCheck.cpp tests/support/Picture.cpp)
add_test(NAME character_sheet_screenshot
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/support/xvfb_screenshot.sh
          $<TARGET_FILE:summerpark> $<TARGET_FILE:check_character_sheet>
          ${CMAKE_CURRENT_BINARY_DIR}/character_sheet.png CharacterSheet 1600x900 40)
set_tests_properties(character_sheet_screenshot PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180)
target_include_directories(check_character_sheet PRIVATE ${CMAKE_SOURCE_DIR})
