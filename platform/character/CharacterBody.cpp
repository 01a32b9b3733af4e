/*
 * Gives its object a character when it is created, choosing the builder by the kind string. One
 * fixed name ties the parts together: the builders give it to the new root, and body() finds the
 * root by it, which is also how onCreate knows that there is nothing left to build.
 */
#include "platform/character/CharacterBody.h"

#include "platform/character/CharacterBuilder.h"
#include "platform/character/CharacterDress.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace sp {

namespace {
constexpr const char* kBodyName = "Body";
}

void CharacterBody::describe(TypeBuilder<CharacterBody>& t) {
    t.field("kind", &CharacterBody::kind);
    t.field("skin", &CharacterBody::skin);
    t.field("hair", &CharacterBody::hair);
    t.field("shirt", &CharacterBody::shirt);
    t.field("trousers", &CharacterBody::trousers);
    t.field("shoes", &CharacterBody::shoes);
    t.field("longHair", &CharacterBody::longHair);
}

SceneObject* CharacterBody::body() const { return object().find(kBodyName); }

void CharacterBody::onCreate() {
    // A copy of a built character already carries its body.
    if (body()) return;
    World& w = world();
    if (kind == "humanoid") {
        // Only humanoids use the colour fields and longHair; the horse and shark builders have
        // colours of their own.
        CharacterLook look;
        look.skin = skin;
        look.hair = hair;
        look.shirt = shirt;
        look.trousers = trousers;
        look.shoes = shoes;
        look.longHair = longHair;
        CharacterBuilder::humanoid(w, kBodyName, &object(), look, characterDress());
    } else if (kind == "horse") {
        CharacterBuilder::horse(w, kBodyName, &object(), characterDress());
    } else if (kind == "shark") {
        CharacterBuilder::shark(w, kBodyName, &object(), characterDress());
    } else {
        // Kinds are matched exactly, so "Horse" ends up here: it is logged and no body is built.
        logError("CharacterBody on " + object().path() + ": unknown kind '" + kind +
                 "' (humanoid, horse or shark)");
    }
}

}  // namespace sp
