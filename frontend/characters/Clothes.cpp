/*
 * Shows the objects in ClothesActive and hides those in ClothesFalse, skipping empty references.
 */
#include "frontend/characters/Clothes.h"

#include "platform/core/SceneObject.h"

namespace sp {

void Clothes::describe(TypeBuilder<Clothes>& t) {
    t.field("ClothesActive", &Clothes::ClothesActive);
    t.field("ClothesFalse", &Clothes::ClothesFalse);
    t.op("ClothesActiveFalse", &Clothes::ClothesActiveFalse);
}

void Clothes::ClothesActiveFalse() {
    for (const auto& o : ClothesActive)
        if (SceneObject* obj = o.get()) obj->setActive(true);
    // Runs second, so an object listed in both sets ends up hidden.
    for (const auto& o : ClothesFalse)
        if (SceneObject* obj = o.get()) obj->setActive(false);
}

}  // namespace sp
