#pragma once
// Shared between the mesh builder, the baked-file reader and the queries.

namespace sp {

// The polygon flag every walkable polygon carries; the query filter passes only these.
constexpr unsigned short kNavWalkFlag = 1;

// Whether `size` bytes are exactly what a Detour tile with this header's counts occupies and
// every index inside points within the tile, so a baked tile that lies is refused before
// Detour reads past its end.
bool navTileIsSound(const unsigned char* data, int size);

}  // namespace sp
