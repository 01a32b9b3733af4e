#pragma once
#include "platform/core/EventList.h"
#include "platform/core/Registry.h"

namespace sp {

// A volume that fires OnEnter when an object tagged "Box" arrives.
class boxtrigger : public Component {
public:
    static constexpr std::string_view kTypeName = "boxtrigger";
    static void describe(TypeBuilder<boxtrigger>& t);

    EventList OnEnter;

    void onTriggerEnter(Collider& other) override;
};

}  // namespace sp
