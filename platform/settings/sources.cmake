find_package(SQLite3 REQUIRED)
target_sources(sp_platform PRIVATE
  platform/settings/SettingsStore.cpp
)
target_link_libraries(sp_platform_deps INTERFACE SQLite::SQLite3)
