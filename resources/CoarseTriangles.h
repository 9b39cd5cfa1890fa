#pragma once
#include <cstddef>
#include <vector>

#include "core/Vector3.h"
#include "resources/MD2Triangle.h"

// A coarser mesh of an animated model for where it stands far off, made of
// its own vertices and texture coordinates: edges are collapsed one after
// another, each into one of its own ends, until at most targetTriangles
// remain or no edge can go. The collapse that moves the surface least goes
// first: the squared distances of the vertex kept to the planes of the faces
// the two ends have gathered, weighted by the faces' areas and summed over
// frames spread across the animation. The collapses chosen once hold for
// every frame, so the coarse mesh moves with the full one.
//
// A vertex is only ever collapsed away where that leaves the mesh as sound as
// it was: it lies on one texture chart (a single texture coordinate) and
// inside the surface (each of its edges shared by two faces); its edge's two
// ends share no neighbour but the edge's own two faces' third corners; and no
// face it leaves behind turns over or shrinks to nothing in any frame. So
// seams, open rims and separate parts keep their places, and the faces that
// remain keep their sides and texture coordinates.
//
// triangles name vertices of frames, numFrames x numVertices positions,
// frame-major. The faces that remain keep their order.
std::vector<MD2Triangle> CoarseTriangles(const std::vector<MD2Triangle>& triangles,
                                                 const std::vector<Vector3>& frames, int numFrames,
                                                 int numVertices, size_t targetTriangles);
