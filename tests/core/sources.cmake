sp_add_tests(core
  tests/core/ActivityTest.cpp
  tests/core/GamePlaySceneTest.cpp
  tests/core/SavedProgressTest.cpp
  tests/core/dialogue/DialogueTest.cpp
  tests/core/triggers/OutcomeTriggersTest.cpp
)
