#include "entities/CGlomper.h"

#include <GL/gl.h>

#include "platform/Random.h"
#include "scenery/CTerrain.h"

namespace {

constexpr float kComingUpHeight = 20.0f;
// It comes up somewhere along the store's side, 0 <= z < 190.
constexpr int kRiseSpan = 190;
// Drawn this far above its position, at a scale of its radius times 0.03.
constexpr float kDrawLift = 23.0f;
constexpr float kScalePerRadius = 0.03f;
constexpr float kSpinStep = 2.0f;

}  // namespace

CGlomper::CGlomper()
{
    interpolation = 3.0f;
    startFrame = 0;
    endFrame = 39;
    animationSpeed = 7.0f;
    heading = 0.0f;
    state = kDown;
    position = Vector3();
    velocity = Vector3();
    radius = 10.0f;
    heightOffset = 0.0f;
    LoadModel("models/ogro/glomper.md2", "models/ogro/ogrobase.pcx");
}

void CGlomper::Animate(float deltaTime)
{
    position.y = GetTerrainHeight(position.x, position.z);
    lastDeltaTime = deltaTime;
    if (relaxed && heightOffset == kLowest && restedFrames < kCycleFrames) {
        ++restedFrames;
        position.y += heightOffset;
        return;
    }
    restedFrames = 0;
    if (heightOffset == kHighest) {
        rising = false;
    } else if (heightOffset == kLowest) {
        rising = true;
        position.z = float(platform::rand() % kRiseSpan);
    }
    // One unit a frame, whatever the frame's length.
    heightOffset += rising ? 1.0f : -1.0f;
    position.y += heightOffset;
}

void CGlomper::Draw(CCamera*)
{
    glTranslatef(position.x, position.y + kDrawLift, position.z);
    const float scale = radius * kScalePerRadius;
    glRotatef(90.0f, -1.0f, 0.0f, 0.0f);
    glRotatef(90.0f, 0.0f, 0.0f, -1.0f);
    if (spinning) {
        glTranslatef(0.0f, spinAngle * 0.5f, 0.0f);
        glRotatef(spinAngle, -1.0f, 0.0f, 0.0f);
        glRotatef(spinAngle, 0.0f, 0.0f, 1.0f);
        spinAngle += kSpinStep;
    } else {
        spinAngle = 0.0f;
    }
    glScalef(scale, scale, scale);
    Render(startFrame, endFrame, animationSpeed * lastDeltaTime);
}

void CGlomper::Prepare()
{
    Reseed();
    switch (state) {
    case kDown:
        animationSpeed = 7.0f;
        SetAnimation(0);
        spinning = false;
        break;
    case kComingUp:
        animationSpeed = 3.0f;
        SetAnimation(3);
        spinning = false;
        break;
    case kUp:
        animationSpeed = 3.0f;
        SetAnimation(3);
        spinning = true;
        break;
    default:
        break;
    }
    UpdateState();
    CEntity::Prepare();
}

void CGlomper::UpdateState()
{
    if (heightOffset < kComingUpHeight) {
        state = kDown;
    } else if (heightOffset < kEatingHeight) {
        state = rising ? kComingUp : kDown;
    } else {
        state = kUp;
    }
}
