#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "core/Vector3.h"
#include "resources/CTexture.h"

// What one MD2 file and its skin hold once decoded: the keyframes, the
// triangles and texture coordinates, the tables of the vertices a draw hands
// GL, and the skin's texture. Nothing changes it after the load, so every
// model of the same two files shares one (see Load).
class CMD2Shape {
public:
    // A triangle as the file stores it: three vertex indices, then the three
    // texture-coordinate indices of the same corners.
    struct Triangle {
        uint16_t meshIndex[3];
        uint16_t stIndex[3];
    };
    // A texture coordinate divided by the skin image's size.
    struct TexCoord {
        float s;
        float t;
    };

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
    // The vertices a draw hands GL. Each triangle goes out as three indices
    // into them, in drawing order; its last corner, whose colour a
    // flat-shaded triangle takes, is a drawn vertex of its own carrying the
    // face normal, while its other corners share any drawn vertex of the
    // same model vertex and texture coordinate. The renderer thus lights
    // about one vertex per triangle instead of three. Fixed here: each drawn
    // vertex's model vertex and texture coordinate.
    std::vector<uint32_t> cornerIndex;
    std::vector<uint16_t> drawnSource;
    std::vector<TexCoord> drawnST;
    std::unique_ptr<CTexture> skin = std::make_unique<CTexture>();
};
