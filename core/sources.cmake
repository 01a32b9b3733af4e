target_sources(sp_game PRIVATE
  core/Activity.cpp
  core/ActivityManager.cpp
  core/GameTypes.cpp
  core/PlayerPrefsManager.cpp
  core/SaveManager.cpp
)
