#include "effects/CWonder.h"

#include <algorithm>
#include <cstring>

#include "core/CCamera.h"
#include "core/CWonderTrigger.h"
#include "core/PlayerLookup.h"
#include "platform/GLProc.h"
#include "platform/MessageBox.h"
#include "platform/Random.h"
#include "resources/CTexture.h"

namespace shader = platform::shader;

WonderParticle CWonder::particles[CWonder::kParticleCount];
PFNGLPOINTPARAMETERFARBPROC CWonder::glPointParameterfARB = nullptr;
PFNGLPOINTPARAMETERFVARBPROC CWonder::glPointParameterfvARB = nullptr;

namespace {

constexpr float kSpeedStep = 0.07f;    // units per second per random step
constexpr float kLifetime = 2.0f;      // seconds
constexpr float kGravity = -0.8f;      // units per second per second, along y
// Sprites shrink with the distance d as 1 / sqrt(1 + 0.01 d^2).
constexpr GLfloat kAttenuation[3] = {1.0f, 0.0f, 0.01f};

bool HasExtension(const char* name)
{
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return extensions && std::strstr(extensions, name) != nullptr;
}

}  // namespace

CWonder::CWonder()
{
    currentTime = 0.0f;
    for (int i = 0; i < kParticleCount; ++i) InitParticle(i);

    texture = LoadMipmappedTexture("data/wonder/smile0.jpg");

    CheckPrograms(vpWonder, "vp_wonder", fpWonder, "fp_wonder");

    if (!HasExtension("GL_ARB_point_parameters")) {
        platform::ShowMessageBox("GL_ARB_point_parameters extension was not found", "ERROR");
        return;
    }
    glPointParameterfARB =
        reinterpret_cast<PFNGLPOINTPARAMETERFARBPROC>(platform::GetGLProcAddress("glPointParameterfARB"));
    glPointParameterfvARB =
        reinterpret_cast<PFNGLPOINTPARAMETERFVARBPROC>(platform::GetGLProcAddress("glPointParameterfvARB"));
    if (!glPointParameterfARB || !glPointParameterfvARB) {
        platform::ShowMessageBox("One or more GL_ARB_point_parameters functions were not found", "ERROR");
        return;
    }

    wonderVelInit = shader::GetNamedParameter(vpWonder, "velInit");
    wonderAcc = shader::GetNamedParameter(vpWonder, "acc");
    wonderGlobTime = shader::GetNamedParameter(vpWonder, "globTime");
    wonderTInitial = shader::GetNamedParameter(vpWonder, "tInitial");
    wonderModelViewProj = shader::GetNamedParameter(vpWonder, "modelViewProj");
    shader::GetError();
    // Its position is a point of the level nothing needs to touch; with a
    // zero radius only a sphere that reaches that very point meets it.
    radius = 0.0f;
}

CWonder::~CWonder()
{
    if (vpWonder) shader::DestroyProgram(vpWonder);
    if (fpWonder) shader::DestroyProgram(fpWonder);
}

// The fountains run on the level's time, which stands still when the level does.
void CWonder::Animate(float deltaTime)
{
    seconds += deltaTime;
    currentTime = float(seconds);
}

void CWonder::Prepare()
{
    trigger = dynamic_cast<CWonderTrigger*>(PlayerBeside(*this));
}

void CWonder::InitParticle(int index)
{
    WonderParticle& particle = particles[index];
    const float sign = platform::rand() % 2 == 1 ? -1.0f : 1.0f;
    particle.velocity.x = float(platform::rand() % 1500) * sign * kSpeedStep;
    particle.velocity.y = float(platform::rand() % 1500) * kSpeedStep;
    particle.velocity.z = float(platform::rand() % 1500) * -kSpeedStep;
    particle.birthTime = currentTime;
    particle.position = Vector3();
}

float CWonder::PointSize(float driverMaximum) { return std::min(driverMaximum, kMostPointSize); }

void CWonder::Draw(CCamera* camera)
{
    if (!trigger) return;
    if (!trigger->WonderActive()) {
        trigger->StopWonderSound();
        return;
    }
    // Only the vertex program moves the particles: without it, or without
    // the parameters it is fed through, they would pile up at the spouts.
    if (!vpWonder || !wonderModelViewProj) return;
    // 20 units ahead of the eye along its direction of travel, at eye height.
    glTranslatef(camera->position.x, camera->position.y, camera->position.z);
    glRotatef(-camera->yaw, 0.0f, 1.0f, 0.0f);
    glTranslatef(0.0f, 0.0f, 20.0f);
    glColor4f(1.0f, 0.3f, 0.0f, 1.0f);

    shader::EnableProfile(vertexProfile);
    shader::EnableProfile(fragmentProfile);
    // Three fountains side by side at x = -15, 0 and 15, 4 units up.
    glPushMatrix();
    glTranslatef(-30.0f, 4.0f, 0.0f);
    for (int fountain = 0; fountain < 3; ++fountain) {
        glTranslatef(15.0f, 0.0f, 0.0f);
        DrawFountain();
    }
    glPopMatrix();
    shader::DisableProfile(vertexProfile);
    shader::DisableProfile(fragmentProfile);
}

void CWonder::DrawFountain()
{
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glDisable(GL_COLOR_MATERIAL);

    shader::BindProgram(vpWonder);
    shader::BindProgram(fpWonder);

    GLfloat driverMaximum = 0.0f;
    glGetFloatv(GL_POINT_SIZE_MAX_ARB, &driverMaximum);
    const float size = PointSize(driverMaximum);
    glPointSize(size);
    if (glPointParameterfARB && glPointParameterfvARB) {
        glPointParameterfvARB(GL_POINT_DISTANCE_ATTENUATION_ARB, kAttenuation);
        glPointParameterfARB(GL_POINT_FADE_THRESHOLD_SIZE_ARB, 1.0f);
        glPointParameterfARB(GL_POINT_SIZE_MIN_ARB, 1.0f);
        glPointParameterfARB(GL_POINT_SIZE_MAX_ARB, size);
    }

    glBindTexture(GL_TEXTURE_2D, texture->texID);
    glEnable(GL_TEXTURE_2D);
    glTexEnvf(GL_POINT_SPRITE_ARB, GL_COORD_REPLACE_ARB, GL_TRUE);
    glEnable(GL_POINT_SPRITE_ARB);
    // Glow, not surfaces: the sprites' dark squares must not hide the lava
    // drawn after them.
    glDepthMask(GL_FALSE);

    // Each fountain restarts its own random share of the particles first.
    const int restarts = platform::rand() % kParticleCount;
    for (int n = 0; n < restarts; ++n) InitParticle(platform::rand() % kParticleCount);

    for (int i = 0; i < kParticleCount; ++i) {
        WonderParticle& particle = particles[i];
        if (currentTime - particle.birthTime >= kLifetime) {
            InitParticle(i);
            continue;
        }
        shader::SetStateMatrixParameter(wonderModelViewProj, shader::StateMatrix::ModelViewProjection,
                                        shader::MatrixTransform::Identity);
        shader::SetParameter1f(wonderGlobTime, currentTime);
        shader::SetParameter1f(wonderTInitial, particle.birthTime);
        shader::SetParameter4f(wonderVelInit, particle.velocity.x, particle.velocity.y, particle.velocity.z, 0.0f);
        shader::SetParameter4f(wonderAcc, 0.0f, kGravity, 0.0f, 1.0f);
        glBegin(GL_POINTS);
        glVertex3f(particle.position.x, particle.position.y, particle.position.z);
        glEnd();
    }

    glDepthMask(GL_TRUE);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_POINT_SPRITE_ARB);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
}
