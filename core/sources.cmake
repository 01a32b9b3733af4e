target_sources(sp_game PRIVATE
  core/GameTypes.cpp
)
