#pragma once
#include <cstdint>
#include <vector>

#include "core/CObject.h"
#include "core/Vector3.h"
#include "resources/Load3DS.h"

// A scene object showing a shared 3DS mesh record at its position, stood
// upright (the file's z axis becomes y), textured with the record's texture.
class C3DSModel : public CObject {
public:
    // The mesh is loaded before its models are made and stays as loaded.
    explicit C3DSModel(Mesh3DS* mesh);

    // Translates to position, turns the mesh upright and draws its triangles
    // with their mapping coordinates. Sets no normals, colours or texture
    // parameters; the mesh is drawn at the file's own scale, from arrays, so
    // it leaves the current texture coordinate as it found it (nothing drawn
    // after it reads it). A model wholly outside the view, or hidden behind
    // the ground, binds its texture as a draw does but hands GL no triangles.
    void Draw(CCamera* camera) override;
    ObjectKind Kind() const override { return ObjectKind::Model; }

    Mesh3DS* mesh;  // not owned; shared by several models
    // The sphere around every corner the triangles name, in the file's axes.
    Vector3 boundCentre;
    float boundRadius = 0.0f;
    // The corners of the triangles that name vertices of the record, three
    // per triangle in the file's order: what Draw hands GL.
    std::vector<uint32_t> corners;
};
