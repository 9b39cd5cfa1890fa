#pragma once
#include <GL/gl.h>

// What the player carries, as the display shows it beside the store and
// appetite bars: a slot per chicken and per girl the hands can hold, the
// held ones in full colour, the free ones faint. In eye coordinates at depth
// 1, like the rest of the display, from x 0.185 to 0.39 and y -0.4675 to
// -0.4325: left of the store icon, between the two bars.
struct CarryStripIcons {
    GLuint chicken = 0;
    GLuint girl = 0;
};

// Slots the strip shows: as many as the hands hold at most.
constexpr int kCarryStripChickens = 2;
constexpr int kCarryStripGirls = 3;

// Draws the strip for the counts carried (clamped to the slots), on a red
// plate in place of the dark one while it flashes. Leaves the matrix and the
// GL state as the other display elements do: blending and texturing off, the
// texture environment GL_REPLACE.
void DrawCarryStrip(const CarryStripIcons& icons, int chickens, int girls, bool flashing);
