#include "entities/CObstScheangl.h"

#include <GL/glu.h>

#include "audio/CSoundAudio.h"
#include "core/CFrustum.h"
#include "core/PlayerLookup.h"
#include "resources/CTargaTexture.h"
#include "scenery/CTerrain.h"

namespace {

constexpr float kNearProbe = 120.0f;
constexpr float kFarProbe = 60.0f;
constexpr float kSunkDepth = 60.0f;
// Only texels above this alpha are drawn: the outline is cut out of the picture.
constexpr float kCutOutAlpha = 0.9f;
constexpr GLint kSphereDivisions = 15;

}  // namespace

CObstScheangl::CObstScheangl()
{
    glGenTextures(1, &sphereTexture);
    CTargaTexture picture;
    picture.Load("data/scheangl/schiel.tga", sphereTexture, 0);
    picture.Upload(1);
    quadric.reset(gluNewQuadric());
    radius = 10.0f;
}

CObstScheangl::~CObstScheangl()
{
    glDeleteTextures(1, &sphereTexture);
}

void CObstScheangl::Prepare()
{
    // With ground at 10 under both probes, a near player gives 10, drawn at 30; a far one gives
    // -50, drawn at -30. The radius of 15 then leaves the top at -15, below that ground.
    baseHeight = HorizontalDistanceToPlayer(*this) < kRiseDistance
                     ? GetTerrainHeight(position.x + kNearProbe, position.z)
                     : GetTerrainHeight(position.x + kFarProbe, position.z) - kSunkDepth;
}

void CObstScheangl::Draw(CCamera*)
{
    glPushMatrix();
    glTranslatef(position.x, baseHeight + kDrawLift, position.z);
    // Stands the quadric's z axis upright; the next two turns spin the picture about that axis and
    // tilt it.
    glRotatef(-90.0f, 1.0f, 0.0f, 0.0f);
    glRotatef(-110.0f, 0.0f, 0.0f, 1.0f);
    glRotatef(-15.0f, 0.0f, 1.0f, 0.0f);
    DrawSphere();
    glPopMatrix();
}

void CObstScheangl::DrawSphere()
{
    glDisable(GL_CULL_FACE);
    glEnable(GL_COLOR_MATERIAL);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
    const GLfloat diffuse[4] = {0.7278110f, 0.6269590f, 0.6269590f, 1.0f};
    glMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);

    glDisable(GL_BLEND);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, kCutOutAlpha);

    glPushMatrix();
    gluQuadricNormals(quadric.get(), GLU_SMOOTH);
    gluQuadricTexture(quadric.get(), GL_TRUE);
    // Generation itself stays off: the quadric's own coordinates are used.
    glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, sphereTexture);
    glEnable(GL_TEXTURE_2D);
    // Sunk under the ground, as it mostly is, or outside the view it is set
    // up as for a draw but hands GL no polygons.
    if (!CFrustum::OutOfViewOrHidden(Vector3(), kSphereRadius)) {
        gluSphere(quadric.get(), kSphereRadius, kSphereDivisions, kSphereDivisions);
    }
    glPopMatrix();

    glDisable(GL_ALPHA_TEST);
    glDisable(GL_COLOR_MATERIAL);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_CULL_FACE);
}

void CObstScheangl::ThrowAway()
{
    position = Vector3();
    if (sound) sound->Play();
}
