#pragma once
#include <memory>

#include "core/CObject.h"

class CCamera;
class CTexture;

// A tiled basin, 64 wide in x, 80 long in z and 20 deep, with a rim; the
// water surface fills it. Its geometry is compiled into display list 3 on the
// first draw.
class CPool : public CObject {
public:
    CPool();
    ~CPool() override;

    // Wholly outside the view the pool only sets the state its drawing
    // leaves (the colour, the material, the texture and its parameters), so
    // that what is drawn after it sees the same, and hands GL no quads.
    void Draw(CCamera* camera) override;
    void Prepare() override;  // the pool runs no collision walk of its own

    // The basin in unit coordinates, 2 x 1 x 2 with a rim of 0.2; Draw scales it.
    void DrawPool();
    // The state the basin is drawn in, and leaves set.
    void SetState();

    bool listBuilt = false;
    std::unique_ptr<CTexture> poolTexture;
};
