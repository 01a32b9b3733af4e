# The character shop drawn for real under Xvfb: a new player's first look at it.
sp_add_screenshot_test(character_shop_screenshot check_character_shop CharacterShop 1280x720 30
  tests/frontend/CharacterShopCheck.cpp)
