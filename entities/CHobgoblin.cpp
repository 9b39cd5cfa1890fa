#include "entities/CHobgoblin.h"

#include <GL/gl.h>

#include <cmath>
#include <optional>

#include "core/LevelFacts.h"
#include "entities/CGirl.h"
#include "entities/CPlayer.h"

namespace {

constexpr float kNearDistance = 100.0f;
constexpr float kRunSpeed = 100.0f;
constexpr float kNearSpeed = 25.0f;
constexpr float kBumpBack = 4.0f;

// What each state sets every frame besides the victims' radius; a state
// without a speed (robbing) keeps the one it had. Any other state changes
// nothing.
struct StateSettings {
    int32_t state;
    CEntity::Animation animation;
    std::optional<float> speed;
};
constexpr StateSettings kStateSettings[] = {
    {CHobgoblin::kRunning, CEntity::kRunningAnimation, kRunSpeed},
    {CHobgoblin::kNear, CEntity::kRunningAnimation, kNearSpeed},
    {CHobgoblin::kRobbing, CEntity::kRunningAnimation, std::nullopt},
};

}  // namespace

CHobgoblin::CHobgoblin()
{
    state = kRunning;
    position = Vector3();
    radius = 0.0f;
    LoadModel(kModelFile, kSkinFile);
}

void CHobgoblin::Prepare()
{
    FindPlayer();
    Reseed();
    ApplyStateSettings();
    UpdateState();
    CEntity::Prepare();
    KeepInsideBorder();
}

void CHobgoblin::ApplyStateSettings()
{
    for (const StateSettings& settings : kStateSettings) {
        if (settings.state != state) continue;
        SetAnimation(settings.animation);
        if (settings.speed) velocity = Vector3(0.0f, 0.0f, *settings.speed);
        radius = kRadius;
    }
}

void CHobgoblin::UpdateState()
{
    if (!player) return;
    // Over the ground only: the height difference plays no part.
    const float dx = position.x - player->position.x;
    const float dz = position.z - player->position.z;
    distanceToPlayer = std::sqrt(dx * dx + dz * dz);
    if (state == kRunning || state == kNear) {
        state = distanceToPlayer < kNearDistance ? kNear : kRunning;
    }
    if (state == kRobbing) {
        // The last girl caught is taken from the player's hands and left
        // behind at once, so that no later delivery can store her.
        if (CGirl* stolen = player->Store().StealGirl()) stolen->LeaveBehind();
        state = kRunning;
    }
}

void CHobgoblin::OnCollision(CObject* other)
{
    switch (other->Kind()) {
    case ObjectKind::Hobgoblin:
        position.z -= kBumpBack;
        Turn();
        break;
    case ObjectKind::Player:
        if (!static_cast<CPlayer*>(other)->Store().CarriedGirlList().empty()) state = kRobbing;
        break;
    default:
        break;
    }
}

void CHobgoblin::Draw(CCamera*)
{
    const level::CreatureDraw& draw = level::kHobgoblinDraw;
    glTranslatef(0.0f, draw.lift, 0.0f);
    glTranslatef(position.x, position.y, position.z);
    glRotatef(-heading, 0.0f, 1.0f, 0.0f);
    glRotatef(90.0f, -1.0f, 0.0f, 0.0f);
    glScalef(draw.scale, draw.scale, draw.scale);
    Render(startFrame, endFrame, animationSpeed * lastDeltaTime);
}
