#pragma once

// A demo is a text file: a header of three lines, then one line per thing
// the level took from outside, frame by frame, then an end line.
//
//   glomper-demo 1        the format and its version
//   game 1.2.0            the game that recorded it
//   pace own              the pace it began at: own or relaxed
//   second 1767484800     the calendar second from the next frame on
//   jump                  space (or the controller's A) reached the level
//   mouse 412 300         a drag to window coordinates (412, 300)
//   restart               a new game: the level built afresh
//   pace relaxed          the pace changed
//   f 0.0166666675 U-L-   one frame: its time in seconds and the held arrows
//                         (U D L R, - for one not held); while a controller
//                         is plugged in, its sticks' four axes follow (left
//                         x, left y, right x, right y)
//   end 10800 0123456789abcdef   the frames recorded and the state after them
//
// The lines between two frame lines are what happened between those frames,
// in order. A file without its end line was cut short (a game killed while it
// recorded): it plays up to where it stops.
namespace demo {

constexpr const char* kMagic = "glomper-demo";
constexpr int kFormatVersion = 1;
// No line of a demo is longer than this, newline included.
constexpr int kLongestLine = 128;

}  // namespace demo
