# One test executable per platform module (listed in tests/platform/MODULE/sources.cmake) and
# per game folder (made with the folder's library, see cmake/Folders.cmake), so a change
# rebuilds and reruns only its own tests. The engine's tests may look inside it, so they see
# the libraries it wraps.
function(sp_add_tests name)
  sp_add_test_executable(${name} "sp_platform;sp_platform_deps" ${ARGN})
endfunction()

# What every screenshot checker is built on: the picture read back, its spots checked
# (tests/support/ScreenshotSpots.h).
add_library(sp_screenshot_check STATIC tests/support/Picture.cpp tests/support/ScreenshotSpots.cpp)
sp_include_root(sp_screenshot_check PUBLIC tests)

# A scene drawn for real under Xvfb and its screenshot checked by CHECKER (a small program over
# sp_screenshot_check); skipped (77) only where no X server can start.
function(sp_add_screenshot_test name checker scene size frames)
  add_executable(${checker} ${ARGN})
  target_link_libraries(${checker} PRIVATE sp_screenshot_check)
  add_test(NAME ${name}
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/support/xvfb_screenshot.sh
            $<TARGET_FILE:summerpark> $<TARGET_FILE:${checker}>
            ${CMAKE_CURRENT_BINARY_DIR}/${name}.png ${scene} ${size} ${frames})
  set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180)
endfunction()

foreach(module IN LISTS SP_PLATFORM_MODULES)
  include(tests/platform/${module}/sources.cmake OPTIONAL)
endforeach()
# Tests over the whole game and its executable: its scenes loaded with every type registered,
# and the real summerpark run as a player or a script starts it (so it is built first).
sp_folder_tests(app sp_app)
target_sources(test_app PRIVATE tests/support/Process.cpp)
target_compile_definitions(test_app PRIVATE SP_SUMMERPARK="$<TARGET_FILE:summerpark>"
                           SP_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
add_dependencies(test_app summerpark)
include(tests/frontend/screenshots.cmake OPTIONAL)
include(tests/app/screenshots.cmake OPTIONAL)
include(tests/rides/screenshots.cmake OPTIONAL)
include(tests/riding/screenshots.cmake OPTIONAL)
include(tests/sports/screenshots.cmake OPTIONAL)
include(tests/chores/screenshots.cmake OPTIONAL)
include(tests/world/photo/screenshots.cmake OPTIONAL)
include(tests/world/crossbow/screenshots.cmake OPTIONAL)
include(tests/scenarios/sources.cmake OPTIONAL)
