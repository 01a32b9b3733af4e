# The trail ride and the sky tour drawn for real under Xvfb from their view scenes, a few
# seconds in, and checked where a player looks.
sp_add_screenshot_test(trail_ride_screenshot check_trail_ride_screenshot TrailRideView 1280x720 100
                       tests/riding/TrailRideScreenshotCheck.cpp)
sp_add_screenshot_test(sky_tour_screenshot check_sky_tour_screenshot SkyTourView 1280x720 100
                       tests/riding/SkyTourScreenshotCheck.cpp)
