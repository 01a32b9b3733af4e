sp_add_tests(platform_ui
  tests/platform/ui/ButtonTest.cpp
  tests/platform/ui/SliderTest.cpp
  tests/platform/ui/ImageTest.cpp
  tests/platform/ui/UiLayoutTest.cpp
  tests/platform/ui/UiSystemTest.cpp
)
