#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/WorldSystem.h"
#include "platform/nav/NavMesh.h"

class dtCrowd;

namespace sp {

class World;
class SceneObject;
class NavMeshAgent;
class NavMeshObstacle;
class NavMeshSurface;

// The navigation service of a world: the mesh (built from the live walkable surfaces the
// first frame after they change, or loaded from a baked file) and the crowd that steers every
// agent on it, so agents walk around one another.
class Navigation : public WorldSystem {
public:
    explicit Navigation(World& world, NavBuildSettings settings = {});
    ~Navigation() override;

    // Used by the next build.
    NavBuildSettings settings;

    // Builds the mesh from the live surfaces now. False (with an error line) when they give no
    // walkable ground; agents then stand still.
    bool build();
    // Replaces the mesh with a baked one; from then on surfaces no longer rebuild it. False
    // (with an error line saying why) when the file is refused; the current mesh stays.
    bool loadBaked(const std::string& path);
    // Writes the current mesh (built from the surfaces first if they changed) to `path`.
    bool bake(const std::string& path);
    // From now on the mesh is kept in `path`: when it is needed it is read from there if that
    // bake was made from exactly the live surfaces (and these settings), and otherwise built
    // and written there. Empty: built in memory only.
    void setBakeFile(std::string path);
    const std::string& bakeFile() const { return bakeFile_; }
    // A checksum of what the mesh would be built from now: the surfaces' shapes and the
    // settings. A bake carries the one it was made from.
    std::uint64_t sourceHash() const;

    // The mesh, brought up to date with the surfaces; none when there is no walkable ground.
    const NavMesh* mesh();
    NavPath findPath(const glm::vec3& from, const glm::vec3& to);
    std::optional<glm::vec3> nearestPoint(const glm::vec3& p);

    int agentCount() const { return static_cast<int>(agents_.size()); }
    dtCrowd* crowd() const { return crowd_; }

    void frame() override;

    // Called by the components as they go live and dormant.
    void addSurface(NavMeshSurface& s);
    void removeSurface(NavMeshSurface& s);
    void addAgent(NavMeshAgent& a);
    void removeAgent(NavMeshAgent& a);
    void addObstacle(NavMeshObstacle& o);
    void removeObstacle(NavMeshObstacle& o);
    bool setDestination(NavMeshAgent& a, const glm::vec3& target);
    void resetPath(NavMeshAgent& a);
    bool warp(NavMeshAgent& a, const glm::vec3& position);
    int crowdTargetState(const NavMeshAgent& a) const;
    float measureRemaining(const NavMeshAgent& a) const;

private:
    NavGeometry gather() const;
    void resetCrowd(int capacity);
    bool place(NavMeshAgent& a, const glm::vec3& position);
    void unplace(NavMeshAgent& a);
    void request(NavMeshAgent& a);
    void syncParameters(NavMeshAgent& a);
    void brake(NavMeshAgent& a);
    void afterUpdate(NavMeshAgent& a, float dt);
    // Puts each obstacle where its object stands (or takes it out when off the mesh) and
    // gives it the velocity it moved at, so the agents steer round it this update.
    void syncObstacles(float dt);
    void unplaceObstacle(NavMeshObstacle& o);

    World& world_;
    std::vector<NavMeshSurface*> surfaces_;
    std::vector<NavMeshAgent*> agents_;
    std::vector<NavMeshObstacle*> obstacles_;
    std::unique_ptr<NavMesh> mesh_;
    bool dirty_ = false;
    bool baked_ = false;
    std::string bakeFile_;
    dtCrowd* crowd_ = nullptr;
    int capacity_ = 0;
};

}  // namespace sp
