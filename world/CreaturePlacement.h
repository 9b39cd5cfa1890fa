#pragma once

class CCamera;
class CGlomper;
class CPlayer;
class CSoundAudio;
class CTerrain;

// The level's creatures, each step appending its creatures to the terrain's
// children. The world calls the steps in the order of the level build: the
// random draws of one step follow those of the step before it. Sounds are
// the world's; the creatures share them.

// Starts decoding the models of every creature kind on workers, so that the
// placements below find them decoded; called before the build's first steps,
// which the decoding then runs beside.
void DecodeCreatureModelsAhead();
// The player, the terrain's first child, following camera; the camera is put
// on the ground under it so that the first frame already looks from the eye.
CPlayer* PlacePlayer(CTerrain* terrain, CCamera* camera);
// The Glomper under the ground beside the store, with five chickens to eat,
// sounding riseSound as it comes up and eatSound for each meal.
CGlomper* PlaceGlomper(CTerrain* terrain, CSoundAudio* riseSound, CSoundAudio* eatSound);
// The wall that rises in the player's way with wallSound, and the ball of
// double vision, sounding ballSound when touched.
void PlaceObstacles(CTerrain* terrain, CSoundAudio* wallSound, CSoundAudio* ballSound);
// Five chickens, ids 1 to 5, at random points of 200 .. 999 on each axis.
void PlaceChickens(CTerrain* terrain, CSoundAudio* cluckSound, CSoundAudio* giggleSound);
// Eight girls, ids 6 to 13: the first four stand in the store's line and are
// the player's store, the other four walk from random points.
void PlaceGirls(CTerrain* terrain, CPlayer* player, CSoundAudio* protestSound, CSoundAudio* ouchSound,
                CSoundAudio* giggleSound);
// Nine men in a 3 by 3 grid in the middle of the field, walking along +x.
void PlaceMen(CTerrain* terrain);
// Two hobgoblins at random points.
void PlaceHobgoblins(CTerrain* terrain);
