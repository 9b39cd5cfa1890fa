#pragma once

// Facts of the level that the game and the asset generator must agree on: the
// generator shapes the ground and paints its previews around them, the game
// places and draws its objects by them. World units: x and z across the
// 1024 x 1024 field, y up, one unit per heightmap sample and height step.
namespace level {

// The heightmap's side in samples.
constexpr int kGroundSize = 1024;
// The terrain is drawn this far below the heights the height queries return,
// so that creatures standing at a query height have their feet on the ground.
constexpr float kGroundDrop = 10.0f;

// The home plateau: flat at this height from x and z 0 to kPlateauEnd.
constexpr int kPlateauHeight = 148;
constexpr int kPlateauEnd = 240;
// The store: the rectangle x < kStoreMaxX, z < kStoreMaxZ of the plateau
// beside the altar, which only stored victims enter. They stand in one line
// at x kStoreLineX, at the plateau's height kStoreLineY, kStoreLineStep apart:
// the girls from z kStoreGirlsZ, the chickens after them from kStoreChickensZ.
constexpr float kStoreMaxX = 220.0f, kStoreMaxZ = 200.0f;
constexpr float kStoreLineX = 30.0f, kStoreLineY = 148.0f;
constexpr float kStoreGirlsZ = 30.0f, kStoreChickensZ = 150.0f;
constexpr float kStoreLineStep = 30.0f;

// The eye may not enter the store's corner x < kStoreEdgeX, z < kStoreEdgeZ:
// the stored victims stand there out of the player's reach, and the ground
// shows the edge where the walk stops.
constexpr float kStoreEdgeX = 160.0f, kStoreEdgeZ = 180.0f;

// The pool's corner (its basin spans +x and +z from here) at a fixed height,
// and the basin's size: 64 across x, 80 across z, 20 deep.
constexpr float kPoolX = 69.0f, kPoolY = 148.5f, kPoolZ = 75.0f;
constexpr float kPoolWidth = 64.0f, kPoolLength = 80.0f, kPoolDepth = 20.0f;

// Where the player starts, beside the store.
constexpr float kStartX = 170.0f, kStartZ = 60.0f;
// The altar, beside the store.
constexpr float kAltarX = 220.0f, kAltarZ = 100.0f;

// The ball obstacle's place, and the start of the wall obstacle's run along
// x at its z; the generator keeps its hills clear of both.
constexpr float kBallX = 580.0f, kBallZ = 166.0f;
constexpr float kWallObstacleX = 85.0f, kWallObstacleZ = 425.0f;

// The volcano's crater centre and rim height; the fire burns at 236 above it.
constexpr float kVolcanoX = 316.0f, kVolcanoZ = 430.0f;
constexpr float kVolcanoRim = 233.0f;

// How the game draws each creature's model: lifted by `lift` above the
// creature's position and scaled by `scale`. The generator builds each model
// so that, drawn so, its feet stand on the drawn ground.
struct CreatureDraw {
    float lift;
    float scale;
};
constexpr CreatureDraw kChickenDraw{20.0f, 0.3f};
constexpr CreatureDraw kGirlDraw{20.0f, 1.0f};
constexpr CreatureDraw kHobgoblinDraw{13.0f, 0.5f};
constexpr CreatureDraw kManDraw{5.5f, 0.15f};
// The Glomper is drawn kGlomperDrawLift above his position and scaled by his
// radius times kGlomperScalePerRadius; the level places him with radius
// kGlomperRadius. The generator builds his model for that product taken
// exactly (3.45), the game multiplies in float every frame (a hair under
// it): the factor is a double so that both read the one value.
constexpr float kGlomperDrawLift = 23.0f;
constexpr double kGlomperScalePerRadius = 0.03;
constexpr float kGlomperRadius = 115.0f;

// The stretches of the creatures' model frames the game loops over, from
// `first` up to one before `end`; the generator poses those frames so that
// each stretch plays as one motion. The idle stretch leaves out the last
// frame of the stand, which is its first again.
struct FrameSpan {
    int first;
    int end;
};
constexpr FrameSpan kIdleFrames{0, 39};
constexpr FrameSpan kRunFrames{40, 46};
constexpr FrameSpan kCheerFrames{67, 73};
constexpr FrameSpan kManWalkFrames{50, 112};  // the man's slow walk, two strides

// The terrain's colour bands: band i covers heights h with
// kBandThreshold[i] < h <= kBandThreshold[i + 1]; inside a band the colour
// runs from kBandColor[i] towards kBandColor[i + 1]. Heights past the last
// but one threshold stay in the last band.
constexpr int kBandCount = 13;
constexpr int kBandThreshold[kBandCount] = {-10, 70, 80, 90, 140, 160, 170, 180, 196, 210, 225, 235, 500};
constexpr int kBandColor[kBandCount][3] = {
    {133, 143, 106}, {116, 142, 96}, {64, 112, 58},   {32, 82, 32},    {54, 81, 45},
    {93, 75, 58},    {93, 75, 58},   {86, 73, 48},    {96, 94, 89},    {162, 160, 155},
    {162, 160, 155}, {245, 242, 234}, {255, 255, 255}};
// Steep cells are painted in rock instead of their band.
constexpr int kRockColor[3] = {96, 94, 89};
constexpr int kColorMapSteepness = 30;

// The steepness rule over one 8 x 8 cell: p, q, r and s are the heights at its
// corners (x, z), (x, z + 8), (x + 8, z + 8) and (x + 8, z); the cell is steep
// when one of the pairs p-r, q-s, p-q, q-r differs by more than threshold.
constexpr int kSteepCellSize = 8;
template <typename T>
constexpr bool IsSteep(T p, T q, T r, T s, T threshold)
{
    auto apart = [threshold](T a, T b) { return (a > b ? a - b : b - a) > threshold; };
    return apart(p, r) || apart(q, s) || apart(p, q) || apart(q, r);
}

// Firs are planted in x 150 to 949 and z 200 to 999, off cells steeper than
// kFirSteepness and below the tree line.
constexpr int kFirMinX = 150, kFirSpanX = 800;
constexpr int kFirMinZ = 200, kFirSpanZ = 800;
constexpr int kFirSteepness = 20;
constexpr int kFirTreeLine = 181;

}  // namespace level
