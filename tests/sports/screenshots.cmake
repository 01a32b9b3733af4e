# The sports games drawn for real under Xvfb, each held at its moment of play in its dev scene
# and seen from the game's own camera.
sp_add_screenshot_test(hoops_screenshot check_hoops HoopsView 1280x720 120
  tests/sports/HoopsCheck.cpp)
sp_add_screenshot_test(darts_screenshot check_darts DartsView 1280x720 120
  tests/sports/DartsCheck.cpp)
sp_add_screenshot_test(dodge_run_screenshot check_dodge_run DodgeRunView 1280x720 110
  tests/sports/DodgeRunCheck.cpp)
