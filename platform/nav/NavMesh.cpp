/*
 * Wraps a Detour navigation mesh: checks raw tile data, copies tiles into the mesh, and answers
 * nearest-point and path queries. The mesh must exist before tiles are added or the query object
 * is set up, and queries need both. A path is found in two stages, first as a corridor of
 * polygons, then as the corners of the shortest line through it. All queries share one filter and
 * one search box.
 */
#include "platform/nav/NavMesh.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/nav/NavMeshInternal.h"

namespace sp {

namespace {
constexpr int kMaxPathPolys = 1024;
constexpr int kMaxCorners = 256;
// Size of the node pool for Detour's search; a search that runs out of nodes yields a partial
// path.
constexpr int kQueryNodes = 4096;

// Rounds up to a multiple of four, as Detour pads each section of a tile: 5 becomes 8, 8 stays 8.
int align4(int x) { return (x + 3) & ~3; }
}  // namespace

namespace {
template <class T>
T at(const unsigned char* base, std::size_t i) {
    // Copied out byte by byte because the buffer need not be aligned for T.
    T v;
    std::memcpy(&v, base + i * sizeof(T), sizeof v);
    return v;
}

bool finite(const float* v, int n) {
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}
}  // namespace

// Works from the outside in: header, counts, total size, then the contents of the sections. The
// order matters, since each step reads through numbers that the steps before it have tested.
bool navTileIsSound(const unsigned char* data, int size) {
    if (size < static_cast<int>(sizeof(dtMeshHeader))) return false;
    dtMeshHeader h;
    std::memcpy(&h, data, sizeof h);
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return false;
    const int counts[] = {h.polyCount,       h.vertCount,      h.maxLinkCount, h.detailMeshCount,
                          h.detailVertCount, h.detailTriCount, h.bvNodeCount,  h.offMeshConCount};
    for (int c : counts)
        if (c < 0 || c > (1 << 24)) return false;
    // The sections lie one after another in this order. The sum must equal the size exactly, so
    // both a truncated tile and one with trailing bytes are refused.
    const long long expected =
        align4(sizeof(dtMeshHeader)) + align4(sizeof(float) * 3 * h.vertCount) +
        align4(sizeof(dtPoly) * h.polyCount) + align4(sizeof(dtLink) * h.maxLinkCount) +
        align4(sizeof(dtPolyDetail) * h.detailMeshCount) +
        align4(sizeof(float) * 3 * h.detailVertCount) + align4(4 * h.detailTriCount) +
        align4(sizeof(dtBVNode) * h.bvNodeCount) +
        align4(sizeof(dtOffMeshConnection) * h.offMeshConCount);
    if (expected != size) return false;
    if (!finite(h.bmin, 3) || !finite(h.bmax, 3) || !std::isfinite(h.bvQuantFactor) ||
        !std::isfinite(h.walkableHeight) || !std::isfinite(h.walkableRadius) ||
        !std::isfinite(h.walkableClimb))
        return false;
    // Detour trusts every index in a tile; a baked file is checked for all of them here.
    const unsigned char* verts = data + align4(sizeof(dtMeshHeader));
    const unsigned char* polys = verts + align4(sizeof(float) * 3 * h.vertCount);
    const unsigned char* details =
        polys + align4(sizeof(dtPoly) * h.polyCount) + align4(sizeof(dtLink) * h.maxLinkCount);
    const unsigned char* detailVerts = details + align4(sizeof(dtPolyDetail) * h.detailMeshCount);
    const unsigned char* detailTris = detailVerts + align4(sizeof(float) * 3 * h.detailVertCount);
    const unsigned char* bvNodes = detailTris + align4(4 * h.detailTriCount);
    const unsigned char* offMesh = bvNodes + align4(sizeof(dtBVNode) * h.bvNodeCount);
    for (int i = 0; i < 3 * h.vertCount; ++i)
        if (!std::isfinite(at<float>(verts, i))) return false;
    for (int i = 0; i < 3 * h.detailVertCount; ++i)
        if (!std::isfinite(at<float>(detailVerts, i))) return false;
    // Polygons below offMeshBase are ground, those from it on are off-mesh connections.
    if (h.offMeshBase < 0 || h.offMeshBase > h.polyCount ||
        h.offMeshBase + h.offMeshConCount > h.polyCount)
        return false;
    for (int i = 0; i < h.polyCount; ++i) {
        const dtPoly p = at<dtPoly>(polys, i);
        const bool ground = p.getType() == DT_POLYTYPE_GROUND;
        // Ground polygons need three or more corners and a detail entry under the same index; an
        // off-mesh connection is a segment with exactly two.
        if (ground ? (p.vertCount < 3 || p.vertCount > DT_VERTS_PER_POLYGON ||
                      i >= h.detailMeshCount || i >= h.offMeshBase)
                   : (p.getType() != DT_POLYTYPE_OFFMESH_CONNECTION || p.vertCount != 2 ||
                      i < h.offMeshBase))
            return false;
        for (int v = 0; v < p.vertCount; ++v) {
            if (p.verts[v] >= h.vertCount) return false;
            // A neighbour is stored as its index plus one, with 0 for none. With 10 polygons, 10
            // means polygon 9 and passes, while 11 is refused. Values with DT_EXT_LINK set
            // describe a tile border instead of an index.
            const unsigned short nei = p.neis[v];
            if (!(nei & DT_EXT_LINK) && nei != 0 && nei - 1 >= h.polyCount) return false;
        }
        if (!ground) continue;
        const dtPolyDetail d = at<dtPolyDetail>(details, i);
        // Widened to 64 bits so that a base near the 32-bit limit cannot wrap: 4294967295 + 1
        // would otherwise come out as 0 and pass.
        if (std::uint64_t(d.vertBase) + d.vertCount > std::uint64_t(h.detailVertCount) ||
            std::uint64_t(d.triBase) + d.triCount > std::uint64_t(h.detailTriCount))
            return false;
        // Queries assume every polygon has triangles, each of three distinct corners.
        if (d.triCount == 0) return false;
        for (int t = 0; t < d.triCount; ++t) {
            // Each detail triangle takes four bytes, three corners and a flag byte. Corners count
            // the polygon's own vertices first and its detail vertices after them, so 5 plus 2
            // vertices allow 0 to 6.
            const unsigned char* tri = detailTris + std::size_t(d.triBase + t) * 4;
            for (int k = 0; k < 3; ++k)
                if (tri[k] >= p.vertCount + d.vertCount) return false;
            if (tri[0] == tri[1] || tri[1] == tri[2] || tri[0] == tri[2]) return false;
        }
    }
    for (int i = 0; i < h.bvNodeCount; ++i)
        if (at<dtBVNode>(bvNodes, i).i >= h.polyCount) return false;
    for (int i = 0; i < h.offMeshConCount; ++i) {
        // The six floats of pos are the connection's two end points.
        const dtOffMeshConnection c = at<dtOffMeshConnection>(offMesh, i);
        if (c.poly >= h.polyCount || !finite(c.pos, 6) || !std::isfinite(c.rad)) return false;
    }
    return true;
}

NavMesh::NavMesh() : filter_(std::make_unique<dtQueryFilter>()) {
    // A polygon is usable if it has the walk flag; with no exclude flags, nothing else can rule it
    // out.
    filter_->setIncludeFlags(kNavWalkFlag);
    filter_->setExcludeFlags(0);
}

NavMesh::~NavMesh() {
    // The query refers to the mesh, so it goes first. Both calls accept null, which covers a mesh
    // whose setup stopped halfway.
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

bool NavMesh::addTileCopy(const unsigned char* data, int size) {
    // Detour frees the tile with its own allocator because of DT_TILE_FREE_DATA, so the copy must
    // come from dtAlloc. Ownership passes only when addTile succeeds; after a failure the copy is
    // still ours to free.
    auto* copy = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
    if (!copy) return false;
    std::memcpy(copy, data, size);
    if (dtStatusFailed(mesh_->addTile(copy, size, DT_TILE_FREE_DATA, 0, nullptr))) {
        dtFree(copy);
        logError("Navigation: a tile of the mesh was refused");
        return false;
    }
    return true;
}

bool NavMesh::initQuery() {
    query_ = dtAllocNavMeshQuery();
    if (!query_ || dtStatusFailed(query_->init(mesh_, kQueryNodes))) {
        logError("Navigation: could not set up path queries");
        return false;
    }
    return true;
}

int NavMesh::tileCount() const {
    int n = 0;
    // Detour's getTile is public only in its const form, hence the const pointer.
    const dtNavMesh* m = mesh_;
    // The loop runs over slots, not tiles; an unused slot has no header.
    for (int i = 0; i < m->getMaxTiles(); ++i)
        if (const dtMeshTile* t = m->getTile(i); t && t->header) ++n;
    return n;
}

int NavMesh::polygonCount() const {
    int n = 0;
    const dtNavMesh* m = mesh_;
    for (int i = 0; i < m->getMaxTiles(); ++i)
        if (const dtMeshTile* t = m->getTile(i); t && t->header) n += t->header->polyCount;
    return n;
}

std::optional<glm::vec3> NavMesh::nearestPoint(const glm::vec3& p) const {
    dtPolyRef ref = 0;
    glm::vec3 out;
    // A search that finds no polygon still succeeds, leaving ref at 0, so both are tested. The
    // extents reach out on each side: a point at height 10 with an extent of 4 is searched from 6
    // to 14.
    if (dtStatusFailed(
            query_->findNearestPoly(&p.x, &searchExtents.x, filter_.get(), &ref, &out.x)) ||
        !ref)
        return std::nullopt;
    return out;
}

NavPath NavMesh::findPath(const glm::vec3& from, const glm::vec3& to) const {
    NavPath result;
    dtPolyRef startRef = 0, endRef = 0;
    glm::vec3 start, end;
    query_->findNearestPoly(&from.x, &searchExtents.x, filter_.get(), &startRef, &start.x);
    query_->findNearestPoly(&to.x, &searchExtents.x, filter_.get(), &endRef, &end.x);
    // The refs start at 0 and stay there when nothing is near, which leaves the result Invalid and
    // without corners.
    if (!startRef || !endRef) return result;

    dtPolyRef polys[kMaxPathPolys];
    int count = 0;
    const dtStatus status = query_->findPath(startRef, endRef, &start.x, &end.x, filter_.get(),
                                             polys, &count, kMaxPathPolys);
    if (dtStatusFailed(status) || count == 0) return result;
    result.status = NavPathStatus::Complete;
    // Also covers a corridor longer than kMaxPathPolys, which is cut before the end polygon. The
    // end is then moved onto the last polygon reached, since the corners must finish inside the
    // corridor.
    if (polys[count - 1] != endRef || (status & DT_PARTIAL_RESULT)) {
        result.status = NavPathStatus::Partial;
        query_->closestPointOnPoly(polys[count - 1], &end.x, &end.x, nullptr);
    }
    float corners[kMaxCorners * 3];
    int cornerCount = 0;
    // Reduces the corridor to its turning points. When start and end share a polygon the corridor
    // is that one polygon, and the corners are just the two points.
    query_->findStraightPath(&start.x, &end.x, polys, count, corners, nullptr, nullptr,
                             &cornerCount, kMaxCorners);
    for (int i = 0; i < cornerCount; ++i)
        result.corners.emplace_back(corners[3 * i], corners[3 * i + 1], corners[3 * i + 2]);
    return result;
}

}  // namespace sp
