// Turns world triangles into a tiled Detour mesh with Recast, one tile at a time, so a large
// park never needs one huge voxel grid and the polygon vertex limit of a tile is never hit.
#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <memory>

#include "platform/core/Log.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshInternal.h"

namespace sp {

namespace {

// Passes Recast's error messages on to the log and drops its progress and warning messages.
class RecastLog : public rcContext {
public:
    RecastLog() : rcContext(true) {}

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR) logError("Navigation: " + std::string(msg, len));
    }
};

// One deleter with an overload per Recast type, so an early return in buildTile frees each grid
// made so far with its matching rcFree function.
struct RcFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RcPtr = std::unique_ptr<T, RcFree>;

// Walkable whichever way a triangle is wound: scenes are authored left-handed and Recast
// reads winding right-handed, so the winding says nothing about which side is up.
std::vector<unsigned char> triangleAreas(const NavGeometry& g, float maxSlopeDegrees) {
    // The y of a unit normal is the cosine of the slope: a 45 degree limit gives about 0.707, and
    // steeper faces fall below it.
    const float minUp = std::cos(glm::radians(maxSlopeDegrees));
    // Triangles left at RC_NULL_AREA are still rasterized later, so steep or unwalkable ones block
    // the way instead of vanishing.
    std::vector<unsigned char> areas(g.triangleCount(), RC_NULL_AREA);
    for (int t = 0; t < g.triangleCount(); ++t) {
        if (!g.walkable[t]) continue;
        const glm::vec3& a = g.vertices[g.indices[3 * t]];
        const glm::vec3& b = g.vertices[g.indices[3 * t + 1]];
        const glm::vec3& c = g.vertices[g.indices[3 * t + 2]];
        glm::vec3 n = glm::cross(b - a, c - a);
        const float len = glm::length(n);
        // A triangle without area has no normal; skipping it avoids a division by zero.
        if (len <= 0) continue;
        if (std::abs(n.y) / len >= minUp) areas[t] = RC_WALKABLE_AREA;
    }
    return areas;
}

// Shared by all tiles and made of references, so the vectors in NavMesh::build must outlive the
// buildTile calls.
struct TileInput {
    const NavGeometry& geometry;
    const std::vector<unsigned char>& areas;
    const std::vector<glm::vec3>& triMin;  // per-triangle bounds, for picking a tile's share
    const std::vector<glm::vec3>& triMax;
};

