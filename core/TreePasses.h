#pragma once

class CCamera;
class CDrawObserver;
class CObject;

// The three per-frame passes over a tree of objects, each starting at a node
// and walking it and its later siblings with their subtrees.

// Draws each node under its own pushed matrix; children are drawn under the
// transformation their parent's Draw left in place.
void DrawTree(CObject* first, CCamera* camera);

// One object's own Draw, told to the draw observer if one is installed.
void DrawObject(CObject* object, CCamera* camera);

// Installs the observer the draw pass tells about every Draw (not owned);
// nullptr, the game's setting, removes it. Returns the previous one.
CDrawObserver* SetDrawObserver(CDrawObserver* observer);

// Animates every node, then deletes the ones marked dead on the way back, so
// every object of a ring is animated before any of that ring is deleted.
void AnimateTree(CObject* node, float deltaTime);

// Runs each node's Prepare, then its children's.
void PrepareTree(CObject* first);
