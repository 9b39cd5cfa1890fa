/*
 * Builds the five creatures one at a time and writes a model and a painted skin for each below
 * dir, then hands over to WriteFirAssets for the tree.
 */
#include <string>

#include "assetgen/AssetTree.h"
#include "assetgen/CreatureModel.h"
#include "assetgen/Fir.h"
#include "assetgen/SkinFiles.h"

namespace assetgen {

void WriteCreatureAssets(const std::string& dir)
{
    for (CreatureModel (*build)() : {BuildGlomper, BuildChicken, BuildGirl, BuildHobgoblin, BuildMan}) {
        const CreatureModel creature = build();
        WriteMD2(dir + "/" + creature.modelPath, MakeMd2(creature));
        WriteTextureRows(dir + "/" + creature.skinPath, creature.rig.PaintSkin(creature.skinBackground));
    }
    WriteFirAssets(dir);
}

}  // namespace assetgen
