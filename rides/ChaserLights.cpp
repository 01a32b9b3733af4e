/*
 * Steps a highlight along a chain of segments by rewriting one colour channel of the two marker
 * sprites in each. The routine dims the whole chain, then lights marker 0 and marker 1 of a
 * segment in turn, waiting between changes, and moves on to the next segment. With no segments it
 * ends without waiting.
 */
#include "rides/ChaserLights.h"

#include "platform/core/SceneObject.h"
#include "platform/render/SpriteRenderer.h"

namespace sp {

namespace {
SpriteRenderer* marker(SceneObject& chain, std::size_t segment, std::size_t sprite) {
    if (segment >= chain.childCount()) return nullptr;
    SceneObject* seg = chain.child(segment);
    if (sprite >= seg->childCount()) return nullptr;
    return seg->child(sprite)->getComponent<SpriteRenderer>();
}
glm::vec4 colourOf(SpriteRenderer* s) { return s ? s->color : glm::vec4(1); }
void paint(SpriteRenderer* s, glm::vec4 colour, int channel, float value) {
    if (!s) return;
    colour[channel] = value;
    s->color = colour;
}
}  // namespace

// A member, not a free function: the compiler we build the sanitizer tests with cannot
// instrument free-standing coroutines.
Routine ChaserLights::run(SceneObject& chain, const float* seconds) const {
    const std::size_t n = chain.childCount();
    for (std::size_t s = 0; s < n; ++s) {
        const glm::vec4 c = colourOf(marker(chain, s, 0));
        paint(marker(chain, s, 0), c, channel, dim);
        paint(marker(chain, s, 1), c, channel, dim);
    }
    std::size_t i = 0;
    glm::vec4 c(1);
    while (i < n) {
        c = colourOf(marker(chain, i, 0));
        paint(marker(chain, i, 0), c, channel, lit);
        co_await wait(*seconds);
        paint(marker(chain, i, 0), c, channel, dim);
        paint(marker(chain, i, 1), c, channel, lit);
        ++i;
        co_await wait(*seconds);
        // i has already moved on, so i - 1 is the segment just left; with n = 3, i can be 3 here
        // and wraps to 0 only afterwards.
        paint(marker(chain, i - 1, 1), c, channel, dim);
        if (i == n) i = 0;
        paint(marker(chain, i, 0), c, channel, lit);
        paint(marker(chain, i, 1), c, channel, dim);
    }
}

}  // namespace sp
