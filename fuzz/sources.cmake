# libFuzzer targets, one per loader; the `fuzz` and `sanitize` presets build them with clang.
# The engine and game libraries are instrumented too, so coverage guides the fuzzer through
# the loaders themselves. fuzz/run.sh seeds and runs them.
set(SP_FUZZ_FLAGS -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
target_compile_options(sp_platform PRIVATE ${SP_FUZZ_FLAGS})
foreach(lib IN LISTS SP_GAME_LIBRARIES ITEMS sp_game)
  target_compile_options(${lib} PRIVATE ${SP_FUZZ_FLAGS})
endforeach()

function(sp_add_fuzzer name source)
  add_executable(fuzz_${name} ${source})
  target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_include_directories(fuzz_${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(fuzz_${name} PRIVATE sp_game sp_platform_deps)
  set_property(GLOBAL APPEND PROPERTY SP_FUZZERS fuzz_${name})
endfunction()

sp_add_fuzzer(scene_loader fuzz/SceneLoaderFuzz.cpp)
sp_add_fuzzer(material fuzz/MaterialFuzz.cpp)
sp_add_fuzzer(navmesh_file fuzz/NavMeshFileFuzz.cpp)
sp_add_fuzzer(settings_store fuzz/SettingsStoreFuzz.cpp)
sp_add_fuzzer(cooked_document fuzz/CookedDocumentFuzz.cpp)
# One animation parser per target, picked by its index in this list.
set(SP_ANIM_KINDS clip controller timeline curve)
foreach(kind IN LISTS SP_ANIM_KINDS)
  list(FIND SP_ANIM_KINDS ${kind} index)
  sp_add_fuzzer(${kind} fuzz/AnimAssetFuzz.cpp)
  target_compile_definitions(fuzz_${kind} PRIVATE SP_FUZZ_ANIM_KIND=${index})
endforeach()
get_property(SP_FUZZER_TARGETS GLOBAL PROPERTY SP_FUZZERS)
add_custom_target(fuzzers DEPENDS ${SP_FUZZER_TARGETS})
