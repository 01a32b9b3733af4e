#pragma once
#include "platform/core/Registry.h"
#include "platform/ui/TextLabel.h"

namespace sp {

// The screen's engine gauge: one running at a time, with the label a vehicle writes its
// engine value into.
class EngineReadout : public Component {
public:
    static constexpr std::string_view kTypeName = "EngineReadout";
    static void describe(TypeBuilder<EngineReadout>& t);

    Ref<TextLabel> label;

    // The readout running now, or none.
    static EngineReadout* current();

    void onEnable() override;
    void onDisable() override;

private:
    static Ref<EngineReadout> running_;
};

}  // namespace sp
