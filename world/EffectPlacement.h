#pragma once

class CTerrain;
class CWall;

// The level's shader and particle effects, each step appending its object to
// the terrain's children. The world calls the steps at their places in the
// level build; the fire's and the fountain's random draws come between those
// of the placements around them, the volcano's after all of them.

// The smoke plume on the volcano's summit, prewarmed so that it stands
// formed at the start.
void PlaceFire(CTerrain* terrain);
// The bump-mapped corner at the map's origin, on the ground at (1, 1); the
// terrain owns it.
CWall* PlaceWall(CTerrain* terrain);
// The lake surface over the pool.
void PlaceWater(CTerrain* terrain);
// The wonder fountain; it finds the player as the terrain's first child.
void PlaceFountain(CTerrain* terrain);
// The lava 14 units over the fire, attached after the fountain so that it
// is drawn over the plume.
void PlaceVolcano(CTerrain* terrain);
