#pragma once
#include <string>

#include "platform/core/Registry.h"

namespace sp {

// Keeps the scene's navigation mesh baked in a file of the baked folder (see bakedDir): read
// from there when it was baked from exactly this scene's surfaces, built and written there
// otherwise. It asks for the mesh on its first frame, so the cost falls on loading the scene
// and never on the moment the first walker sets off.
class NavMeshBake : public Component {
public:
    static constexpr std::string_view kTypeName = "NavMeshBake";
    static void describe(TypeBuilder<NavMeshBake>& t);

    // The file's name inside the baked folder (no folders of its own).
    std::string file;

    void onCreate() override;
    void onFirstFrame() override;
};

}  // namespace sp