// One tile's Detour data, or empty when the tile holds no walkable ground.
std::vector<unsigned char> buildTile(const TileInput& in, const rcConfig& base, int tx, int ty,
                                     int maxPolys, RecastLog& ctx, bool& failed) {
    // The shared bounds cover the whole mesh, so this copy narrows x and z to one tile and keeps
    // the full height. With 0.2 m cells and 64-cell tiles a tile is 12.8 m wide, and tx = 2 starts
    // 25.6 m from the origin.
    rcConfig cfg = base;
    const float tileWorld = cfg.tileSize * cfg.cs;
    cfg.bmin[0] = base.bmin[0] + tx * tileWorld;
    cfg.bmin[2] = base.bmin[2] + ty * tileWorld;
    cfg.bmax[0] = cfg.bmin[0] + tileWorld;
    cfg.bmax[2] = cfg.bmin[2] + tileWorld;
    // The border lets the erosion and region passes see past the tile edge, so tiles meet.
    const float border = cfg.borderSize * cfg.cs;
    cfg.bmin[0] -= border;
    cfg.bmin[2] -= border;
    cfg.bmax[0] += border;
    cfg.bmax[2] += border;
    // The border is added on both sides: 64 cells with a border of 6 make a grid of 76.
    cfg.width = cfg.height = cfg.tileSize + cfg.borderSize * 2;

    std::vector<int> tris;
    std::vector<unsigned char> areas;
    // Overlap is tested against the widened bounds, so a triangle near a tile edge goes into
    // several tiles. The copied indices still count from the start of the full vertex array, which
    // is why that whole array goes to Recast.
    for (int t = 0; t < in.geometry.triangleCount(); ++t) {
        const glm::vec3& lo = in.triMin[t];
        const glm::vec3& hi = in.triMax[t];
        if (hi.x < cfg.bmin[0] || lo.x > cfg.bmax[0] || hi.z < cfg.bmin[2] || lo.z > cfg.bmax[2])
            continue;
        tris.insert(tris.end(), in.geometry.indices.begin() + 3 * t,
                    in.geometry.indices.begin() + 3 * t + 3);
        areas.push_back(in.areas[t]);
    }
    // An empty result with `failed` untouched means no ground here, and the build goes on; with
    // `failed` set it ends the whole build.
    if (tris.empty()) return {};

    RcPtr<rcHeightfield> hf(rcAllocHeightfield());
    if (!hf || !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs,
                                    cfg.ch)) {
        failed = true;
        return {};
    }
    const float* verts = &in.geometry.vertices[0].x;
    // Where voxel spans merge with tops within walkableClimb cells of each other, the walkable
    // area wins over the null one.
    if (!rcRasterizeTriangles(&ctx, verts, static_cast<int>(in.geometry.vertices.size()),
                              tris.data(), areas.data(), static_cast<int>(areas.size()), *hf,
                              cfg.walkableClimb)) {
        failed = true;
        return {};
    }
    // Order matters: the first filter makes low obstacles such as kerbs walkable, then the other
    // two take away ledges and spots without headroom, including any the first one just added.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);

    RcPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf)) {
        failed = true;
        return {};
    }
    // Fill solids before eroding, so agents keep their radius from them like from any wall.
    for (const NavGeometry::Volume& v : in.geometry.volumes) {
        // Starting inverted lets the first corner set both bounds. A footprint point's y is world
        // z, hence the mix of y and z in the test below.
        glm::vec2 lo(INFINITY), hi(-INFINITY);
        std::vector<float> poly;
        for (const glm::vec2& p : v.footprint) {
            // Recast reads only x and z of these points; the height range is passed separately, so
            // y can be 0.
            poly.insert(poly.end(), {p.x, 0, p.y});
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        if (hi.x < cfg.bmin[0] || lo.x > cfg.bmax[0] || hi.y < cfg.bmin[2] || lo.y > cfg.bmax[2])
            continue;
        // A walkable solid is cleared only to 1.5 cells below its top, so the ground on it
        // survives: with 0.1 m cells and a top at 2 m, up to 1.85 m. Other solids are cleared to
        // one cell above their top.
        const float top = v.walkableTop ? v.maxY - 1.5f * cfg.ch : v.maxY + cfg.ch;
        // A walkable slab no thicker than half a cell has no inside left to clear.
        if (top > v.minY - cfg.ch)
            rcMarkConvexPolyArea(&ctx, poly.data(), static_cast<int>(v.footprint.size()),
                                 v.minY - cfg.ch, top, RC_NULL_AREA, *chf);
    }
    // Erosion takes the agent's radius off the walkable area, so paths can treat the agent as a
    // point. It must come before the distance field, which rcBuildRegions in turn needs.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
        failed = true;
        return {};
    }
    // The compact heightfield holds its own data, so the solid one can be freed early to keep peak
    // memory down.
    hf.reset();

    RcPtr<rcContourSet> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
        failed = true;
        return {};
    }
    if (cset->nconts == 0) return {};
    RcPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
    RcPtr<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    if (!pmesh || !dmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh) ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError,
                               *dmesh)) {
        failed = true;
        return {};
    }
    if (pmesh->npolys == 0) return {};
    if (pmesh->npolys > maxPolys) {
        logError(
            "Navigation: a tile holds more polygons than the mesh can address; use a "
            "smaller tile size");
        failed = true;
        return {};
    }
    // Recast leaves these flags at zero, and a polygon without flags is passed over by the path
    // queries.
    for (int i = 0; i < pmesh->npolys; ++i)
        pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kNavWalkFlag : 0;

    dtNavMeshCreateParams p{};
    p.verts = pmesh->verts;
    p.vertCount = pmesh->nverts;
    p.polys = pmesh->polys;
    p.polyAreas = pmesh->areas;
    p.polyFlags = pmesh->flags;
    p.polyCount = pmesh->npolys;
    p.nvp = pmesh->nvp;
    p.detailMeshes = dmesh->meshes;
    p.detailVerts = dmesh->verts;
    p.detailVertsCount = dmesh->nverts;
    p.detailTris = dmesh->tris;
    p.detailTriCount = dmesh->ntris;
    // Cell counts go back to metres with their rounding kept: a 0.5 m radius on 0.2 m cells became
    // 3 cells and is stored as 0.6 m.
    p.walkableHeight = cfg.walkableHeight * cfg.ch;
    p.walkableRadius = cfg.walkableRadius * cfg.cs;
    p.walkableClimb = cfg.walkableClimb * cfg.ch;
    p.tileX = tx;
    p.tileY = ty;
    p.tileLayer = 0;
    // Recast has already taken the border off these bounds, so they come from pmesh and not from
    // the widened cfg.
    rcVcopy(p.bmin, pmesh->bmin);
    rcVcopy(p.bmax, pmesh->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &data, &size)) {
        logError("Navigation: could not pack a tile of the mesh");
        failed = true;
        return {};
    }
    // The block comes from Detour's allocator, so it is copied out and handed back through dtFree.
    std::vector<unsigned char> out(data, data + size);
    dtFree(data);
    return out;
}

bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

// Each triangle brings its own three vertices and shares none: the third one added to an empty
// geometry uses indices 6, 7 and 8. `walkable` grows by one entry per triangle, a match
// NavMesh::build checks.
void NavGeometry::addTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                              bool isWalkable) {
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    indices.insert(indices.end(), {base, base + 1, base + 2});
    walkable.push_back(isWalkable ? 1 : 0);
}

// Reduces a solid to an upright prism: its convex outline seen from above and its lowest and
// highest y.
void NavGeometry::addVolume(const std::vector<glm::vec3>& corners, bool walkableTop) {
    Volume v;
    v.walkableTop = walkableTop;
    v.minY = INFINITY;
    v.maxY = -INFINITY;
    std::vector<glm::vec2> pts;
    for (const glm::vec3& c : corners) {
        pts.emplace_back(c.x, c.z);
        v.minY = std::min(v.minY, c.y);
        v.maxY = std::max(v.maxY, c.y);
    }
    // Convex hull of the footprint (monotone chain).
    std::sort(pts.begin(), pts.end(), [](const glm::vec2& a, const glm::vec2& b) {
        return a.x != b.x ? a.x < b.x : a.y < b.y;
    });
    // Positive when o, a, b turn counter-clockwise, zero when they lie in line; the <= 0 tests
    // below thus also drop points in the middle of a straight edge.
    auto cross = [](const glm::vec2& o, const glm::vec2& a, const glm::vec2& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<glm::vec2> hull(2 * pts.size());
    std::size_t k = 0;
    // First chain, from the lowest x to the highest. Both chains together store fewer than twice
    // the point count, which is the size given to `hull`.
    for (std::size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    // Second chain, back from the last point but one; `lower` stops it from popping points of the
    // first chain.
    for (std::size_t i = pts.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    // The second chain ends on the starting point again, so that copy is cut: a square leaves k at
    // 5 and keeps 4 corners.
    hull.resize(k > 1 ? k - 1 : k);
    if (hull.size() < 3) return;  // seen edge-on from above: no footprint to fill
    v.footprint = std::move(hull);
    volumes.push_back(std::move(v));
}

// Validates the input, lays a grid of tiles over its bounds and builds them row by row. A single
// failed tile gives up the whole mesh and returns null.
std::unique_ptr<NavMesh> NavMesh::build(const NavGeometry& g, const NavBuildSettings& s) {
    if (g.triangleCount() == 0 || g.walkable.size() != g.indices.size() / 3) {
        logError("Navigation: nothing to build the navigation mesh from");
        return nullptr;
    }
    // Written as !(x > 0) rather than x <= 0 so that NaN is refused too.
    if (!(s.cellSize > 0) || !(s.cellHeight > 0) || !(s.agentHeight > 0) || !(s.agentRadius >= 0) ||
        !(s.agentMaxClimb >= 0) || s.tileCells < 8) {
        logError("Navigation: the mesh build settings are out of range");
        return nullptr;
    }
    for (int idx : g.indices)
        if (idx < 0 || idx >= static_cast<int>(g.vertices.size())) {
            logError("Navigation: a triangle refers to a vertex that does not exist");
            return nullptr;
        }
    std::vector<glm::vec3> triMin(g.triangleCount()), triMax(g.triangleCount());
    glm::vec3 lo(INFINITY), hi(-INFINITY);
    for (int t = 0; t < g.triangleCount(); ++t) {
        glm::vec3 a = g.vertices[g.indices[3 * t]], b = g.vertices[g.indices[3 * t + 1]],
                  c = g.vertices[g.indices[3 * t + 2]];
        if (!finite(a) || !finite(b) || !finite(c)) {
            logError("Navigation: a walkable surface has a vertex that is not a finite number");
            return nullptr;
        }
        triMin[t] = glm::min(a, glm::min(b, c));
        triMax[t] = glm::max(a, glm::max(b, c));
        lo = glm::min(lo, triMin[t]);
        hi = glm::max(hi, triMax[t]);
    }

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so the mesh never assumes a smaller or
    // more agile agent than asked for. On 0.15 m cells a height of 2 m gives 14, and a climb of
    // 0.4 m gives 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    // Border edges are split at 12 metres, counted in cells: 48 for 0.25 m cells.
    cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Region limits are areas in cells, so they shrink with the cell size: 64 cells of 0.25 m are
    // 4 square metres. Smaller isolated patches are dropped, and regions under 400 cells are
    // merged into a neighbour where possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    // Detour takes at most 6 vertices per polygon.
    cfg.maxVertsPerPoly = 6;
    cfg.tileSize = s.tileCells;
    // Must stay wider than the erosion radius, or the false walls at the grid's edge would eat
    // into the tile itself.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.detailSampleDist = 6 * cfg.cs;
    cfg.detailSampleMaxError = 1 * cfg.ch;
    rcVcopy(cfg.bmin, &lo.x);
    rcVcopy(cfg.bmax, &hi.x);
    // Voxel tops round up to the next cell; starting the grid a hair less than a cell below
    // the lowest point puts ground at whole-cell heights (most of a park) a hair above its true
    // height instead of a whole cell above it.
    cfg.bmin[1] -= cfg.ch * 0.99f;
    // Room above the highest ground for the agents standing on it.
    cfg.bmax[1] += s.agentHeight;

    int gw = 0, gh = 0;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &gw, &gh);
    // Rounds up so a partly filled last tile counts: 130 cells in 64-cell tiles need 3.
    const int tw = (gw + cfg.tileSize - 1) / cfg.tileSize;
    const int th = (gh + cfg.tileSize - 1) / cfg.tileSize;
    // Polygon references are 32 bits: tile bits + polygon bits leave at least 10 for the salt.
    const int tileBits = static_cast<int>(dtIlog2(dtNextPow2(static_cast<unsigned>(tw * th))));
    if (tileBits > 12) {
        logError(
            "Navigation: the walkable area needs more tiles than the mesh can hold; "
            "use a larger tile size");
        return nullptr;
    }
    // Tiles and polygons share 22 bits. 300 tiles round up to 512, so 9 bits leave 13, or 8192
    // polygons per tile; at the limit of 12 tile bits, 10 remain, or 1024.
    const int polyBits = std::min(22 - tileBits, 16);

    auto mesh = std::make_unique<NavMesh>();
    mesh->settings_ = s;
    mesh->mesh_ = dtAllocNavMesh();
    dtNavMeshParams params{};
    // Detour places tiles from this origin, so it must be the same corner buildTile counts tx and
    // ty from.
    rcVcopy(params.orig, cfg.bmin);
    params.tileWidth = params.tileHeight = cfg.tileSize * cfg.cs;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << polyBits;
    if (!mesh->mesh_ || dtStatusFailed(mesh->mesh_->init(&params))) {
        logError("Navigation: could not set up the navigation mesh");
        return nullptr;
    }

    RecastLog ctx;
    const std::vector<unsigned char> areas = triangleAreas(g, s.agentMaxSlope);
    const TileInput input{g, areas, triMin, triMax};
    int tiles = 0;
    for (int ty = 0; ty < th; ++ty)
        for (int tx = 0; tx < tw; ++tx) {
            bool failed = false;
            std::vector<unsigned char> data =
                buildTile(input, cfg, tx, ty, params.maxPolys, ctx, failed);
            if (failed) return nullptr;
            // A tile without ground is simply absent from the mesh.
            if (data.empty()) continue;
            if (!mesh->addTileCopy(data.data(), static_cast<int>(data.size()))) return nullptr;
            ++tiles;
        }
    if (tiles == 0) {
        logError("Navigation: the walkable surfaces leave no ground an agent can stand on");
        return nullptr;
    }
    if (!mesh->initQuery()) return nullptr;
    return mesh;
}

}  // namespace sp
