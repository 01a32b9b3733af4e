#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/nav/NavSettings.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace sp {

// World-space triangles handed to the mesh builder. Walkable triangles become ground (if not
// too steep); the others only block, like a building standing on the ground.
struct NavGeometry {
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;             // three per triangle
    std::vector<unsigned char> walkable;  // one per triangle: 1 walkable, 0 obstacle

    // Solid shapes: the voxeliser only sees surfaces, so without these the inside of a closed
    // box would be a hollow room agents could stand in. Each is a convex footprint (x, z)
    // filled from minY up to maxY; a walkable one keeps its top as ground.
    struct Volume {
        std::vector<glm::vec2> footprint;
        float minY = 0;
        float maxY = 0;
        bool walkableTop = false;
    };
    std::vector<Volume> volumes;

    void addTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, bool isWalkable);
    // Adds the convex solid spanned by `corners` (its footprint is their hull seen from above).
    void addVolume(const std::vector<glm::vec3>& corners, bool walkableTop);
    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
};

enum class NavPathStatus {
    Complete,  // reaches the requested end
    Partial,   // the end cannot be reached; the path ends at the closest reachable point
    Invalid,   // the start or the end is not near the mesh
};

struct NavPath {
    NavPathStatus status = NavPathStatus::Invalid;
    std::vector<glm::vec3> corners;  // start, every turn, end
    bool complete() const { return status == NavPathStatus::Complete; }
};

// A built (or loaded) navigation mesh with its query object.
class NavMesh {
public:
    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Builds from triangles; nothing (and an error line) when no walkable ground results.
    static std::unique_ptr<NavMesh> build(const NavGeometry& geometry, const NavBuildSettings& s);
    // Writes a baked file; false (and an error line) when it cannot be written.
    bool save(const std::string& path) const;
    // Reads a baked file; nothing (and an error line saying why) when it is missing, of
    // another version, truncated or corrupt.
    static std::unique_ptr<NavMesh> load(const std::string& path);

    const NavBuildSettings& settings() const { return settings_; }
    // What the mesh was built from, as Navigation::sourceHash put it (0: not known); kept in
    // the baked file so a bake of a scene that has changed since is known to be stale.
    std::uint64_t sourceHash() const { return sourceHash_; }
    void setSourceHash(std::uint64_t h) { sourceHash_ = h; }
    int tileCount() const;
    int polygonCount() const;

    // How far from a point the mesh is searched for the point's place on it.
    glm::vec3 searchExtents{2.0f, 4.0f, 2.0f};

    // The nearest point on the mesh within searchExtents.
    std::optional<glm::vec3> nearestPoint(const glm::vec3& p) const;
    NavPath findPath(const glm::vec3& from, const glm::vec3& to) const;

    dtNavMesh* detour() const { return mesh_; }
    dtNavMeshQuery* query() const { return query_; }
    const dtQueryFilter& filter() const { return *filter_; }

private:
    bool initQuery();
    // Copies one tile's Detour data into the mesh (Detour frees its copy with the mesh).
    bool addTileCopy(const unsigned char* data, int size);

    NavBuildSettings settings_;
    std::uint64_t sourceHash_ = 0;
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    std::unique_ptr<dtQueryFilter> filter_;
};

}  // namespace sp
