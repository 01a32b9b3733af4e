// Feeds arbitrary bytes to the material parser: a material whose colours and numbers are all
// finite, or a refusal with a message.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "app/AllTypes.h"
#include "fuzz/FuzzCheck.h"
#include "platform/core/Log.h"
#include "platform/render/MaterialFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    sp::registerAllTypes();
    sp::log().setEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto m = sp::parseMaterial(std::string_view(reinterpret_cast<const char*>(data), size),
                               "fuzz.yaml", error);
    sp::fuzz::requireReason(m != nullptr, error, "material parser");
    if (m) {
        const glm::vec4 c = m->color();
        sp::fuzz::require(std::isfinite(c.r + c.g + c.b + c.a),
                          "a loaded material's colour is not finite");
    }
    sp::log().clear();
    return 0;
}
