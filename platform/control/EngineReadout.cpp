/*
 * Shares the most recently enabled readout through one static reference.
 */
#include "platform/control/EngineReadout.h"

namespace sp {

Ref<EngineReadout> EngineReadout::running_;

void EngineReadout::describe(TypeBuilder<EngineReadout>& t) {
    t.field("label", &EngineReadout::label);
}

EngineReadout* EngineReadout::current() { return running_.get(); }

void EngineReadout::onEnable() { running_ = this; }

void EngineReadout::onDisable() {
    // Another readout may have been enabled since; its entry must survive this one's disabling.
    if (running_.get() == this) running_.reset();
}

}  // namespace sp
