target_sources(sp_platform PRIVATE
  platform/control/ButtonShortcut.cpp
  platform/control/ControlTypes.cpp
  platform/control/EngineReadout.cpp
  platform/control/Follower.cpp
  platform/control/FreeLookCamera.cpp
  platform/control/HorseController.cpp
  platform/control/KeyPanel.cpp
  platform/control/MotionInput.cpp
  platform/control/PathSteering.cpp
  platform/control/RotorSpinner.cpp
  platform/control/RailCart.cpp
  platform/control/RunButton.cpp
  platform/control/Seat.cpp
  platform/control/ThirdPersonCharacter.cpp
  platform/control/TouchJoystick.cpp
  platform/control/TouchLookArea.cpp
)
