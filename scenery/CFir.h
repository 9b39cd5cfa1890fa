#pragma once
#include "core/CObject.h"

class CCamera;

// A fir drawn as alpha-tested billboards: near the camera several crossed
// quads fanned around its trunk, far away one quad turned towards the camera.
class CFir : public CObject {
public:
    void Animate(float deltaTime) override;  // a fir never moves
    // A tree wholly outside the view sets the same state and binds its
    // picture, but hands GL no quads.
    void Draw(CCamera* camera) override;
    ObjectKind Kind() const override { return ObjectKind::Tree; }
    void Prepare() override;  // the walks of the creatures find the firs

    void SetSize(float newSize) { size = newSize; }

    // planes > 1: that many quads fanned over 180 degrees; otherwise one quad
    // turned by the camera's yaw (degrees). Not shown: the state and the
    // picture's binding alone.
    void DrawBillboard(int planes, unsigned int textureName, float treeSize, float yaw, bool shown);
    // One quad of width x height standing on its bottom edge from the origin along +x.
    void DrawQuad(unsigned int textureName, float width, float height);

    float size = 0.0f;         // the tree's height
    unsigned int texture = 0;  // GL texture name of its picture, not owned
};
