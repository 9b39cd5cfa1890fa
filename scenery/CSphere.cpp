#include "scenery/CSphere.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "audio/CSoundAudio.h"
#include "core/CFrustum.h"
#include "core/Quadric.h"
#include "scenery/GlossyHighlight.h"

float CSphere::spherePulse = 0.0f;
float CSphere::spherePulseStep = 0.005f;

namespace {

constexpr int kSlices = 16;
constexpr int kStacks = 16;

// One quadric serves every sphere. The sphere is not cached in a display
// list: the game's fixed list names (1, 3, 4, 1000 on) are taken with
// glNewList without asking GL first, so a generated name could be overwritten.
GLUquadric* SphereQuadric()
{
    static Quadric quadric;
    if (!quadric) {
        quadric.reset(gluNewQuadric());
        gluQuadricNormals(quadric.get(), GLU_SMOOTH);
        gluQuadricTexture(quadric.get(), GL_FALSE);
        gluQuadricDrawStyle(quadric.get(), GLU_FILL);
    }
    return quadric.get();
}

}  // namespace

CSphere::CSphere() { radius = 5.0f; }

void CSphere::Prepare() {}

void CSphere::Collect()
{
    position = Vector3();
    if (sound) sound->Play();
}

void CSphere::Animate(float)
{
    // Exactly 1 or 0 does not turn yet; the next step past it does.
    spherePulse += spherePulseStep;
    if (spherePulse > 1.0f) {
        spherePulse = 1.0f;
        spherePulseStep = -spherePulseStep;
    } else if (spherePulse < 0.0f) {
        spherePulse = 0.0f;
        spherePulseStep = -spherePulseStep;
    }
}

void CSphere::Draw(CCamera*)
{
    glDisable(GL_CULL_FACE);
    // Raised by half its size, so that it sits on the ground.
    glTranslatef(position.x, position.y + size * 0.5f, position.z);
    glRotatef(-90.0f, 1.0f, 0.0f, 0.0f);

    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_BLEND);
    glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
    SetGlossyHighlight();

    glColor4f(spherePulse, 0.0f, 1.0f - spherePulse, spherePulse);
    // Wholly outside the view or hidden behind the ground it sets the same
    // state but hands GL no polygons; the normal of its last vertex, which it
    // then leaves out, is set again by whatever is lit after it.
    if (!CFrustum::OutOfViewOrHidden(Vector3(), size)) {
        gluSphere(SphereQuadric(), size, kSlices, kStacks);
    }

    // Blending stays on.
    glDisable(GL_COLOR_MATERIAL);
    glEnable(GL_CULL_FACE);
}
