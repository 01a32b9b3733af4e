target_sources(sp_platform PRIVATE
  platform/character/CharacterBody.cpp
  platform/character/CharacterBuilder.cpp
  platform/character/CharacterDress.cpp
  platform/character/CharacterTypes.cpp
  platform/character/CreatureClips.cpp
  platform/character/HumanoidClips.cpp
)
