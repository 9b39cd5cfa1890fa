#include "effects/CFire.h"

#include "core/CCamera.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "resources/CTargaTexture.h"

int32_t CFire::fireClock = 0;

namespace {

// The fire clock follows the system's millisecond timer, which wraps; times
// on it are compared by their difference, which stays right across the wrap.
int32_t Since(int32_t earlier) { return static_cast<int32_t>(uint32_t(CFire::fireClock) - uint32_t(earlier)); }

// Prewarm: 1001 updates of 60 ms, about a minute of the plume's life.
constexpr int kPrewarmSteps = 1001;
constexpr float kPrewarmStep = 0.06f;  // seconds

}  // namespace

CFire::CFire(float originX, float originY, float originZ)
    : origin(originX, originY, originZ), textures(textureSlots), outlines(textureSlots), particles(maxParticles)
{
}

CFire::~CFire() { glDeleteTextures(textureCount, textures.data()); }

bool CFire::AddTexture(const char* path)
{
    if (textureCount >= textureSlots) return false;
    CTargaTexture reader;
    glGenTextures(1, &textures[textureCount]);
    reader.Load(path, textures[textureCount], 0);
    // A puff adds its light weighted by its alpha: a clear texel adds nothing.
    outlines[textureCount] =
        CPictureOutline(reader.pixels.get(), reader.width, reader.height, reader.bitsPerPixel / 8);
    reader.Upload(1);
    ++textureCount;
    return true;
}

void CFire::SetDrift(float x, float y, float z) { drift = Vector3(x, y, z); }

void CFire::SetColor(float r, float g, float b)
{
    color[0] = r;
    color[1] = g;
    color[2] = b;
}

void CFire::SetGrowth(float g) { growth = g; }

void CFire::SetMaxParticles(int32_t n)
{
    maxParticles = n;
    emitInterval = lifetime / n;
    particles.assign(n, FireParticle());
}

void CFire::Prewarm()
{
    fireClock = static_cast<int32_t>(platform::GetClock().Milliseconds() - 60u);
    // The first puff is due at once, whatever the timer's value.
    lastEmission = static_cast<int32_t>(uint32_t(fireClock) - uint32_t(emitInterval) - 1u);
    for (int step = 0; step < kPrewarmSteps; ++step) {
        Animate(kPrewarmStep);
    }
}

FireParticle CFire::NewParticle() const
{
    FireParticle particle;
    particle.position = origin;
    particle.size = startSize;
    particle.alpha = 0.0f;
    particle.fading = false;
    particle.textureIndex = RandomInt(textureSlots);
    particle.birthTime = fireClock;
    return particle;
}

void CFire::Animate(float deltaTime)
{
    fireClock = static_cast<int32_t>(uint32_t(fireClock) + uint32_t(static_cast<int32_t>(deltaTime * 1000.0f)));

    // At most one new puff per emission interval, appended or renewed.
    if (particleCount < maxParticles && Since(lastEmission) > emitInterval) {
        particles[particleCount] = NewParticle();
        lastEmission = fireClock;
        ++particleCount;
    }
    for (int32_t i = 0; i < particleCount; ++i) {
        Update(particles[i]);
        // A spent puff waits, invisible, until a renewal is due.
        if (particles[i].alpha <= 0.0f && Since(lastEmission) > emitInterval) {
            particles[i] = NewParticle();
            lastEmission = fireClock;
        }
    }
}

void CFire::Update(FireParticle& particle) const
{
    const int32_t quarter = lifetime / 4;
    const int32_t age = Since(particle.birthTime);
    // Up to 0.75 over the first three quarters of a quarter, then down to 0
    // at three quarters of the lifetime; both lines meet at 0.75.
    if (!particle.fading) {
        particle.alpha = float(age) / float(quarter);
        if (particle.alpha >= 0.75f) particle.fading = true;
    }
    if (particle.fading) {
        particle.alpha = 1.0f - float(age) / float(3 * quarter);
    }
    // Grows about its horizontal centre.
    particle.size += growth;
    particle.position.x -= growth * 0.5f;
    // Per update, not per second: an older puff moves faster.
    particle.position += drift * (float(age) / float(quarter));
}

void CFire::Draw(CCamera* camera)
{
    glPushMatrix();
    glTranslatef(position.x, position.y, position.z);
    glRotatef(-camera->yaw, 0.0f, 1.0f, 0.0f);
    glTranslatef(-startSize / 2.0f, 0.0f, -startSize / 2.0f);

    glEnable(GL_TEXTURE_2D);
    glEnable(GL_COLOR_MATERIAL);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glEnable(GL_BLEND);
    // The puffs are glow, not surfaces: their squares, clear edges and spent
    // puffs included, must not hide what is drawn after them behind the plume.
    glDepthMask(GL_FALSE);

    for (int32_t i = 0; i < particleCount; ++i) {
        const FireParticle& particle = particles[i];
        // A spent puff adds nothing to the additive blend and writes no
        // depth; waiting for its renewal it only grows, so it is skipped.
        if (particle.alpha <= 0.0f) continue;
        // Each later puff a little further back; the puff's own z is not used.
        DrawPuff(particle, -0.1f * float(i));
    }

    glDepthMask(GL_TRUE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_BLEND);
    glDisable(GL_COLOR_MATERIAL);
    glDisable(GL_TEXTURE_2D);
    glPopMatrix();
}

void CFire::DrawPuff(const FireParticle& particle, float z) const
{
    const std::vector<CPictureOutline::Corner>& corners = outlines[particle.textureIndex].Corners();
    if (corners.empty()) return;
    glBindTexture(GL_TEXTURE_2D, textures[particle.textureIndex]);
    // The picture lies on the puff's square with s up it and t across it,
    // from the lower-left corner; only its outline is drawn.
    const float x = particle.position.x;
    const float y = particle.position.y;
    const float size = particle.size;
    std::vector<GLfloat> vertices;
    vertices.reserve(3 * corners.size());
    for (const CPictureOutline::Corner& corner : corners) {
        vertices.insert(vertices.end(), {x + corner.t * size, y + corner.s * size, z});
    }
    // As arrays, the colour given before them: the renderer then lights and
    // lays out the puffs' vertices as the sky's and the models', and one
    // vertex program serves them all.
    glColor4f(color[0], color[1], color[2], particle.alpha);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, vertices.data());
    glTexCoordPointer(2, GL_FLOAT, sizeof(CPictureOutline::Corner), &corners[0].s);
    glDrawArrays(GL_TRIANGLE_FAN, 0, static_cast<GLsizei>(corners.size()));
    glPopClientAttrib();
}
