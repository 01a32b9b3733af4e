#pragma once

namespace sp {

class SceneObject;

// What the crossbow needs of the creature it is fought against, which is built in a folder the
// crossbow cannot include: whom the creature hunts (that character shoots, so its animator
// plays the shot). A component of the creature implements this; the fight stands it down by
// disabling it when the creature dies.
class CrossbowQuarry {
public:
    virtual ~CrossbowQuarry() = default;
    // The character the creature goes after: the one holding the crossbow.
    virtual SceneObject* quarryHunter() const = 0;
};

}  // namespace sp
