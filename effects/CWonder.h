#pragma once
#include <GL/gl.h>
#include <GL/glext.h>

#include <memory>

#include "effects/CCgLoad.h"

class CWonderTrigger;
class CTexture;

// One fountain particle: the vertex program moves it from its birth time
// and initial velocity, so nothing is integrated here.
struct WonderParticle {
    float birthTime = 0.0f;  // seconds, sent as "tInitial"
    Vector3 position;        // start in the fountain's frame; always the origin
    Vector3 velocity;        // initial velocity, units per second
};

// The reward: while the player's wonder is on (three girls carried), three
// fountains of point sprites spray 20 units in front of the eye; while it is
// off the fountain draws nothing and keeps the wonder sound stopped. It must
// hang below a parent whose first child is the player. Without its vertex
// program (or the point-parameter extension, which ends its set-up before the
// parameters are looked up) it draws nothing.
class CWonder : public CCgLoad {
public:
    static constexpr int kParticleCount = 120;
    // The largest sprite, in pixels, whatever the driver allows.
    static constexpr float kMostPointSize = 30.0f;

    CWonder();
    // Destroys the two fountain programs; the texture is released with it.
    ~CWonder() override;

    void Animate(float deltaTime) override;
    void Draw(CCamera* camera) override;
    // Finds the player as the first child of the fountain's parent.
    void Prepare() override;

    // All particles in the current frame; Draw calls it three times.
    void DrawFountain();
    // (Re)starts a particle at currentTime with a random velocity.
    void InitParticle(int index);
    // The sprite size for a driver whose largest point is driverMaximum.
    static float PointSize(float driverMaximum);

    platform::shader::Parameter* wonderAcc = nullptr;
    platform::shader::Parameter* wonderGlobTime = nullptr;
    platform::shader::Parameter* wonderModelViewProj = nullptr;
    platform::shader::Parameter* wonderVelInit = nullptr;
    platform::shader::Parameter* wonderTInitial = nullptr;
    // Seconds of the level's time the fountain has animated, summed in
    // double precision, and as the particles and the program take it.
    double seconds = 0.0;
    float currentTime = 0.0f;
    std::unique_ptr<CTexture> texture;
    CWonderTrigger* trigger = nullptr;  // whose wonder switches the fountain

    // The particles of every fountain, shared by all three of a frame.
    static WonderParticle particles[kParticleCount];
    // GL_ARB_point_parameters; null when the driver lacks them, and then the
    // sprites keep the driver's default point parameters.
    static PFNGLPOINTPARAMETERFARBPROC glPointParameterfARB;
    static PFNGLPOINTPARAMETERFVARBPROC glPointParameterfvARB;
};
