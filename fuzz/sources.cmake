# libFuzzer targets; the `fuzz` preset builds them with clang. The engine and game libraries
# are instrumented too, so coverage guides the fuzzer through the loader itself.
set(SP_FUZZ_FLAGS -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
target_compile_options(sp_platform PRIVATE ${SP_FUZZ_FLAGS})
foreach(lib IN LISTS SP_GAME_LIBRARIES ITEMS sp_game)
  target_compile_options(${lib} PRIVATE ${SP_FUZZ_FLAGS})
endforeach()

add_executable(fuzz_scene_loader fuzz/SceneLoaderFuzz.cpp)
target_compile_options(fuzz_scene_loader PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_options(fuzz_scene_loader PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_libraries(fuzz_scene_loader PRIVATE sp_game)
