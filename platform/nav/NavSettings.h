#pragma once

namespace sp {

// How the walkable surfaces are turned into a navigation mesh. The defaults suit a
// person-sized walker in a park; all lengths in metres, the slope in degrees.
struct NavBuildSettings {
    float agentRadius = 0.5f;    // the mesh keeps this far from walls and edges
    float agentHeight = 2.0f;    // clearance needed under overhangs
    float agentMaxClimb = 0.4f;  // steps up to this height are walked over
    float agentMaxSlope = 45;    // steeper ground is not walkable
    float cellSize = 0.3f;       // horizontal resolution of the voxel grid
    float cellHeight = 0.2f;     // vertical resolution of the voxel grid
    int tileCells = 64;          // tile edge in cells; large parks are built tile by tile
};

}  // namespace sp
