# How the tree is built: the engine (platform/), one library per game folder, the executable.
#
# Layering is enforced by include roots. No target sees the source tree as a whole: each
# folder is reachable only through a root of its own under the build tree (a folder holding a
# link named after it), and a library gets its own root plus those of what it links. So
# `#include "sports/Dart.h"` in rides/ fails to compile unless rides declares sports.

# The headers of the libraries the engine wraps sit in the system's include folder, which no
# include root can hide. So game targets get one more root, searched before the system's,
# holding a header of the same name for each of them that stops the build and says why.
# Each entry: a header that locates the library's folder, and the library's name.
set(SP_WRAPPED_LIBRARIES "yaml-cpp/yaml.h=yaml-cpp" "yaml.h=LibYAML" "SDL2/SDL.h=SDL" "bullet/btBulletDynamicsCommon.h=Bullet"
    "recastnavigation/Recast.h=Recast/Detour" "epoxy/gl.h=OpenGL" "GL/gl.h=OpenGL"
    "freetype2/ft2build.h=FreeType" "sqlite3.h=SQLite" "sqlite3ext.h=SQLite")
function(sp_wrapped_header_guard out)
  set(root ${CMAKE_BINARY_DIR}/include-roots/wrapped-by-platform)
  if(NOT EXISTS ${root}/.complete)
    foreach(entry IN LISTS SP_WRAPPED_LIBRARIES)
      string(REPLACE "=" ";" entry ${entry})
      list(GET entry 0 probe)
      list(GET entry 1 library)
      find_path(SP_SYSTEM_DIR_${library}_${probe} ${probe})
      set(base ${SP_SYSTEM_DIR_${library}_${probe}})
      if(NOT base)
        continue()
      endif()
      string(REGEX REPLACE "/.*" "" top ${probe})
      if(IS_DIRECTORY ${base}/${top})
        file(GLOB_RECURSE headers RELATIVE ${base} ${base}/${top}/*)
      else()
        set(headers ${top})
      endif()
      foreach(header IN LISTS headers)
        file(WRITE ${root}/${header}
             "#error \"<${header}> is ${library}'s, which only the engine (platform/) uses: go through its interface\"\n")
      endforeach()
    endforeach()
    file(WRITE ${root}/.complete "")
  endif()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# Gives TARGET the root through which `#include "FOLDER/..."` resolves.
function(sp_include_root target scope folder)
  set(root ${CMAKE_BINARY_DIR}/include-roots/${folder})
  set(link ${root}/${folder})
  if(IS_SYMLINK ${link})
    file(READ_SYMLINK ${link} points_to)
    if(NOT points_to STREQUAL ${CMAKE_SOURCE_DIR}/${folder})
      file(REMOVE ${link})
    endif()
  endif()
  if(NOT IS_SYMLINK ${link})
    get_filename_component(parent ${link} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${link} SYMBOLIC)
  endif()
  target_include_directories(${target} ${scope} ${root})
endfunction()

# A GoogleTest executable test_NAME over SOURCES, linked to LIBRARY; its cases become ctest
# cases. Tests reach the shared helpers as "tests/support/...".
function(sp_add_test_executable name library)
  add_executable(test_${name} ${ARGN})
  target_link_libraries(test_${name} PRIVATE ${library} GTest::gtest GTest::gtest_main GTest::gmock)
  sp_include_root(test_${name} PRIVATE tests)
  if(SP_PCH)
    target_precompile_headers(test_${name} PRIVATE <gtest/gtest.h> ${SP_PCH_HEADERS})
  endif()
  gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60)
endfunction()

# The tests of FOLDER: every .cpp below tests/FOLDER/ in one executable linked to LIBRARY,
# except screenshot checkers (*Check.cpp), which are programs of their own.
function(sp_folder_tests folder library)
  file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp)
  list(FILTER tests EXCLUDE REGEX "Check\\.cpp$")
  if(tests)
    string(REPLACE "/" "_" name ${folder})
    sp_add_test_executable(${name} ${library} ${tests})
  endif()
endfunction()

# A game folder: the library sp_FOLDER of every .cpp below FOLDER/ and the test executable
# test_FOLDER of every .cpp below tests/FOLDER/. DEPENDS names what FOLDER may include:
# `platform` and game folders added before it (so the folders can never include each other
# in a circle).
function(sp_game_folder folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "DEPENDS")
  sp_wrapped_header_guard(guard)
  if(EXISTS ${CMAKE_SOURCE_DIR}/${folder}/sources.cmake)
    message(FATAL_ERROR "${folder}/sources.cmake is not read any more: every .cpp below ${folder}/ "
                        "is built into sp_${folder}; move what it says into ${folder}/CMakeLists.txt")
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  add_library(sp_${folder} STATIC ${sources})
  sp_include_root(sp_${folder} PUBLIC ${folder})
  target_include_directories(sp_${folder} PRIVATE ${guard})
  foreach(dep IN LISTS arg_DEPENDS)
    if(NOT TARGET sp_${dep})
      message(FATAL_ERROR "${folder} depends on '${dep}', which is neither platform nor a game folder "
                          "added before ${folder} (see SP_GAME_FOLDERS)")
    endif()
    target_link_libraries(sp_${folder} PUBLIC sp_${dep})
  endforeach()
  # A precompiled header costs more than it saves below a handful of files.
  list(LENGTH sources count)
  if(SP_PCH AND count GREATER 3)
    target_precompile_headers(sp_${folder} PRIVATE ${SP_PCH_HEADERS})
  endif()
  set_property(GLOBAL APPEND PROPERTY SP_GAME_LIBRARIES sp_${folder})
  sp_folder_tests(${folder} sp_${folder})
  if(TARGET test_${folder})
    target_include_directories(test_${folder} PRIVATE ${guard})
  endif()
endfunction()
