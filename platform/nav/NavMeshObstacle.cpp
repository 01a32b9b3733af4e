/*
 * Joins the object to the world's navigation when there is one, and leaves through the `nav_`
 * pointer set on joining, so disabling without a join does nothing.
 */
#include "platform/nav/NavMeshObstacle.h"

#include "platform/core/World.h"
#include "platform/nav/Navigation.h"

namespace sp {

void NavMeshObstacle::describe(TypeBuilder<NavMeshObstacle>& t) {
    t.field("radius", &NavMeshObstacle::radius);
    t.field("height", &NavMeshObstacle::height);
}

void NavMeshObstacle::onEnable() {
    if (Navigation* nav = world().system<Navigation>()) nav->addObstacle(*this);
}

void NavMeshObstacle::onDisable() {
    if (nav_) nav_->removeObstacle(*this);
}

}  // namespace sp
