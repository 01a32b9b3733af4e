sp_add_tests(platform_audio
  tests/platform/audio/AudioClipTest.cpp
  tests/platform/audio/AudioSourceTest.cpp
  tests/platform/audio/MixerTest.cpp
)
