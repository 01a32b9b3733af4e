target_sources(sp_game PRIVATE
  effects/EffectsTypes.cpp
  effects/motion/ChangeMaterial.cpp
  effects/motion/Obscured.cpp
  effects/motion/RotateController01.cpp
  effects/motion/RotateHelper.cpp
  effects/motion/Rotator.cpp
  effects/sprites/SheetPictures.cpp
  effects/sprites/TSpriteSheet.cpp
)
