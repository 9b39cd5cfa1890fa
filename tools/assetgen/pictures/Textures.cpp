#include <string>

#include "assetgen/AssetTree.h"
#include "assetgen/formats/ImageWriters.h"
#include "assetgen/pictures/Pictures.h"

namespace assetgen {

void WriteTextureAssets(const std::string& dir)
{
    const std::string data = dir + "/data/";
    // The ground's detail is read by the plain texture reader: 24-bit TGA.
    WriteTGA(data + "terrain/tile.tga", MakeTerrainTile(), 24);

    static const char* const skyNames[kSkyFaces] = {"front", "right", "back", "left", "top", "bottom"};
    for (int face = 0; face < kSkyFaces; ++face) {
        WriteJPEG(data + "skybox/" + skyNames[face] + ".jpg", MakeSkyFace(face, 512), 92);
    }

    // Pictures read by the strict TGA reader: 32-bit with alpha, power-of-two sides.
    WriteTGA(data + "fir.tga", MakeFir(), 32);
    WriteTGA(data + "_tree.tga", MakeBroadTree(), 32);
    WriteTGA(data + "hud/glomper.tga", MakeGlomperIcon(), 32);
    WriteTGA(data + "hud/store.tga", MakeStoreIcon(), 32);
    WriteTGA(data + "hud/chicken.tga", MakeChickenIcon(), 32);
    WriteTGA(data + "hud/girl.tga", MakeGirlIcon(), 32);
    WriteTGA(data + "scheangl/schiel.tga", MakeSquintBall(), 32);
    for (int variant = 0; variant < 3; ++variant) {
        WriteTGA(data + "fire/smoke0" + std::to_string(variant + 1) + ".tga", MakeSmokePuff(variant), 32);
    }

    WriteBMP(data + "general/won.bmp", MakeEndScreen(true));
    WriteBMP(data + "general/lost.bmp", MakeEndScreen(false));
    WriteBMP(data + "wall/stone.bmp", MakeStoneBlocks());
    const PictureAndNormals wall = MakeCornerWall();
    WriteBMP(data + "wall/wall1.bmp", wall.picture);
    WriteBMP(data + "wall/wall1_nm.bmp", wall.normals);
    WriteBMP(data + "pool/fliesen.bmp", MakePoolTiles());
    WriteBMP(data + "pool/water.bmp", MakeWater());
    WriteBMP(data + "altar/altar01.bmp", MakeAltarStone());

    WriteJPEG(data + "wonder/smile0.jpg", MakeWonderSprite(), 92);
}

}  // namespace assetgen
