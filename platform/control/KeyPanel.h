#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Lifetime.h"
#include "platform/core/Registry.h"

namespace sp {

// The keyboard panel of a vehicle: on every physics step it tells its subscribers which of its
// keys are held, each by its place in `keys` (possibly none).
class KeyPanel : public Component {
public:
    static constexpr std::string_view kTypeName = "KeyPanel";
    static void describe(TypeBuilder<KeyPanel>& t);

    using Report = std::function<void(const std::vector<int>& held)>;

    // Key names as Input knows them; a key's code is its place in this list. By default the
    // helicopter's: speed up, speed down, forward, back, left, right, turn left, turn right.
    std::vector<std::string> keys = {"space", "c", "w", "s", "a", "d", "q", "e"};

    // `report` hears every step until `owner` is gone.
    void subscribe(Report report, Component* owner);
    // The codes held at the last step, in the order of `keys`.
    const std::vector<int>& held() const { return held_; }

    void onPhysicsStep() override;

private:
    struct Subscriber {
        Report report;
        std::shared_ptr<LifeToken> owner;
    };
    std::vector<Subscriber> subscribers_;
    std::vector<int> held_;
};

}  // namespace sp
