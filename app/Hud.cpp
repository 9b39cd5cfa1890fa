#include "app/Hud.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/CarryStrip.h"
#include "core/CCamera.h"
#include "core/DisplayLists.h"
#include "core/LevelFacts.h"
#include "entities/CGlomper.h"
#include "entities/CPlayer.h"
#include "resources/CTexture.h"
#include "scenery/CTerrain.h"
#include "world/CWorld.h"

namespace {

constexpr float kIconSize = 0.035f;
// The rows of the store's icon and strip and of the appetite's.
constexpr float kStoreRowY = -0.43f;
constexpr float kAppetiteRowY = -0.47f;
constexpr float kBarHeight = 0.015f;
constexpr float kBarLength = 0.2f;
// A full store strip holds six animals.
constexpr float kStoreShare = 1.0f / 6.0f;
// Each chicken still to be eaten is a fifth of the Glomper's strip.
constexpr float kAppetiteShare = 0.2f;
constexpr float kMapSize = 0.2f;
// The player's marker, centred on the player's place: large enough to be
// found on the map at a glance (about 7 pixels of an 800 x 600 view).
constexpr float kMarkerSize = 0.011f;
// The altar's square on the map, and the arrow of the player's heading: from
// its base, just clear of the marker's corners, it reaches this far ahead of
// the marker's centre and is this wide either side at its base.
constexpr float kAltarMarkSize = 0.018f;
constexpr float kArrowBase = 0.009f;
constexpr float kArrowReach = 0.036f;
constexpr float kArrowHalfWidth = 0.012f;
constexpr float kDegreesToRadians = 0.017453292f;

// A quad in colour from (0, 0) to (length, h), corners from (length, h)
// round to (length, 0); a negative length draws it leftwards.
void Quad(const GLfloat* colour, float length, float h)
{
    glBegin(GL_QUADS);
    HudCorner(colour, length, h, 0.0f);
    HudCorner(colour, 0.0f, h, 0.0f);
    HudCorner(colour, 0.0f, 0.0f, 0.0f);
    HudCorner(colour, length, 0.0f, 0.0f);
    glEnd();
}

// From the map's corner at x 0, z 0 (its bottom right) to the world point (x, z).
float MapX(float x) { return kMapSize - x / static_cast<float>(GetTerrainSize()) * kMapSize; }
float MapY(float z) { return z / static_cast<float>(GetTerrainSize()) * kMapSize; }

void DrawAltarMark()
{
    const float x = MapX(level::kAltarX) - 0.5f * kAltarMarkSize;
    const float y = MapY(level::kAltarZ) - 0.5f * kAltarMarkSize;
    const GLfloat colour[4] = {1.0f, 0.3f, 0.1f, 1.0f};
    glBegin(GL_QUADS);
    HudCorner(colour, x + kAltarMarkSize, y + kAltarMarkSize, 0.0f);
    HudCorner(colour, x, y + kAltarMarkSize, 0.0f);
    HudCorner(colour, x, y, 0.0f);
    HudCorner(colour, x + kAltarMarkSize, y, 0.0f);
    glEnd();
}

// A light triangle from the marker's edge the way the camera looks. The
// camera walks along (-sin yaw, cos yaw) in x and z, and the map mirrors x,
// so on the map the heading is (sin yaw, cos yaw). It starts beside the
// marker, which stays as dark as ever for those who read the map by it.
// Wound counter-clockwise, as the face culling the level leaves on keeps.
void DrawHeadingArrow(float yaw)
{
    const float ax = std::sin(yaw * kDegreesToRadians);
    const float ay = std::cos(yaw * kDegreesToRadians);
    const float bx = kArrowBase * ax, by = kArrowBase * ay;
    const GLfloat colour[4] = {1.0f, 1.0f, 0.3f, 0.9f};
    glBegin(GL_TRIANGLES);
    HudCorner(colour, kArrowReach * ax, kArrowReach * ay, 0.0f);
    HudCorner(colour, bx - kArrowHalfWidth * ay, by + kArrowHalfWidth * ax, 0.0f);
    HudCorner(colour, bx + kArrowHalfWidth * ay, by - kArrowHalfWidth * ax, 0.0f);
    glEnd();
}

// A red plate under a part of the display that flashes, in eye coordinates
// at depth 1.
void FlashPlate(float left, float bottom, float right, float top)
{
    glPushMatrix();
    glLoadIdentity();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    const GLfloat colour[4] = {1.0f, 0.1f, 0.05f, 0.6f};
    glBegin(GL_QUADS);
    HudCorner(colour, right, top, -1.0f);
    HudCorner(colour, left, top, -1.0f);
    HudCorner(colour, left, bottom, -1.0f);
    HudCorner(colour, right, bottom, -1.0f);
    glEnd();
    glDisable(GL_BLEND);
    glPopMatrix();
}

// The plates of the store's row and the appetite's, icon and strip, each
// reaching half-way to the other row.
void FlashPlateOfRow(float rowY)
{
    FlashPlate(0.40f, rowY - 0.0195f, 0.665f, rowY + 0.0195f);
}

void DrawStoreBar(const CStore& store)
{
    const int girls = static_cast<int>(store.StoreGirls().size());
    const int chickens = static_cast<int>(store.StoreChickens().size());
    const float values[2] = {girls * kStoreShare, chickens * kStoreShare};
    const float colors[2][4] = {{0.0f, 1.0f, 0.0f, 0.3f}, {1.0f, 0.0f, 0.0f, 0.3f}};
    DrawBars(values, colors, 2, kBarHeight, kBarLength);
}

}  // namespace

