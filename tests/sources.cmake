find_package(GTest REQUIRED)
include(GoogleTest)

# One test executable per source folder, so a change rebuilds and reruns only its own tests.
function(sp_add_tests name)
  add_executable(test_${name} ${ARGN})
  target_link_libraries(test_${name} PRIVATE sp_game GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(test_${name} PRIVATE ${CMAKE_SOURCE_DIR})
  if(SP_PCH)
    target_precompile_headers(test_${name} PRIVATE <gtest/gtest.h> ${SP_PCH_HEADERS})
  endif()
  gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60)
endfunction()

# A scene drawn for real under Xvfb and its screenshot checked by CHECKER (a small program over
# tests/support/Picture); skipped (77) only where no X server can start.
function(sp_add_screenshot_test name checker scene size frames)
  add_executable(${checker} ${ARGN} tests/support/Picture.cpp)
  target_include_directories(${checker} PRIVATE ${CMAKE_SOURCE_DIR})
  add_test(NAME ${name}
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/support/xvfb_screenshot.sh
            $<TARGET_FILE:summerpark> $<TARGET_FILE:${checker}>
            ${CMAKE_CURRENT_BINARY_DIR}/${name}.png ${scene} ${size} ${frames})
  set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180)
endfunction()

foreach(module IN LISTS SP_PLATFORM_MODULES)
  include(tests/platform/${module}/sources.cmake OPTIONAL)
endforeach()
foreach(folder IN LISTS SP_GAME_FOLDERS)
  include(tests/${folder}/sources.cmake OPTIONAL)
endforeach()
include(tests/app/sources.cmake)
include(tests/scenarios/sources.cmake OPTIONAL)
