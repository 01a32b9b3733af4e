add_executable(summerpark app/main.cpp)
target_link_libraries(summerpark PRIVATE sp_game)
