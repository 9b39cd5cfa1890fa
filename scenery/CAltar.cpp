#include "scenery/CAltar.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

#include "core/CFrustum.h"
#include "resources/CTexture.h"
#include "scenery/GlossyHighlight.h"

namespace {

constexpr float kTableHalfSide = 10.0f;
// The table top stands this far above the altar's position.
constexpr float kTableHeight = 4.0f;
// Around the top, the pedestal 15 below it and the ring 1.2 above it, all
// within 15 of the axis; in the top's coordinates.
constexpr float kBoundCentreY = 0.5f * (1.2f - 15.0f);
const float kBoundRadius = std::sqrt(15.0f * 15.0f + (1.2f - kBoundCentreY) * (1.2f - kBoundCentreY));

}  // namespace

CAltar::CAltar()
{
    altarTexture = std::make_unique<CTexture>();
    altarTexture->LoadTexture("data/altar/altar01.bmp");
    glGenTextures(1, &altarTexture->texID);
    glBindTexture(GL_TEXTURE_2D, altarTexture->texID);
    altarTexture->Upload();
    quadric.reset(gluNewQuadric());
    radius = 5.0f;
}

CAltar::~CAltar() = default;

void CAltar::Animate(float) {}

void CAltar::Prepare() {}

void CAltar::Draw(CCamera* camera)
{
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glPushMatrix();
    glTranslatef(position.x, position.y + kTableHeight, position.z);

    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
    SetGlossyHighlight();
    glColor4f(1.0f, 1.0f, 1.0f, 0.7f);

    gluQuadricNormals(quadric.get(), GLU_SMOOTH);
    gluQuadricTexture(quadric.get(), GL_TRUE);
    // The sphere-map mode is set but generation stays off.
    glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    // These reach the texture bound before the altar binds its own.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, altarTexture->texID);
    glEnable(GL_TEXTURE_2D);

    // Wholly outside the view the altar sets the same state but hands GL no
    // polygons.
    const bool seen = !CFrustum::OutOfView(Vector3(0.0f, kBoundCentreY, 0.0f), kBoundRadius);

    // The table top. Its picture replaces the lit colour, so the normal the
    // first corner inherits (each corner's is given after it) shows nowhere.
    if (seen) {
        glBegin(GL_QUADS);
        glTexCoord2f(0.0f, 1.0f);
        glVertex3f(kTableHalfSide, 0.0f, -kTableHalfSide);
        glNormal3f(0.0f, 1.0f, 0.0f);
        glTexCoord2f(0.0f, 0.0f);
        glVertex3f(-kTableHalfSide, 0.0f, -kTableHalfSide);
        glNormal3f(0.0f, 1.0f, 0.0f);
        glTexCoord2f(1.0f, 0.0f);
        glVertex3f(-kTableHalfSide, 0.0f, kTableHalfSide);
        glNormal3f(0.0f, 1.0f, 0.0f);
        glTexCoord2f(1.0f, 1.0f);
        glVertex3f(kTableHalfSide, 0.0f, kTableHalfSide);
        glNormal3f(0.0f, 1.0f, 0.0f);
        glEnd();
    }

    // The pedestal: the quadric's z axis now points down, 15 deep, 14 narrowing to 11.
    glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
    if (seen) gluCylinder(quadric.get(), 14.0, 11.0, 15.0, 15, 2);
    glDisable(GL_TEXTURE_2D);

    // A dark translucent ring from 1.2 to 0.2 above the top.
    glPushMatrix();
    glColor4f(0.1f, 0.1f, 0.1f, 0.4f);
    glTranslatef(0.0f, 0.0f, -1.2f);
    if (seen) gluCylinder(quadric.get(), 15.0, 15.0, 1.0, 15, 15);
    glPopMatrix();
    glPopMatrix();

    glDisable(GL_COLOR_MATERIAL);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);

    // The column stands on the table top.
    glPushMatrix();
    glTranslatef(position.x, position.y + kTableHeight, position.z);
    light.Draw(camera, position.x, position.z);
    glPopMatrix();
    storeEdge.Draw(camera);
}
