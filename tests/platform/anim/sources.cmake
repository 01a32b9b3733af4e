sp_add_tests(platform_anim
  tests/platform/anim/CurveTest.cpp
  tests/platform/anim/AnimatorTest.cpp
  tests/platform/anim/AnimationTest.cpp
  tests/platform/anim/DirectorTest.cpp
  tests/platform/anim/PopupTweenTest.cpp
  tests/platform/anim/AnimAssetsTest.cpp
)
