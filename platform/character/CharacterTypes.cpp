/*
 * Enters CharacterBody in the shared registry, then leaves clips, rigs and controllers to
 * registerCharacterAssets.
 */
#include "platform/character/CharacterTypes.h"

#include "platform/character/CharacterBody.h"
#include "platform/character/CharacterBuilder.h"
#include "platform/core/Registry.h"

namespace sp {

void registerCharacterTypes() {
    registry().add<CharacterBody>();
    registerCharacterAssets();
}

}  // namespace sp
