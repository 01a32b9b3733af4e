// Feeds arbitrary bytes to one of the animation asset parsers (chosen at build time by
// SP_FUZZ_ANIM_KIND: 0 clip, 1 controller, 2 timeline, 3 curve). A parse either gives an
// asset whose values stay finite wherever they are read, or fails with a message.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "app/AllTypes.h"
#include "fuzz/FuzzCheck.h"
#include "platform/anim/AnimAssets.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/Curve.h"
#include "platform/anim/Timeline.h"
#include "platform/core/Log.h"

namespace {

void sample(const sp::Curve& c) {
    const float start = c.startTime(), end = c.endTime();
    // Covers times before, at, between and well past the end points: a curve from 0 to 2 is read
    // at -1.5, 0, 1, 2, 4.25 and 100000.
    for (float t : {start - 1.5f, start, 0.5f * (start + end), end, end + 2.25f, 1e5f})
        sp::fuzz::require(std::isfinite(c.evaluate(t)),
                          "a loaded curve gives a value that is not finite");
}

}  // namespace

// libFuzzer calls this once before the first input, so the types are not registered again for each
// one.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    sp::registerAllTypes();
    sp::log().setEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The input has no terminating zero and may hold zeros inside, so its length must travel with
    // it.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    bool loaded = false;
    // The kind is fixed when building; any value other than 0, 1 or 2 takes the curve branch.
    switch (SP_FUZZ_ANIM_KIND) {
        case 0:
            if (auto clip = sp::parseClip(text, "fuzz.clip.yaml", "fuzz", error)) {
                loaded = true;
                for (const auto& track : clip->tracks()) sample(track.curve);
                // Zero is an accepted length; a negative, infinite or NaN one is not.
                sp::fuzz::require(std::isfinite(clip->length()) && clip->length() >= 0,
                                  "a clip's length");
            }
            break;
        case 1:
            // Only success or failure is kept here; the controller itself is dropped at once.
            loaded = sp::parseController(text, "fuzz.controller.yaml", "fuzz", error) != nullptr;
            break;
        case 2:
            if (auto tl = sp::parseTimeline(text, "fuzz.timeline.yaml", "fuzz", error)) {
                loaded = true;
                sp::fuzz::require(std::isfinite(tl->duration()), "a timeline's duration");
            }
            break;
        default:
            if (auto curve = sp::parseCurve(text, "fuzz.curve.yaml", error)) {
                loaded = true;
                sample(*curve);
            }
            break;
    }
    // Reached on success and failure alike, so a rejected input is also checked for its message.
    sp::fuzz::requireReason(loaded, error, "animation asset parser");
    // One process runs many inputs, so log entries must not pile up from one to the next.
    sp::log().clear();
    return 0;
}
