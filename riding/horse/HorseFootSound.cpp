#include "riding/horse/HorseFootSound.h"

#include <algorithm>

#include "platform/core/MathUtil.h"
#include "platform/core/SceneObject.h"

namespace sp {

void HorseFootSound::describe(TypeBuilder<HorseFootSound>& t) {
    t.field("asource", &HorseFootSound::asource);
    t.field("horseStepSound", &HorseFootSound::horseStepSound);
    t.op("FootStepOne", &HorseFootSound::FootStepOne);
}

void HorseFootSound::FootStepOne() {
    // Five sounds are drawn from; a shorter list draws from what it holds, so a step never
    // reaches past its end.
    const int count = std::min<int>(kDrawnFrom, int(horseStepSound.size()));
    asource = object().getComponent<AudioSource>();
    AudioSource* source = asource.get();
    if (!source || count == 0) return;
    const int index = Random::shared().range(0, count);
    source->setClip(horseStepSound[std::size_t(index)]);
    source->play();
}

}  // namespace sp
