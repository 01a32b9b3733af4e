# sp_game: every game folder's library and the one call that registers all their types; the
# executable, the scene tests, the scene benchmark and the fuzzer link it.
# The developers' scenes' components (app/dev/) are registered with the rest.
file(GLOB SP_DEV_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/dev/*.cpp)
add_library(sp_game STATIC app/AllTypes.cpp ${SP_DEV_SOURCES})
sp_include_root(sp_game PUBLIC app)
target_link_libraries(sp_game PUBLIC ${SP_GAME_LIBRARIES})

# The executable talks to the window and reads scenario files itself, so it links SDL, GL and
# yaml-cpp of its own.
add_executable(summerpark app/main.cpp app/Options.cpp app/ScenarioRunner.cpp app/ScenarioRig.cpp
  app/WindowRun.cpp)
pkg_check_modules(SP_APP_DEPS REQUIRED IMPORTED_TARGET sdl2 epoxy)
target_link_libraries(summerpark PRIVATE sp_game yaml-cpp PkgConfig::SP_APP_DEPS)
