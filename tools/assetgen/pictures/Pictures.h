#pragma once
#include "assetgen/formats/Image.h"

// The makers of the game's pictures, each in the orientation the game draws it:
// row 0 is the top of the picture as a person looks at the file, and the game's
// readers put the bottom row at texture coordinate t = 0.
namespace assetgen {

// Detail texture laid once over every 8 x 8 ground cell and doubled: mid-grey grain, tiles seamlessly.
Image MakeTerrainTile();

// The sky box faces in the game's order: 0 front (z = 1174), 1 right (x = -150),
// 2 back (z = -150), 3 left (x = 1174), 4 top (y = 500), 5 bottom (y = 0).
constexpr int kSkyFaces = 6;
Image MakeSkyFace(int face, int size);

// Billboard trees, twice as tall as wide, cut out by alpha; trunk at the bottom centre.
Image MakeFir();
Image MakeBroadTree();

// Display icons with alpha.
Image MakeGlomperIcon();
Image MakeStoreIcon();
// The carry strip's icons: a chicken, a girl.
Image MakeChickenIcon();
Image MakeGirlIcon();

// End pictures covering the whole view.
Image MakeEndScreen(bool won);

// Rough stone blocks of the rising wall; courses run down the picture (see Surfaces.cpp).
Image MakeStoneBlocks();

// The corner wall's bricks and the tangent-space normal map of the same relief.
struct PictureAndNormals {
    Image picture;
    Image normals;
};
PictureAndNormals MakeCornerWall();

Image MakePoolTiles();
Image MakeWater();
Image MakeAltarStone();

// The ball's wrap-around picture: opaque only where the ball is solid.
Image MakeSquintBall();

// Soft round puffs for the fire plume, variant 0 to 2.
Image MakeSmokePuff(int variant);

// The fountain's point sprite: a bright smiling face on black.
Image MakeWonderSprite();

}  // namespace assetgen
