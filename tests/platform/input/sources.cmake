sp_add_tests(platform_input
  tests/platform/input/InputTest.cpp
  tests/platform/input/SdlInputTest.cpp
)
