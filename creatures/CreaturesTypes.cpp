#include "creatures/CreaturesTypes.h"

#include <string>

#include "creatures/AIPark.h"
#include "creatures/AiParkPosition.h"
#include "creatures/AiParkPosition1.h"
#include "creatures/NavigateToTarget1.h"
#include "creatures/SampleNavMesh.h"
#include "creatures/shark/SharkAI.h"
#include "creatures/shark/SharkPosition.h"

namespace sp {

// Each walker carries a tag of its own, so only its own waypoints answer it where routes
// share a path.
constexpr int kWalkerTags = 24;

void registerCreaturesTypes() {
    Registry& r = registry();
    r.add<AIPark>();
    r.add<AiParkPosition>();
    r.add<NavigateToTarget1>();
    r.add<AiParkPosition1>();
    r.add<SampleNavMesh>();
    r.add<SharkAI>();
    r.add<SharkPosition>();
    for (int i = 1; i <= kWalkerTags; ++i) r.addTag("Walker" + std::to_string(i));
}

}  // namespace sp
