# A chore drawn for real under Xvfb, held at its moment of play in its dev scene: watering the
# garden's first plant.
sp_add_screenshot_test(garden_watering_screenshot check_garden_watering GardenWateringView
  1280x720 60 tests/chores/GardenWateringCheck.cpp)
