sp_add_tests(effects
  tests/effects/sprites/TSpriteSheetTest.cpp
  tests/effects/motion/MotionTest.cpp
)
