# libFuzzer targets; the `fuzz` preset builds them with clang. The engine and game libraries
# are instrumented too, so coverage guides the fuzzer through the loader itself.
set(SP_FUZZ_FLAGS -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
target_compile_options(sp_platform PRIVATE ${SP_FUZZ_FLAGS})
target_compile_options(sp_game PRIVATE ${SP_FUZZ_FLAGS})

add_executable(fuzz_scene_loader fuzz/SceneLoaderFuzz.cpp)
target_include_directories(fuzz_scene_loader PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_options(fuzz_scene_loader PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_options(fuzz_scene_loader PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_libraries(fuzz_scene_loader PRIVATE sp_game)
