#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelScenario.h"
#include "effects/CFire.h"
#include "scenery/CTerrain.h"

namespace {

class FireOnTheLevel : public LevelScenario {};

TEST_F(FireOnTheLevel, TouchingThePlumeOnTheSummitStartsTheQuake)
{
    PutCameraAt(316.0f, 430.0f);
    Frame();
    EXPECT_TRUE(player->QuakeActive());
    // The quake's sound, from its first frame on.
    Frame();
    EXPECT_EQ(std::vector<std::string>{"media/earthquake.wav"}, sounds.Take());
}

TEST_F(FireOnTheLevel, AFireTouchedOnLowGroundLiftsTheEye)
{
    // Far from the fire nothing shakes.
    PutCameraAt(600.0f, 600.0f);
    Frame();
    EXPECT_FALSE(player->QuakeActive());

    // The fire brought to the player in a low spot of the map.
    CFire* fire = All<CFire>()[0];
    camera.position = Vector3(600.0f, 100.0f, 600.0f);
    player->position = camera.position;
    fire->position = camera.position;
    player->OnCollision(fire);
    EXPECT_TRUE(player->QuakeActive());
    EXPECT_EQ(180.0f, camera.position.y);
    // Above 145 the eye stays where it is.
    camera.position.y = 150.0f;
    player->OnCollision(fire);
    EXPECT_EQ(150.0f, camera.position.y);
}

}  // namespace
