#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/Vector3.h"
#include "resources/MD2TexCoord.h"
#include "resources/MD2Triangle.h"

// Triangles of an MD2 model as they go to GL as client arrays. Each triangle
// goes out as three indices into the drawn vertices, in drawing order; its
// last corner, whose colour a flat-shaded triangle takes, is a drawn vertex of
// its own carrying the face normal, while its other corners share any drawn
// vertex of the same model vertex and texture coordinate. The renderer thus
// lights about one vertex per triangle instead of three. The mesh fixes each
// drawn vertex's model vertex and texture coordinate once; the interpolated
// positions and the face normals (on the faces' own vertices) are a pose,
// which every model drawing the mesh refills for each draw.
class CMD2Mesh {
public:
    // One entry per drawn vertex.
    struct Pose {
        std::vector<Vector3> positions;
        std::vector<Vector3> normals;
    };

    // Lays out the drawn vertices of triangles, whose texture coordinates
    // index st, in the order the triangles first use them, so that the
    // renderer finds a shared one among those it has just lit.
    void Build(const std::vector<MD2Triangle>& triangles, const std::vector<MD2TexCoord>& st);

    // Places the drawn vertices of the faces from firstFace on between two
    // frames of model vertices (0 at from, 1 at to) and gives those faces
    // their normals.
    void Place(const Vector3* from, const Vector3* to, float interpolation, Pose& pose, size_t firstFace = 0) const;

    // Hands GL the faces of the pose with the bound texture, shaded flat.
    // Where cullFrom is given (the eye, where GL culls the faces turned away
    // from it), the faces plainly turned away are left out before GL
    // transforms their corners, shown holding the corners of the others;
    // those nearly edge-on are left to GL.
    void Draw(const Pose& pose, const Vector3* cullFrom, std::vector<uint32_t>& shown) const;

    // Sets the current normal and texture coordinate to the last corner's,
    // as a vertex-by-vertex draw of the pose would leave them.
    void LeaveLastCorner(const Pose& pose) const;

    size_t FaceCount() const { return cornerIndex.size() / 3; }
    void Clear();

    std::vector<uint32_t> cornerIndex;
    std::vector<uint16_t> drawnSource;
    std::vector<MD2TexCoord> drawnST;
};
