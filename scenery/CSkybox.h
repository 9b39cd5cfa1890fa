#pragma once
#include "core/CObject.h"

class CCamera;

// The sky: a textured box around the whole terrain, 150 units beyond every
// edge of the field and 500 high; the only member of the world's sky tree.
class CSkybox : public CObject {
public:
    // Loads and uploads the six face pictures.
    CSkybox();
    // Releases the six face textures.
    ~CSkybox() override;

    void Draw(CCamera* camera) override;
    void Prepare() override;  // the sky takes no part in collisions

    // Binds the face texture that Draw leaves bound (the bottom's), for a
    // drawing that relies on what a drawn sky leaves behind.
    void BindLastFace() const;

    // Whether the faces are sampled nearest (the default) or filtered
    // bilinear, the plain way; returns the setting before.
    static bool SetNearestFaces(bool on);
};
