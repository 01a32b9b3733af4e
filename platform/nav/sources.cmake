target_sources(sp_platform PRIVATE
  platform/nav/AICharacterControl.cpp
  platform/nav/NavMesh.cpp
  platform/nav/NavMeshBake.cpp
  platform/nav/NavMeshAgent.cpp
  platform/nav/NavMeshBuild.cpp
  platform/nav/NavMeshFile.cpp
  platform/nav/NavMeshObstacle.cpp
  platform/nav/NavMeshSurface.cpp
  platform/nav/NavTypes.cpp
  platform/nav/Navigation.cpp
)
# Debian's librecast-dev: headers in their own folder, one library per part.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation recast REQUIRED)
find_library(RECAST_LIB Recast REQUIRED)
find_library(DETOUR_LIB Detour REQUIRED)
find_library(DETOUR_CROWD_LIB DetourCrowd REQUIRED)
target_include_directories(sp_platform_deps INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(sp_platform_deps INTERFACE ${DETOUR_CROWD_LIB} ${DETOUR_LIB} ${RECAST_LIB})
