sp_add_tests(platform_render
  tests/platform/render/CameraTest.cpp
  tests/platform/render/FramePlanTest.cpp
  tests/platform/render/MaterialTest.cpp
  tests/platform/render/MeshTest.cpp
  tests/platform/render/ParticleSystemTest.cpp
  tests/platform/render/TextureTest.cpp
)
