#pragma once
#include "platform/core/EventList.h"
#include "platform/core/Registry.h"

namespace sp {

// The hoop's volume: a ball dropping through it holds the ball still while the score plays
// (`before`, then `after` `time` seconds later), then lets it fall on.
class BasketBall : public Component {
public:
    static constexpr std::string_view kTypeName = "BasketBall";
    static void describe(TypeBuilder<BasketBall>& t);

    // The ball whose body is held still.
    Ref<SceneObject> ball;
    EventList before;
    EventList after;
    float time = 0;

    void onTriggerEnter(Collider& other) override;
    Routine wait();

private:
    void holdBall(bool hold);
};

}  // namespace sp
