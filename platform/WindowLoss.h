#pragma once

// A window destroyed by another program leaves the game drawing into nothing:
// every frame would raise X errors, and Xlib's own handler ends the process at
// the first one without the game's teardown. Instead the first X error about
// the game's window (the drawable current when this is called) reports the
// loss once on stderr and calls endLoop, which leaves the main loop so that
// the teardown runs; later errors of the same loss (the rest of the frame,
// the window's own destruction) pass quietly. Other X errors go to the
// handler that was in place before.
namespace platform {

void EndLoopWhenWindowIsLost(void (*endLoop)());

}  // namespace platform
