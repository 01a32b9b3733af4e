pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)

target_sources(sp_platform PRIVATE
  platform/physics/BoxCollider.cpp
  platform/physics/CapsuleCollider.cpp
  platform/physics/Collider.cpp
  platform/physics/MeshCollider.cpp
  platform/physics/PhysicsTypes.cpp
  platform/physics/PhysicsWorld.cpp
  platform/physics/Rigidbody.cpp
  platform/physics/SphereCollider.cpp
)
target_link_libraries(sp_platform_deps INTERFACE PkgConfig::BULLET)
