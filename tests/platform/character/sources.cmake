sp_add_tests(platform_character
  tests/platform/character/CharacterTest.cpp
  tests/platform/character/CharacterDressTest.cpp
)

# The character contact sheet drawn under Xvfb: a figure and its label in every cell.
sp_add_screenshot_test(character_sheet_screenshot check_character_sheet CharacterSheet 1600x900 40
  tests/platform/character/CharacterSheetCheck.cpp)
