#include "app/CameraSteering.h"

#include "core/CCamera.h"
#include "entities/CPlayer.h"

void SteerCamera(CCamera& camera, CPlayer* player, const std::function<void()>& keys, float deltaTime)
{
    keys();
    camera.Update(deltaTime);
    if (player) player->FollowGround();
}
