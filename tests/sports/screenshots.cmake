# The sports games drawn for real under Xvfb, each held at its moment of play in its dev scene
# and seen from the game's own camera.
sp_add_screenshot_test(dodge_run_screenshot check_dodge_run DodgeRunView 1280x720 110
  tests/sports/DodgeRunCheck.cpp)