void HudCorner(const GLfloat* colour, float x, float y, float z)
{
    glColor4fv(colour);
    glVertex3f(x, y, z);
}

void DrawFrameRate(float fps)
{
    glColor3f(1.0f, 1.0f, 0.0f);
    glRasterPos3f(-0.5f, -0.5f, -1.0f);
    glListBase(displaylist::kFontBase);
    char text[64];
    std::snprintf(text, sizeof text, "%f fps", static_cast<double>(fps));
    glCallLists(static_cast<GLsizei>(std::strlen(text)), GL_UNSIGNED_BYTE, text);
}

void DrawIcon(GLuint texture, float h, float w)
{
    glPushMatrix();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    glTranslatef(-1.5f * w, -0.5f * h, 0.0f);
    // The picture as it is: white times the texture, as the carry strip's
    // slots draw theirs, so that the renderer needs one program for both.
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBindTexture(GL_TEXTURE_2D, texture);
    glEnable(GL_TEXTURE_2D);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(0.0f, h, 0.0f);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(0.0f, 0.0f, 0.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(w, 0.0f, 0.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(w, h, 0.0f);
    glEnd();
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glPopMatrix();
}

void DrawBars(const float* values, const float (*colors)[4], int count, float h, float length)
{
    glPushMatrix();
    glTranslatef(0.0f, -0.5f * h, 0.0f);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    float sum = 0.0f;
    for (int i = 0; i < count; ++i) {
        const float segment = length * values[i];
        Quad(colors[i], segment, h);
        glTranslatef(segment, 0.0f, 0.0f);
        sum += segment;
    }
    const GLfloat grey[4] = {0.2f, 0.2f, 0.2f, 0.3f};
    Quad(grey, length - sum, h);
    glDisable(GL_COLOR_MATERIAL);
    glDisable(GL_BLEND);
    glPopMatrix();
}

void DrawEndScreen(const CWorld& world, bool won)
{
    const CTexture* picture = won ? world.wonTexture.get() : world.lostTexture.get();
    glPushMatrix();
    glLoadIdentity();
    glTranslatef(-0.62f, -0.5f, -0.9f);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glBindTexture(GL_TEXTURE_2D, picture ? picture->texID : 0);
    glEnable(GL_TEXTURE_2D);
    glBegin(GL_QUADS);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(1.24f, 1.0f, 0.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(0.0f, 1.0f, 0.0f);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(0.0f, 0.0f, 0.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(1.24f, 0.0f, 0.0f);
    glEnd();
    glDisable(GL_TEXTURE_2D);
    glPopMatrix();
}

void DrawMinimap(const CWorld&, const CCamera& camera)
{
    const CTexture* map = GetTerrainColorMap();
    glColor4f(1.0f, 1.0f, 1.0f, 0.7f);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glBindTexture(GL_TEXTURE_2D, map ? map->texID : 0);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    // Mirrored across: world x grows from the map's right edge to its left.
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(kMapSize, kMapSize, 0.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(0.0f, kMapSize, 0.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(0.0f, 0.0f, 0.0f);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(kMapSize, 0.0f, 0.0f);
    glEnd();
    glDisable(GL_TEXTURE_2D);
    DrawAltarMark();

    glTranslatef(MapX(camera.position.x), MapY(camera.position.z), 0.0f);
    DrawHeadingArrow(camera.yaw);
    const GLfloat black[4] = {0.0f, 0.0f, 0.0f, 0.9f};
    glPushMatrix();
    glTranslatef(-0.5f * kMarkerSize, -0.5f * kMarkerSize, 0.0f);
    Quad(black, kMarkerSize, kMarkerSize);
    glPopMatrix();
    glDisable(GL_BLEND);
}

void DrawStatus(const CWorld& world, const CCamera& camera, const GameEnd& end, LossNotice::Part flashing)
{
    if (flashing == LossNotice::Part::kStore) FlashPlateOfRow(kStoreRowY);
    if (flashing == LossNotice::Part::kAppetite) FlashPlateOfRow(kAppetiteRowY);
    glTranslatef(0.46f, kStoreRowY, -1.0f);
    DrawIcon(world.storeIcon, kIconSize, kIconSize);
    if (world.player) {
        DrawStoreBar(world.player->Store());
        DrawCarryStrip({world.chickenIcon, world.girlIcon}, world.player->Store().CarriedChickens(),
                       int(world.player->Store().CarriedGirlList().size()),
                       flashing == LossNotice::Part::kCarryStrip);
    }
    // The lost picture first: when both ends hold the won one covers it.
    if (end.lost) DrawEndScreen(world, false);

    glTranslatef(0.0f, kAppetiteRowY - kStoreRowY, 0.0f);
    DrawIcon(world.glomperIcon, kIconSize, kIconSize);
    if (world.glomper) {
        const int toEat = world.glomper->chickensToEat;
        const float appetite[1] = {toEat * kAppetiteShare};
        const float yellow[1][4] = {{1.0f, 1.0f, 0.0f, 0.3f}};
        DrawBars(appetite, yellow, 1, kBarHeight, kBarLength);
    }
    if (end.won) DrawEndScreen(world, true);

    glTranslatef(0.0f, 0.08f, 0.0f);
    DrawMinimap(world, camera);
}
