#pragma once
#include <string>

#include "platform/core/Registry.h"

namespace sp {

// Keeps the scene's navigation mesh baked in a file of the baked folder (see bakedDir): read
// from there when it was baked from exactly this scene's surfaces, built and written there
// otherwise. It asks for the mesh on its first frame, so the cost falls on loading the scene
// and never on the moment the first walker sets off. The file is the scene's only while the
// scene is live: once it goes (left for another scene, or switched off), whatever ground is
// left is built in memory and the bake is neither read nor written over for it.
class NavMeshBake : public Component {
public:
    static constexpr std::string_view kTypeName = "NavMeshBake";
    static void describe(TypeBuilder<NavMeshBake>& t);

    // The file's name inside the baked folder (no folders of its own).
    std::string file;

    void onCreate() override;
    void onEnable() override;
    void onFirstFrame() override;
    void onDisable() override;

private:
    // The full path, once `file` is known to be a plain name; empty otherwise.
    std::string path_;
};

}  // namespace sp
