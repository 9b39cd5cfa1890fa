#include "entities/CHobgoblin.h"

#include <GL/gl.h>

#include <cmath>

#include "entities/CGirl.h"
#include "entities/CPlayer.h"

namespace {

constexpr float kNearDistance = 100.0f;
constexpr float kRunSpeed = 100.0f;
constexpr float kNearSpeed = 25.0f;
constexpr float kBumpBack = 4.0f;

}  // namespace

CHobgoblin::CHobgoblin()
{
    state = kRunning;
    position = Vector3();
    radius = 0.0f;
    LoadModel("models/hobgoblin/hobgoblin.md2", "models/hobgoblin/hobgoblin.pcx");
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
    switch (state) {
    case kRunning:
        SetAnimation(2);
        velocity = Vector3(0.0f, 0.0f, kRunSpeed);
        radius = kRadius;
        break;
    case kNear:
        SetAnimation(2);
        velocity = Vector3(0.0f, 0.0f, kNearSpeed);
        radius = kRadius;
        break;
    case kRobbing:
        SetAnimation(2);
        radius = kRadius;
        break;
    default:
        break;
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
        std::vector<CGirl*>& carried = player->carriedGirlList;
        if (!carried.empty()) {
            CGirl* stolen = carried.back();
            carried.pop_back();
            stolen->LeaveBehind(player);
        }
        state = kRunning;
    }
}

void CHobgoblin::OnCollision(CObject* other)
{
    if (dynamic_cast<CHobgoblin*>(other)) {
        position.z -= kBumpBack;
        Turn();
    }
    if (CPlayer* toucher = dynamic_cast<CPlayer*>(other)) {
        if (!toucher->carriedGirlList.empty()) state = kRobbing;
    }
}

void CHobgoblin::Draw(CCamera*)
{
    glTranslatef(0.0f, 13.0f, 0.0f);
    glTranslatef(position.x, position.y, position.z);
    glRotatef(-heading, 0.0f, 1.0f, 0.0f);
    glRotatef(90.0f, -1.0f, 0.0f, 0.0f);
    glScalef(0.5f, 0.5f, 0.5f);
    Render(startFrame, endFrame, animationSpeed * lastDeltaTime);
}
