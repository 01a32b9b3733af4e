// Feeds arbitrary bytes to the cooked-document reader (the key is taken from the bytes, so
// mutations get past it). A cooked document is either refused or safe to walk whole.
//
// With SP_FUZZ_WRITE_SEED=DIR it first writes a seed into DIR: the park scene, cooked.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "fuzz/FuzzCheck.h"
#include "platform/core/DataFolders.h"
#include "platform/yaml/YamlDocument.h"

namespace {

std::size_t walk(const sp::yaml::Node& n) {
    std::size_t seen = 1;
    for (std::size_t i = 0; i < n.size(); ++i)
        seen += n.isMap() ? walk(n.key(i)) + walk(n.value(i)) : walk(n[i]);
    return seen;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (const char* dir = std::getenv("SP_FUZZ_WRITE_SEED")) {
        std::string text;
        sp::yaml::Error error;
        if (sp::yaml::readFile(sp::scenesDir() + "/GamePlay.yaml", text))
            if (auto doc = sp::yaml::Document::parse(text, error))
                std::ofstream(std::string(dir) + "/park.ydocseed", std::ios::binary)
                    << doc->cook(7);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::uint64_t key = 0;
    if (size >= 16) std::memcpy(&key, data + 8, sizeof key);
    if (auto doc = sp::yaml::Document::uncook(bytes, key))
        sp::fuzz::require(walk(doc->root()) == doc->expandedValues(),
                          "a cooked document walks to another size");
    return 0;
}
