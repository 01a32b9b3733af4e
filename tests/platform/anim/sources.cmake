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
sp_add_screenshot_test(character_sheet_screenshot check_character_sheet CharacterSheet 1600x900 40
  tests/platform/anim/CharacterSheetCheck.cpp)
