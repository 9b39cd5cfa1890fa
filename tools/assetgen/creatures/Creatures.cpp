/*
 * Writes a model and a painted skin for each of the five creatures below dir, then the fir's
 * files.
 */
#include <string>

#include "assetgen/AssetTree.h"
#include "assetgen/creatures/CreatureModel.h"
#include "assetgen/creatures/Fir.h"
#include "assetgen/creatures/SkinFiles.h"

namespace assetgen {

void WriteCreatureAssets(const std::string& dir)
{
    // Looping over the builder functions keeps just one finished creature in memory at a time.
    for (CreatureModel (*build)() : {BuildGlomper, BuildChicken, BuildGirl, BuildHobgoblin, BuildMan}) {
        const CreatureModel creature = build();
        WriteMD2(dir + "/" + creature.modelPath, MakeMd2(creature));
        WriteTextureRows(dir + "/" + creature.skinPath, creature.rig.PaintSkin(creature.skinBackground));
    }
    WriteFirAssets(dir);
}

}  // namespace assetgen
