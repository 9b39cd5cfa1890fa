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
// Every kObjectsPerFlush objects the drawing so far is flushed.
void DrawObject(CObject* object, CCamera* camera);

// Hands what has been drawn so far to the rasterizer. A software renderer
// rasterizes only what it has been handed, so a frame handed over in pieces
// lets its threads fill one piece while the main thread submits the next,
// instead of all of it after the swap.
void FlushDrawing();
constexpr int kObjectsPerFlush = 8;

// Installs the observer the draw pass tells about every Draw (not owned);
// nullptr, the game's setting, removes it. Returns the previous one.
CDrawObserver* SetDrawObserver(CDrawObserver* observer);

// Animates every node, then deletes the ones marked dead on the way back, so
// every object of a ring is animated before any of that ring is deleted.
void AnimateTree(CObject* node, float deltaTime);

// Runs each node's Prepare, then its children's.
void PrepareTree(CObject* first);
