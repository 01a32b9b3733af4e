# sp_game: every game folder's library and the one call that registers all their types; the
# executable, the scene tests, the scene benchmark and the fuzzer link it.
# The developers' scenes' components (app/dev/) are registered with the rest.
file(GLOB SP_DEV_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/dev/*.cpp)
add_library(sp_game STATIC app/AllTypes.cpp ${SP_DEV_SOURCES})
sp_include_root(sp_game PUBLIC app)
target_link_libraries(sp_game PUBLIC ${SP_GAME_LIBRARIES})

# sp_app: everything of the executable but its entry and its window — the one way a run sets
# up a world, the options, the scenario runner — as a library the app's tests link too. It
# reads scenario files itself, so it links yaml-cpp of its own.
add_library(sp_app STATIC app/GameSession.cpp app/Options.cpp app/TypeList.cpp app/FocusPause.cpp
  app/scenario/Monkey.cpp app/scenario/ScenarioConditions.cpp app/scenario/ScenarioFields.cpp
  app/scenario/ScenarioPlay.cpp
  app/scenario/ScenarioRig.cpp app/scenario/ScenarioRunner.cpp app/scenario/ScenarioSteps.cpp
  app/scenario/ScenarioTargets.cpp app/scenario/ScenarioValues.cpp app/scenario/ScenarioWalk.cpp app/scenario/ScenarioGestures.cpp
  app/scenario/StateChecksum.cpp)
target_link_libraries(sp_app PUBLIC sp_game yaml-cpp)
target_compile_definitions(sp_app PRIVATE SP_VERSION="${PROJECT_VERSION}")

# The executable talks to the window itself, so it links SDL and GL of its own.
add_executable(summerpark app/main.cpp app/WindowRun.cpp)
pkg_check_modules(SP_APP_DEPS REQUIRED IMPORTED_TARGET sdl2 epoxy)
target_link_libraries(summerpark PRIVATE sp_app PkgConfig::SP_APP_DEPS)

# The park's navigation mesh, baked by the game itself as part of the build (one headless
# frame of "GamePlay" writes it into the baked folder when it is missing or stale), so no run
# and no test pays for building it. The game checks the bake against its scene and makes it
# again if they part; the stamp keeps the step from running when nothing changed.
file(GLOB_RECURSE SP_SCENE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/scenes/*.yaml)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/baked/GamePlay.stamp
  COMMAND ${CMAKE_COMMAND} -E env SUMMERPARK_BAKED_DIR=${CMAKE_BINARY_DIR}/baked
          SUMMERPARK_SCENES_DIR=${CMAKE_SOURCE_DIR}/scenes
          $<TARGET_FILE:summerpark> --headless --scene GamePlay --frames 1
          --data-dir ${CMAKE_BINARY_DIR}/baked/data
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/baked/GamePlay.stamp
  DEPENDS summerpark ${SP_SCENE_FILES}
  COMMENT "Baking the park's navigation mesh"
  VERBATIM)
add_custom_target(bake_navigation ALL DEPENDS ${CMAKE_BINARY_DIR}/baked/GamePlay.stamp)
