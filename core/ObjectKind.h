#pragma once

// What an object is to what touches it. A creature reacts to a touch by the
// kind the touched object reports, so that it needs no header of the layers
// that define the objects it meets.
enum class ObjectKind {
    Other,  // nothing any creature reacts to
    Fire,   // the smoke plume: shakes the player's view
};
