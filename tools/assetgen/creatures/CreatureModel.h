#pragma once
#include <string>

#include "assetgen/creatures/Motion.h"
#include "assetgen/creatures/Rig.h"
#include "assetgen/formats/Md2Format.h"
#include "core/LevelFacts.h"

namespace assetgen {

// One creature of the game: its rig (built standing on the ground at z = 0,
// in world units, facing +x), the way it moves, and the transform the game
// draws it with: the model is lifted by `lift` above the creature's position
// and scaled by `scale`. The drawn ground lies at that position: the terrain
// is drawn 10 below the heights it reports, and so is everything attached to
// it, the creatures among them.
struct CreatureModel {
    Rig rig;
    MotionStyle style;
    float lift = 0;
    float scale = 1;
    // Height in the world from the feet to the top in the first idle frame;
    // the rig is built at a handy size and grown uniformly to it.
    float height = 1;
    std::string modelPath;  // in the game folder
    std::string skinPath;
    Rgba skinBackground;
};

CreatureModel BuildChicken();
CreatureModel BuildGirl();
CreatureModel BuildHobgoblin();
CreatureModel BuildMan();
CreatureModel BuildGlomper();

// Factor from rig units to world units that makes the first idle frame
// `height` tall.
float GrowFactor(const CreatureModel& creature);

// The 198 keyframes in model units: each frame posed, set down with its lowest
// point on the ground (or at its hop above it) and taken into the game's
// model space; triangles turned clockwise as the game expects.
Md2Model MakeMd2(const CreatureModel& creature);

}  // namespace assetgen
