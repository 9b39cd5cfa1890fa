#pragma once
#include <GL/gl.h>

#include "app/LossNotice.h"
#include "entities/GameEnd.h"

class CCamera;
class CWorld;

// The head-up display, drawn in eye coordinates at depth 1 over the finished
// scene (the game cycle loads the identity matrix first; at depth 1 the view
// spans about +-0.68 across and +-0.51 up and down).

// One corner of an untextured part of the display, its colour given with it:
// the parts then vary their colour as the level's glowing bands do, and the
// renderer shades both with the same programs.
void HudCorner(const GLfloat* colour, float x, float y, float z);

// The frame rate as "%f fps" in yellow, from (-0.5, -0.5, -1), in the
// world's bitmap font (display list 1000 + character code).
void DrawFrameRate(float fps);

// A textured square h high and w wide, left of the current origin with a gap
// of half its width, centred on it vertically.
void DrawIcon(GLuint texture, float h, float w);

// A strip of `count` coloured segments, value i taking values[i] of the full
// length, then a grey segment for the rest (drawn backwards over the others
// when the values add up to more than 1). Centred on the current origin
// vertically, growing to the right.
void DrawBars(const float* values, const float (*colors)[4], int count, float h, float length);

// The won or lost picture over the whole view, at depth 0.9.
void DrawEndScreen(const CWorld& world, bool won);

// The terrain's colour map, 0.2 square, with the altar's square and a marker
// where the camera is, an arrow from it along the camera's heading: world x
// runs from the map's right edge to its left, z from bottom to top. Leaves
// the marker's translation in effect.
void DrawMinimap(const CWorld& world, const CCamera& camera);

// The icons, bars and minimap of the display, laid out from (0.46, -0.43,
// -1): the store and the Glomper's appetite, and between them, to their
// left, what the player carries (CarryStrip.h); and the end pictures of the
// end the frame's update found (GameEndUpdate.h). A level without a player
// (or without a Glomper) has no store (no appetite) to show.
// The part given flashes: a red plate under it.
void DrawStatus(const CWorld& world, const CCamera& camera, const GameEnd& end,
                LossNotice::Part flashing = LossNotice::Part::kNone);
