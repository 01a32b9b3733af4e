sp_add_tests(frontend
  tests/frontend/characters/CharacterShopTest.cpp
  tests/frontend/loading/LoadingTest.cpp
  tests/frontend/menus/MenusTest.cpp
  tests/frontend/shops/ShopsTest.cpp
)
