add_executable(summerpark app/main.cpp app/Options.cpp app/ScenarioRunner.cpp app/ScenarioRig.cpp
  app/Showcase.cpp app/CharacterSheet.cpp app/WindowRun.cpp)
target_include_directories(summerpark PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(summerpark PRIVATE sp_game)
