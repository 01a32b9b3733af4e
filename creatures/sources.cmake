target_sources(sp_game PRIVATE
  creatures/AIPark.cpp
  creatures/AiParkPosition.cpp
  creatures/AiParkPosition1.cpp
  creatures/CreaturesTypes.cpp
  creatures/NavigateToTarget1.cpp
  creatures/SampleNavMesh.cpp
)
