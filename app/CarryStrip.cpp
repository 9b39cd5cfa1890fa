#include "app/CarryStrip.h"

#include "app/Hud.h"

namespace {

constexpr float kSlotSize = 0.035f;
constexpr float kSlotPitch = 0.04f;
// The chickens' slots from the left, then after a gap the girls'.
constexpr float kChickensLeft = 0.185f;
constexpr float kGirlsLeft = 0.275f;
constexpr float kStripMiddleY = -0.45f;
constexpr float kDepth = -1.0f;
// The dark plate under the slots reaches this far beyond them.
constexpr float kPlateMargin = 0.007f;
// A free slot: the icon's shape, darkened and mostly see-through.
constexpr float kFreeSlot[4] = {0.3f, 0.3f, 0.3f, 0.25f};

void Slot(GLuint texture, float left, bool held)
{
    const float bottom = kStripMiddleY - 0.5f * kSlotSize;
    // White leaves a held slot's icon as it is; one texture mode for both
    // kinds of slot spares the renderer a program.
    if (held) {
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    } else {
        glColor4fv(kFreeSlot);
    }
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBindTexture(GL_TEXTURE_2D, texture);
    glEnable(GL_TEXTURE_2D);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(left, bottom + kSlotSize, kDepth);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(left, bottom, kDepth);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(left + kSlotSize, bottom, kDepth);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(left + kSlotSize, bottom + kSlotSize, kDepth);
    glEnd();
    glDisable(GL_TEXTURE_2D);
}

void Plate(bool flashing)
{
    const float left = kChickensLeft - kPlateMargin;
    const float right = kGirlsLeft + (kCarryStripGirls - 1) * kSlotPitch + kSlotSize + kPlateMargin;
    const float bottom = kStripMiddleY - 0.5f * kSlotSize - kPlateMargin;
    const float top = kStripMiddleY + 0.5f * kSlotSize + kPlateMargin;
    const GLfloat red[4] = {1.0f, 0.1f, 0.05f, 0.6f};
    const GLfloat dark[4] = {0.0f, 0.0f, 0.0f, 0.35f};
    const GLfloat* colour = flashing ? red : dark;
    glBegin(GL_QUADS);
    HudCorner(colour, right, top, kDepth);
    HudCorner(colour, left, top, kDepth);
    HudCorner(colour, left, bottom, kDepth);
    HudCorner(colour, right, bottom, kDepth);
    glEnd();
}

}  // namespace

void DrawCarryStrip(const CarryStripIcons& icons, int chickens, int girls, bool flashing)
{
    glPushMatrix();
    glLoadIdentity();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    Plate(flashing);
    for (int i = 0; i < kCarryStripChickens; ++i) Slot(icons.chicken, kChickensLeft + i * kSlotPitch, i < chickens);
    for (int i = 0; i < kCarryStripGirls; ++i) Slot(icons.girl, kGirlsLeft + i * kSlotPitch, i < girls);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glDisable(GL_BLEND);
    glPopMatrix();
}
