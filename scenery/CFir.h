#pragma once
#include "core/CObject.h"
#include "resources/CPictureOutline.h"

class CCamera;

// A fir drawn as alpha-tested billboards: near the camera several crossed
// quads fanned around its trunk, far away one quad turned towards the camera.
class CFir : public CObject {
public:
    void Animate(float deltaTime) override;  // a fir never moves
    // A tree wholly outside the view, or hidden behind the ground, sets the
    // same state and binds its picture, but hands GL no quads.
    void Draw(CCamera* camera) override;
    ObjectKind Kind() const override { return ObjectKind::Tree; }
    void Prepare() override;  // the walks of the creatures find the firs

    void SetSize(float newSize) { size = newSize; }
    // The tree's picture, and where on it the cut-out tree shows: above the
    // alpha kAlphaCut, in bytes int(kAlphaCut * 255).
    void SetPicture(unsigned int textureName, const CPictureOutline& shown);

    // planes > 1: that many quads fanned over 180 degrees; otherwise one quad
    // turned by the camera's yaw (degrees). Not shown: the state and the
    // picture's binding alone.
    void DrawBillboard(int planes, unsigned int textureName, float treeSize, float yaw, bool shown);
    // One quad of width x height standing on its bottom edge from the origin
    // along +x, drawn only inside the outline, where the tree shows.
    void DrawQuad(unsigned int textureName, float width, float height);

    // Only nearly opaque texels of the picture stay.
    static constexpr float kAlphaCut = 0.9f;

    float size = 0.0f;         // the tree's height
    unsigned int texture = 0;  // GL texture name of its picture, not owned
    CPictureOutline outline;   // where the picture shows; the whole quad until set
};
