find_package(SDL2 REQUIRED CONFIG)
target_sources(sp_platform PRIVATE
  platform/audio/AudioClip.cpp
  platform/audio/AudioSource.cpp
  platform/audio/AudioSystem.cpp
  platform/audio/AudioTypes.cpp
  platform/audio/Mixer.cpp
  platform/audio/SdlAudioDevice.cpp
  platform/audio/Synth.cpp
  platform/audio/Wav.cpp
)
target_link_libraries(sp_platform_deps INTERFACE SDL2::SDL2)
