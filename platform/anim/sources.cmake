target_sources(sp_platform PRIVATE
  platform/anim/AnimAssets.cpp
  platform/anim/AnimTypes.cpp
  platform/anim/Animation.cpp
  platform/anim/AnimationClip.cpp
  platform/anim/AnimationRig.cpp
  platform/anim/AnimationSystem.cpp
  platform/anim/Animator.cpp
  platform/anim/AnimatorController.cpp
  platform/anim/Curve.cpp
  platform/anim/Director.cpp
  platform/anim/Easing.cpp
  platform/anim/PopupTween.cpp
  platform/anim/Timeline.cpp
)
