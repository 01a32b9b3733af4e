# The rides drawn for real under Xvfb, each held mid-ride in its dev scene and seen from its
# ride camera.
sp_add_screenshot_test(slide_ride_screenshot check_slide_ride SlideRideView 1280x720 40
  tests/rides/SlideRideCheck.cpp)
sp_add_screenshot_test(coaster_ride_screenshot check_coaster_ride CoasterRideView 1280x720 40
  tests/rides/CoasterRideCheck.cpp)
