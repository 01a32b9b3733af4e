# Everything of the executable but its entry and its window, as a library the app's tests link.
add_library(sp_app STATIC app/GameSession.cpp app/Options.cpp app/TypeList.cpp
  app/Showcase.cpp app/CharacterSheet.cpp
  app/scenario/ScenarioConditions.cpp app/scenario/ScenarioFields.cpp app/scenario/ScenarioPlay.cpp
  app/scenario/ScenarioRig.cpp app/scenario/ScenarioRunner.cpp app/scenario/ScenarioSteps.cpp
  app/scenario/ScenarioTargets.cpp app/scenario/ScenarioValues.cpp)
target_include_directories(sp_app PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(sp_app PUBLIC sp_game)
target_compile_definitions(sp_app PRIVATE SP_VERSION="${PROJECT_VERSION}")

add_executable(summerpark app/main.cpp app/WindowRun.cpp)
target_link_libraries(summerpark PRIVATE sp_app)
