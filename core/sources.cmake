target_sources(sp_game PRIVATE
  core/Activity.cpp
  core/ActivityManager.cpp
  core/GameManager.cpp
  core/GameTypes.cpp
  core/PlayerPrefsManager.cpp
  core/SaveManager.cpp
)
