#pragma once
#include <cmath>

#include "core/CObject.h"

// The player is the terrain's first child, so an object attached to the
// terrain finds it as the first child of its own parent. Null when the object
// has no parent or that child is not the player.
inline CObject* PlayerBeside(const CObject& self)
{
    CObject* first = self.Parent() ? self.Parent()->FirstChild() : nullptr;
    return first && first->Kind() == ObjectKind::Player ? first : nullptr;
}

// Distance in the x-z plane; heights play no part.
inline float HorizontalDistance(const CObject& a, const CObject& b)
{
    const float dx = a.position.x - b.position.x;
    const float dz = a.position.z - b.position.z;
    return std::sqrt(dx * dx + dz * dz);
}

// The player's distance from the object in the x-z plane; 0 without a player
// beside it, as if the player stood on the object.
inline float HorizontalDistanceToPlayer(const CObject& self)
{
    const CObject* player = PlayerBeside(self);
    return player ? HorizontalDistance(*player, self) : 0.0f;
}
