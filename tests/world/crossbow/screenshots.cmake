# The shark fight drawn for real under Xvfb from its look-at scene, a moment after a bolt is
# loosed at the shark, and checked where a player looks.
sp_add_screenshot_test(lagoon_fight_screenshot check_lagoon_fight_screenshot LagoonView 1280x720 325
                       tests/world/crossbow/LagoonFightScreenshotCheck.cpp)
