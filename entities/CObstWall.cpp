/*
 * Keeps a stone wall at ground level while the player is near and below it otherwise, and draws it
 * with OpenGL. Prepare chooses baseHeight, which Draw then uses, so Prepare has to come first. The
 * constructor already makes a texture, so it needs a current GL context. The sizes must be set
 * before the first Draw, which records the faces for good.
 */
#include "entities/CObstWall.h"

#include <GL/gl.h>

#include "audio/CSoundAudio.h"
#include "core/CPlane.h"
#include "core/CalculateNormal.h"
#include "core/LevelFacts.h"
#include "core/PlayerLookup.h"
#include "core/Toggles.h"
#include "resources/CTexture.h"
#include "scenery/CTerrain.h"

namespace {

// The ground is measured this far along x from the wall's position.
constexpr float kGroundProbe = 60.0f;
// The stone repeats five times over its own size.
constexpr float kTextureRepeats = 5.0f;

void Vertex(float s, float t, float x, float y, float z)
{
    glTexCoord2f(s, t);
    glVertex3f(x, y, z);
}

}  // namespace

CObstWall::CObstWall()
{
    wallTexture = std::make_unique<CTexture>();
    wallTexture->LoadTexture("data/wall/stone.bmp");
    glGenTextures(1, &wallTexture->texID);
    glBindTexture(GL_TEXTURE_2D, wallTexture->texID);
    wallTexture->Upload();
    radius = 10.0f;
    BuildPlanes();
}

// The texture's destructor deletes its name and frees its pixels and palette.
CObstWall::~CObstWall() = default;

void CObstWall::BuildPlanes()
{
    // Three points of the vertical plane the wall stands in.
    const float x = level::kWallObstacleX, z = level::kWallObstacleZ;
    // All three points share z, so the plane faces along z; it comes from level constants, so the
    // constructor can build it before position is set.
    plane = std::make_unique<CPlane>(Vector3(x, 150.0f, z), Vector3(x + 95.0f, 150.0f, z), Vector3(x, 250.0f, z));
    hasPlane = true;
}

void CObstWall::Prepare()
{
    const float ground = GetTerrainHeight(position.x + kGroundProbe, position.z);
    const bool near = HorizontalDistanceToPlayer(*this) < kRiseDistance;
    // With the ground at 50, baseHeight is 50 near the player and -10 away from it.
    baseHeight = near ? ground : ground - kSunkDepth;
    // raised still holds the previous call's answer here, so the sound plays once per rise and not
    // in every near frame.
    if (near && !raised && riseSound) riseSound->Play();
    raised = near;
    CEntity::Prepare();
}

void CObstWall::Draw(CCamera*)
{
    glPushMatrix();
    if (!listBuilt) {
        listBuilt = true;
        // The list holds the faces without the wall's position, so moving the wall needs no new
        // list; GL_COMPILE only records, and the drawing comes below.
        glNewList(kDisplayList, GL_COMPILE);
        DrawGeometry();
        glEndList();
    }
    glTranslatef(position.x, baseHeight, position.z);
    // The quarter turn takes local z to world x and local x to world -z, so the length runs along
    // x.
    glRotatef(90.0f, 0.0f, 1.0f, 0.0f);
    if (GetDisplayLists()) {
        glCallList(kDisplayList);
    } else {
        DrawGeometry();
    }
    glPopMatrix();
}

void CObstWall::DrawGeometry()
{
    const float L = length, H = height, W = width;
    glPushMatrix();
    glColor4f(1.0f, 1.0f, 1.0f, 0.5f);
    glEnable(GL_COLOR_MATERIAL);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, wallTexture->texID);
    glEnable(GL_TEXTURE_2D);

    // A picture that failed to load has no size; its coordinates stay finite.
    const float tw = wallTexture->width > 0 ? float(wallTexture->width) : 1.0f;
    const float th = wallTexture->height > 0 ? float(wallTexture->height) : 1.0f;
    // A height of 64 with a picture 128 high gives 64 / 128 * 5 = 2.5 repeats; GL_REPEAT makes
    // coordinates above 1 tile.
    const float sH = H / th * kTextureRepeats;
    const float sL = L / tw * kTextureRepeats;

    float normal[3];
    {
        const float a[3] = {W, 0, L}, b[3] = {W, H, L}, c[3] = {W, H, W};
        CalculateNormal(a, b, c, normal);
    }
    glBegin(GL_QUADS);
    glNormal3fv(normal);
    Vertex(0, sL, W, 0, W);
    Vertex(sH, sL, W, H, W);
    Vertex(sH, 0, W, H, L);
    Vertex(0, 0, W, 0, L);
    glEnd();

    glBegin(GL_QUADS);
    glNormal3fv(normal);
    Vertex(0, 0, 0, 0, L);
    Vertex(sH, 0, 0, H, L);
    Vertex(sH, sL, 0, H, W);
    Vertex(0, sL, 0, 0, W);
    glEnd();

    const float sW = W / th * kTextureRepeats;
    const float sWL = (W + L) / tw * kTextureRepeats;
    {
        const float a[3] = {W, H, L}, b[3] = {0, H, L}, c[3] = {0, H, W};
        CalculateNormal(a, b, c, normal);
    }
    glBegin(GL_QUADS);
    glNormal3fv(normal);
    Vertex(0, sWL, W, H, W);
    Vertex(sW, sWL, 0, H, W);
    Vertex(sW, 0, 0, H, L);
    Vertex(0, 0, W, H, L);
    glEnd();

    glDisable(GL_COLOR_MATERIAL);
    glDisable(GL_TEXTURE_2D);
    glPopMatrix();
}
