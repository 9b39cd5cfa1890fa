#include "effects/CVolcano.h"

#include <GL/gl.h>

#include "platform/Random.h"

VolcanoParticle CVolcano::particles[CVolcano::kParticleCount];

namespace {

constexpr float kHalfSize = 0.35f;  // the triangle is 0.7 high
constexpr float kGravity = 0.016f;  // per frame per frame

// +1 one time in three, -1 otherwise.
int RandomSign() { return RandomInt(3) == 0 ? 1 : -1; }

// Horizontal corners snap to whole units, towards zero.
float Snap(float v) { return float(static_cast<int32_t>(v)); }

void Corner(const GLfloat* normal, float x, float y, float z)
{
    glNormal3fv(normal);
    glVertex3f(x, y, z);
}

}  // namespace

CVolcano::CVolcano()
{
    for (int i = 0; i < kParticleCount; ++i) {
        InitParticle(i);
        ResetParticle(i);
    }
}

void CVolcano::Animate(float) {}

void CVolcano::Prepare() {}

void CVolcano::InitParticle(int i)
{
    VolcanoParticle& p = particles[i];
    p.color[0] = float(RandomInt(60)) * 0.01f;
    p.color[1] = 0.0f;
    p.color[2] = 0.0f;
    int sign = RandomSign();
    p.velocity[0] = float(RandomInt(300) * sign) * 0.0007f;
    sign = RandomSign();
    p.velocity[2] = float(RandomInt(300) * sign) * 0.0007f;
    p.active = true;
    p.facing = RandomSign();
}

void CVolcano::ResetParticle(int i)
{
    VolcanoParticle& p = particles[i];
    p.life = float(RandomInt(15)) * 0.1f + 0.5f;
    p.fade = 0.01f;
    p.position[0] = p.position[1] = p.position[2] = 0.0f;
    p.velocity[1] = float(RandomInt(100)) * 0.02f + 0.3f;
}

void CVolcano::UpdateParticles()
{
    for (VolcanoParticle& p : particles) {
        p.life -= p.fade;
        // Position moves before gravity is taken off, so the first step uses the full launch
        // speed. Launched at 0.3, a drop is at 0.3n - 0.008n(n - 1) after n steps and first goes
        // below 0 at step 39.
        for (int k = 0; k < 3; ++k) p.position[k] += p.velocity[k];
        p.velocity[1] -= kGravity;
    }
}

void CVolcano::Draw(CCamera*)
{
    glTranslatef(position.x, position.y, position.z);
    // A glossy highlight on colour-tracked lava; the specular colour and the
    // shininess stay set after the draw.
    glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
    const GLfloat specular[4] = {0.727811f, 0.626959f, 0.626959f, 1.0f};
    glMaterialfv(GL_FRONT, GL_SPECULAR, specular);
    glMaterialf(GL_FRONT, GL_SHININESS, 128.0f);
    glEnable(GL_COLOR_MATERIAL);
    // The drops give no normal of their own: they are lit with the one the
    // level's glowing spheres leave, the last vertex of a GLU sphere. It is set
    // here, as the spheres out of view leave it unset, and what is lit after
    // the drops keeps it even when no drop is drawn. It also goes with every
    // corner, as the spheres give theirs: the renderer then lights both with
    // one vertex program, where the normal set once alone would need a
    // program of its own.
    const GLfloat normal[3] = {0.0f, 0.382683486f, -0.92387953f};
    glNormal3fv(normal);
    // Opaque drops (their lit alpha is 1) blended as the spheres blend come
    // out as they would unblended, and the renderer shades both with one
    // program; what follows finds the blending as the drops found it.
    glPushAttrib(GL_COLOR_BUFFER_BIT);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);

    for (int i = 0; i < kParticleCount; ++i) {
        VolcanoParticle& p = particles[i];
        // A drop that falls below the crater dies.
        if (p.position[1] < 0.0f) p.life = 0.0f;
        if (!p.active || p.life <= 0.0f) {
            ResetParticle(i);
            continue;
        }
        const float x = p.position[0];
        const float y = p.position[1];
        const float z = p.position[2];
        const float h = kHalfSize;
        glColor4f(p.color[0], p.color[1], p.color[2], 1.0f);
        glBegin(GL_TRIANGLE_STRIP);
        // The two facings wind the triangle opposite ways.
        if (p.facing == -1) {
            Corner(normal, Snap(x + h), y - h, Snap(z + h));
            Corner(normal, Snap(x - h), y - h, Snap(z - h));
            Corner(normal, Snap(x + h), y + h, Snap(z + h));
        } else {
            Corner(normal, Snap(x - h), y - h, Snap(z - h));
            Corner(normal, Snap(x + h), y - h, Snap(z + h));
            Corner(normal, Snap(x - h), y + h, Snap(z - h));
        }
        glEnd();
    }
    glPopAttrib();
    UpdateParticles();
    glDisable(GL_COLOR_MATERIAL);
}
