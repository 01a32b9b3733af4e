// Feeds arbitrary bytes to the baked navigation file reader. When the first byte is odd the
// rest gets its checksum appended, so mutations reach the header and the tiles instead of all
// stopping at the checksum. A file either loads into a mesh that answers queries, or is
// refused with a line saying why.
//
// With SP_FUZZ_WRITE_SEED=DIR it first writes a seed into DIR: a small baked mesh in that form.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMesh.h"

namespace {

std::string scratch() {
    return (std::filesystem::temp_directory_path() /
            ("sp_fuzz_nav_" + std::to_string(getpid()) + ".nav"))
        .string();
}

std::uint64_t fnv1a(const unsigned char* p, std::size_t n) {
    std::uint64_t h = 1469598103934665603ull;
    for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

void writeSeed(const std::filesystem::path& dir) {
    sp::NavGeometry g;
    g.addTriangle({-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, true);
    g.addTriangle({-10, 0, -10}, {10, 0, 10}, {-10, 0, 10}, true);
    g.addVolume({{-2, 0, -2}, {2, 0, -2}, {2, 0, 2}, {-2, 0, 2}, {-2, 2, -2}, {2, 2, 2}}, false);
    auto mesh = sp::NavMesh::build(g, sp::NavBuildSettings{});
    if (!mesh || !mesh->save(scratch())) return;
    std::ifstream in(scratch(), std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    bytes.resize(bytes.size() - sizeof(std::uint64_t));
    std::ofstream out(dir / "plane.navseed", std::ios::binary);
    out.put(1);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    sp::log().setEcho(false);
    if (const char* dir = std::getenv("SP_FUZZ_WRITE_SEED")) writeSeed(dir);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<unsigned char> bytes(data, data + size);
    if (!bytes.empty() && (bytes[0] & 1)) {
        bytes.erase(bytes.begin());
        const std::uint64_t sum = fnv1a(bytes.data(), bytes.size());
        const auto* p = reinterpret_cast<const unsigned char*>(&sum);
        bytes.insert(bytes.end(), p, p + sizeof sum);
    }
    const std::string path = scratch();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    sp::log().clear();
    auto mesh = sp::NavMesh::load(path);
    if (mesh) {
        mesh->nearestPoint({0, 0, 0});
        mesh->findPath({-8, 0, -8}, {8, 0, 8});
    } else {
        sp::fuzz::require(!sp::log().lines().empty(), "a refused navigation file gave no reason");
    }
    return 0;
}
