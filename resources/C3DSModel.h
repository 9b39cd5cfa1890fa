#pragma once
#include "core/CObject.h"
#include "resources/Load3DS.h"

// A scene object showing a shared 3DS mesh record at its position, stood
// upright (the file's z axis becomes y), textured with the record's texture.
class C3DSModel : public CObject {
public:
    explicit C3DSModel(Mesh3DS* mesh);

    // Translates to position, turns the mesh upright and draws its triangles
    // with their mapping coordinates. Sets no normals, colours or texture
    // parameters; the mesh is drawn at the file's own scale.
    void Draw(CCamera* camera) override;
    ObjectKind Kind() const override { return ObjectKind::Model; }

    Mesh3DS* mesh;  // not owned; shared by several models
};
