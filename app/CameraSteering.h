#pragma once
#include <functional>

class CCamera;
class CPlayer;

// Who sets the camera in a frame, and in which order, so who has the last
// word. Before it, in the prepare pass, the player's effects hold, throw or
// shake the eye and its touches stop it. Then, here:
//  1. keys: the held keys (and the controller) set the forward speed, the yaw
//     and the jump request;
//  2. the camera: it moves along its heading unless the player blocked it,
//     then keeps inside the field and out of the corner by the store;
//  3. the player (if any): puts the eye on the ground where the camera
//     ended, stops it before a slope too steep (for the next frame's move)
//     and runs the jump the keys asked for.
// The view matrix is loaded in step 2, so the height the player sets shows
// in the next frame's view. deltaTime is in seconds.
void SteerCamera(CCamera& camera, CPlayer* player, const std::function<void()>& keys, float deltaTime);
