#pragma once

namespace sp {

struct Options;
struct SessionConfig;

// Plays in a window: sets up the session, opens the window, builds the starting scene, then runs
// frames (world step, 3D draw, UI draw, present) until the window closes or --frames is reached,
// writing the last frame to --screenshot if asked. Returns the process exit code.
int runWindow(const Options& options, const SessionConfig& config);

}  // namespace sp
