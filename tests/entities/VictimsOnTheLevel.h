#pragma once
#include <string>
#include <vector>

#include "LevelScenario.h"
#include "entities/CGirl.h"
#include "entities/CGlomper.h"

using Sounds = std::vector<std::string>;

inline bool InField(const Vector3& p, float low, float high)
{
    return p.x >= low && p.x < high && p.z >= low && p.z < high;
}

// The real level with the player beside the altar, catching, delivering and
// being robbed through the game's own passes.
class Victims : public LevelScenario {
protected:
    // A victim touched by the player in one frame.
    void Touch(CObject* victim)
    {
        PutAtPlayer(victim);
        Frame();
    }
    // One frame at the altar, then back at the start spot beside it.
    void Deliver()
    {
        PutCameraAt(214.0f, 100.0f);
        Frame();
        PutCameraAt(kStartX, kStartZ);
    }
    std::vector<CGirl*> WalkingGirls() const
    {
        std::vector<CGirl*> girls;
        for (CGirl* girl : All<CGirl>()) {
            if (!girl->inStore) girls.push_back(girl);
        }
        return girls;
    }
    // The risen Glomper takes the last count girls of the store, one a frame,
    // and sinks out of reach again.
    void EmptyStoreGirls(size_t count)
    {
        CGlomper* glomper = world->glomper;
        for (size_t i = 0; i < count; ++i) {
            glomper->position = player->Store().StoreGirls().back()->position + Vector3(123.0f, 0.0f, 0.0f);
            glomper->heightOffset = 40.0f;
            world->Prepare();
        }
        glomper->position = Vector3(-90.0f, 0.0f, 0.0f);
        glomper->heightOffset = 0.0f;
        world->Prepare();
    }

    static constexpr float kStartX = 170.0f;
    static constexpr float kStartZ = 60.0f;
};
