sp_add_tests(platform_settings
  tests/platform/settings/SettingsStoreTest.cpp
)
