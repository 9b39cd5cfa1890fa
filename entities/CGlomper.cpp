#include "entities/CGlomper.h"

#include <GL/gl.h>

#include "audio/CSoundAudio.h"
#include "core/LevelFacts.h"
#include "platform/Random.h"
#include "scenery/CTerrain.h"

namespace {

constexpr float kComingUpHeight = 20.0f;
constexpr float kSpinStep = 2.0f;

// What each state sets every frame; any other state changes nothing.
struct StateSettings {
    int32_t state;
    float animationSpeed;
    CEntity::Animation animation;
    bool spinning;
};
constexpr StateSettings kStateSettings[] = {
    {CGlomper::kDown, 7.0f, CEntity::kIdleAnimation, false},
    {CGlomper::kComingUp, 3.0f, CEntity::kCelebratingAnimation, false},
    {CGlomper::kUp, 3.0f, CEntity::kCelebratingAnimation, true},
};

}  // namespace

CGlomper::CGlomper()
{
    interpolation = 3.0f;
    startFrame = level::kIdleFrames.first;
    endFrame = level::kIdleFrames.end;
    animationSpeed = 7.0f;
    heading = 0.0f;
    state = kDown;
    position = Vector3();
    velocity = Vector3();
    radius = 10.0f;
    heightOffset = 0.0f;
    LoadModel(kModelFile, kSkinFile);
}

void CGlomper::Animate(float deltaTime)
{
    position.y = GetTerrainHeight(position.x, position.z);
    lastDeltaTime = deltaTime;
    // When relaxed, 660 calls pass at -280 before the climb resumes; the offset is still added so
    // that it stays underground.
    if (relaxed && heightOffset == kLowest && restedFrames < kCycleFrames) {
        ++restedFrames;
        position.y += heightOffset;
        return;
    }
    restedFrames = 0;
    // Exact comparison works because the offset starts at 0 and moves in whole units; a fractional
    // step could miss both turning points.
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
    glTranslatef(position.x, position.y + level::kGlomperDrawLift, position.z);
    const float scale = radius * float(level::kGlomperScalePerRadius);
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
    for (const StateSettings& settings : kStateSettings) {
        if (settings.state != state) continue;
        animationSpeed = settings.animationSpeed;
        SetAnimation(settings.animation);
        spinning = settings.spinning;
    }
    UpdateState();
    CEntity::Prepare();
}

void CGlomper::UpdateState()
{
    const int32_t before = state;
    if (heightOffset < kComingUpHeight) {
        state = kDown;
    } else if (heightOffset < kEatingHeight) {
        // At 25 it is coming up while rising but already down while sinking, so a dive never
        // passes through kComingUp.
        state = rising ? kComingUp : kDown;
    } else {
        state = kUp;
    }
    // Comparing with the old state sounds it once per rise, at the step from 19 to 20.
    if (before == kDown && state == kComingUp && riseSound) riseSound->Play();
}

void CGlomper::EatChicken()
{
    if (chickensToEat > 0) --chickensToEat;
    if (eatSound) eatSound->Play();
}

void CGlomper::EatGirl()
{
    if (eatSound) eatSound->Play();
}
