// The baked navigation file: the mesh's build settings and Detour tiles as they are in
// memory, behind a magic, a format version and a checksum, so a stale or damaged bake is
// refused with a reason instead of being handed to Detour.
//
//   "SPNAVMSH"  u32 format version  u32 Detour tile version
//   u64 source hash: what the mesh was built from (see Navigation::sourceHash)
//   build settings: f32 radius height climb slope cellSize cellHeight, i32 tileCells
//   mesh params: f32 origin[3] tileWidth tileHeight, i32 maxTiles maxPolys
//   u32 tile count, then per tile: u32 byte count, the bytes
//   u64 FNV-1a of everything before it
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "platform/core/Log.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshInternal.h"

namespace sp {

namespace {

constexpr char kMagic[8] = {'S', 'P', 'N', 'A', 'V', 'M', 'S', 'H'};
constexpr std::uint32_t kFormatVersion = 2;

std::uint64_t fnv1a(const unsigned char* p, std::size_t n) {
    std::uint64_t h = 1469598103934665603ull;
    for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

struct Writer {
    std::vector<unsigned char> bytes;
    template <class T>
    void put(const T& v) {
        const auto* p = reinterpret_cast<const unsigned char*>(&v);
        bytes.insert(bytes.end(), p, p + sizeof v);
    }
    void put(const unsigned char* p, std::size_t n) { bytes.insert(bytes.end(), p, p + n); }
};

struct Reader {
    const std::vector<unsigned char>& bytes;
    std::size_t at = 0;
    std::size_t end;
    bool ok = true;
    template <class T>
    T get() {
        T v{};
        if (end - at < sizeof v) {
            ok = false;
            return v;
        }
        std::memcpy(&v, bytes.data() + at, sizeof v);
        at += sizeof v;
        return v;
    }
    const unsigned char* take(std::size_t n) {
        if (end - at < n) {
            ok = false;
            return nullptr;
        }
        const unsigned char* p = bytes.data() + at;
        at += n;
        return p;
    }
};

void refuse(const std::string& path, const std::string& why) {
    logError("Navigation: baked file '" + path + "' " + why);
}

}  // namespace

bool NavMesh::save(const std::string& path) const {
    Writer w;
    w.put(reinterpret_cast<const unsigned char*>(kMagic), sizeof kMagic);
    w.put(kFormatVersion);
    w.put(static_cast<std::uint32_t>(DT_NAVMESH_VERSION));
    w.put(sourceHash_);
    const NavBuildSettings& s = settings_;
    for (float f :
         {s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope, s.cellSize, s.cellHeight})
        w.put(f);
    w.put(static_cast<std::int32_t>(s.tileCells));
    const dtNavMeshParams* p = mesh_->getParams();
    for (float f : {p->orig[0], p->orig[1], p->orig[2], p->tileWidth, p->tileHeight}) w.put(f);
    w.put(static_cast<std::int32_t>(p->maxTiles));
    w.put(static_cast<std::int32_t>(p->maxPolys));
    w.put(static_cast<std::uint32_t>(tileCount()));
    const dtNavMesh* m = mesh_;
    for (int i = 0; i < m->getMaxTiles(); ++i) {
        const dtMeshTile* t = m->getTile(i);
        if (!t || !t->header) continue;
        w.put(static_cast<std::uint32_t>(t->dataSize));
        w.put(t->data, t->dataSize);
    }
    w.put(fnv1a(w.bytes.data(), w.bytes.size()));

    // Written beside the target and renamed over it, so a failed write keeps the old bake and
    // two games baking at once never write into one half-made file.
    const std::string temp = path + ".part" + std::to_string(std::random_device{}());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(w.bytes.data()),
                  static_cast<std::streamsize>(w.bytes.size()));
        if (!out.good()) {
            logError("Navigation: cannot write baked file '" + path + "'");
            std::remove(temp.c_str());
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        logError("Navigation: cannot write baked file '" + path + "': " + ec.message());
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

std::unique_ptr<NavMesh> NavMesh::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        refuse(path, "cannot be read");
        return nullptr;
    }
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    if (bytes.size() < sizeof kMagic + 8 || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        refuse(path, "is not a baked navigation mesh");
        return nullptr;
    }
    Reader r{bytes, sizeof kMagic, bytes.size() - sizeof(std::uint64_t)};
    const auto version = r.get<std::uint32_t>();
    if (version != kFormatVersion) {
        refuse(path, "has format version " + std::to_string(version) + "; this build reads " +
                         std::to_string(kFormatVersion));
        return nullptr;
    }
    std::uint64_t stored;
    std::memcpy(&stored, bytes.data() + r.end, sizeof stored);
    if (fnv1a(bytes.data(), r.end) != stored) {
        refuse(path, "is corrupt (checksum mismatch)");
        return nullptr;
    }
    if (r.get<std::uint32_t>() != static_cast<std::uint32_t>(DT_NAVMESH_VERSION)) {
        refuse(path, "was baked with another navigation library version; bake it again");
        return nullptr;
    }
    auto mesh = std::make_unique<NavMesh>();
    mesh->sourceHash_ = r.get<std::uint64_t>();
    NavBuildSettings& s = mesh->settings_;
    for (float* f : {&s.agentRadius, &s.agentHeight, &s.agentMaxClimb, &s.agentMaxSlope,
                     &s.cellSize, &s.cellHeight})
        *f = r.get<float>();
    s.tileCells = r.get<std::int32_t>();
    dtNavMeshParams params{};
    for (float* f :
         {&params.orig[0], &params.orig[1], &params.orig[2], &params.tileWidth, &params.tileHeight})
        *f = r.get<float>();
    params.maxTiles = r.get<std::int32_t>();
    params.maxPolys = r.get<std::int32_t>();
    const auto tiles = r.get<std::uint32_t>();
    // The builder makes at most 4096 tiles of 65536 polygons; Detour sizes its tables by these.
    const bool sane = std::isfinite(params.orig[0]) && std::isfinite(params.orig[1]) &&
                      std::isfinite(params.orig[2]) && params.tileWidth > 0 &&
                      params.tileHeight > 0 && std::isfinite(params.tileWidth) &&
                      std::isfinite(params.tileHeight) && params.maxTiles <= 4096 &&
                      params.maxPolys <= 65536;
    if (!r.ok || !sane || params.maxTiles <= 0 || params.maxPolys <= 0 ||
        tiles > std::uint32_t(params.maxTiles)) {
        refuse(path, "has a damaged header");
        return nullptr;
    }
    mesh->mesh_ = dtAllocNavMesh();
    if (!mesh->mesh_ || dtStatusFailed(mesh->mesh_->init(&params))) {
        refuse(path, "describes a mesh that cannot be set up");
        return nullptr;
    }
    for (std::uint32_t i = 0; i < tiles; ++i) {
        const auto size = r.get<std::uint32_t>();
        const unsigned char* data = r.ok ? r.take(size) : nullptr;
        if (!data) {
            refuse(path, "is truncated");
            return nullptr;
        }
        if (!navTileIsSound(data, static_cast<int>(size))) {
            refuse(path, "has a damaged tile");
            return nullptr;
        }
        if (!mesh->addTileCopy(data, static_cast<int>(size))) {
            refuse(path, "has a tile that does not fit the mesh");
            return nullptr;
        }
    }
    if (r.at != r.end) {
        refuse(path, "has trailing data");
        return nullptr;
    }
    if (!mesh->initQuery()) return nullptr;
    return mesh;
}

}  // namespace sp
