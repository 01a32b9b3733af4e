sp_add_tests(platform_control
  tests/platform/control/ThirdPersonCharacterTest.cpp
  tests/platform/control/FreeLookCameraTest.cpp
  tests/platform/control/OnScreenControlsTest.cpp
  tests/platform/control/PathSteeringTest.cpp
  tests/platform/control/HorseControllerTest.cpp
  tests/platform/control/RailCartTest.cpp
)
