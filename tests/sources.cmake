find_package(GTest REQUIRED)
include(GoogleTest)

# One test executable per source folder, so a change rebuilds and reruns only its own tests.
function(sp_add_tests name)
  add_executable(test_${name} ${ARGN})
  target_link_libraries(test_${name} PRIVATE sp_game GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(test_${name} PRIVATE ${CMAKE_SOURCE_DIR})
  gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60)
endfunction()

foreach(module IN LISTS SP_PLATFORM_MODULES)
  include(tests/platform/${module}/sources.cmake OPTIONAL)
endforeach()
foreach(folder IN LISTS SP_GAME_FOLDERS)
  include(tests/${folder}/sources.cmake OPTIONAL)
endforeach()
include(tests/scenarios/sources.cmake OPTIONAL)
