# The shark fight drawn for real under Xvfb from its look-at scene: a moment after a bolt is
# loosed at the shark, and the climb up the rope after the shark is beaten (the prompt taken),
# each checked where a player looks (the climb, 13 s in, drawn small to be quick).
sp_add_screenshot_test(lagoon_fight_screenshot check_lagoon_fight_screenshot LagoonView 1280x720 325
                       tests/world/crossbow/LagoonFightScreenshotCheck.cpp)
sp_add_screenshot_test(lagoon_climb_screenshot check_lagoon_climb_screenshot LagoonView 640x360 800
                       tests/world/crossbow/LagoonClimbScreenshotCheck.cpp)
