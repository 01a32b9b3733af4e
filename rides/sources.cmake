target_sources(sp_game PRIVATE
  rides/ChaserLights.cpp
  rides/RidesTypes.cpp
  rides/Trails.cpp
  rides/Trails1.cpp
)
