#pragma once
#include "platform/core/Registry.h"
#include "platform/nav/NavMeshAgent.h"

namespace sp {

// A chaser: sends its navigation agent after a moving target every frame.
class SampleNavMesh : public Component {
public:
    static constexpr std::string_view kTypeName = "SampleNavMesh";
    static void describe(TypeBuilder<SampleNavMesh>& t);

    // What it chases.
    Ref<SceneObject> Target;
    // The agent on its own object, fetched on the first frame.
    Ref<NavMeshAgent> Agent;

    void onFirstFrame() override;
    void onFrame() override;
};

}  // namespace sp
