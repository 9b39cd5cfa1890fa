#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "core/Vector3.h"
#include "resources/CMD2Mesh.h"
#include "resources/CTexture.h"
#include "resources/MD2TexCoord.h"
#include "resources/MD2Triangle.h"

// What one MD2 file and its skin hold once decoded: the keyframes, the
// triangles and texture coordinates, the meshes a draw hands GL, and the
// skin's texture. Nothing changes it after the load, so every model of the
// same two files shares one (see Load).
class CMD2Shape {
public:
    using Triangle = MD2Triangle;
    using TexCoord = MD2TexCoord;

    // Reads the model file whole and decodes every frame; loads the skin
    // through CTexture (by extension) and uploads it with mipmaps into a new
    // texture name, which the shape deletes when it goes. While any holder
    // keeps the shape of the same two files, that one is handed out again
    // and nothing is read. Returns null, with the failure reported, when the
    // file cannot be opened or does not hold what its header declares; a
    // skin that fails to load leaves the shape untextured.
    static std::shared_ptr<const CMD2Shape> Load(const char* modelFile, const char* skinFile);
    // Starts reading and decoding modelFile on a worker for the next Load of
    // it, which then only adds the skin on the GL thread: the decoding of
    // several models overlaps whatever the GL thread does meanwhile. A file
    // the worker finds wrong is read again by that Load, which reports it.
    static void DecodeAhead(const char* modelFile);
    // The shape of no model: no frames, an empty skin.
    static std::shared_ptr<const CMD2Shape> Empty();

    int32_t numFrames = 0;
    int32_t numVertices = 0;  // per keyframe
    int32_t numTriangles = 0;
    int32_t numST = 0;
    int32_t frameSize = 0;  // bytes per frame record in the file
    std::vector<Triangle> triIndex;
    std::vector<TexCoord> st;
    // numFrames x numVertices decoded positions, frame-major.
    std::vector<Vector3> vertexList;
    // A sphere in model coordinates around every frame's vertices.
    Vector3 boundCentre;
    float boundRadius = 0.0f;
    // For where the model's picture is small, a quarter as many triangles
    // made from its own (CoarseTriangles), which a player cannot tell apart
    // at that size; made with the decoding, the skin not being needed.
    std::vector<Triangle> coarseTriIndex;
    // What a draw hands GL: the model's own triangles, or the coarse ones.
    CMD2Mesh fullMesh;
    CMD2Mesh coarseMesh;
    std::unique_ptr<CTexture> skin = std::make_unique<CTexture>();
};
