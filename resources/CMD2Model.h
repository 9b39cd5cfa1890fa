#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "core/CObject.h"
#include "core/Vector3.h"
#include "resources/CTexture.h"

// One animated MD2 model (keyframe vertex animation) with its skin, drawn with
// linear interpolation between two keyframes. Every creature derives from it:
// it loads its model once, picks a frame range for its behaviour and calls
// Render from its Draw. The model knows no named animations.
class CMD2Model : public CObject {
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

    CMD2Model();
    ~CMD2Model() override;

    // Reads the model file whole and decodes every frame; loads the skin
    // through CTexture (by extension) and uploads it with mipmaps into a new
    // texture name. Returns 1, or 0 when the file cannot be opened or does not
    // hold what its header declares (the model then stays empty). A skin that
    // fails to load leaves the model untextured.
    int LoadModel(const char* modelFile, const char* skinFile);

    // Draws the triangles between currentFrame and nextFrame at the current
    // interpolation, then advances the interpolation by step. The current
    // frame runs over start ... end - 1 (end itself is never shown) and
    // advances at most once per call. Returns 0, or -1 when the range does not
    // lie within the model's frames (nothing drawn).
    int Render(int start, int end, float step);

    // Stores the creature's animation state; the model does not read it.
    void SetAnimation(int state);

    // Releases everything the load made; a second call does nothing.
    void Unload() override;

    int32_t numFrames = 0;
    int32_t numVertices = 0;  // per keyframe
    int32_t numTriangles = 0;
    int32_t numST = 0;
    int32_t frameSize = 0;  // bytes per frame record in the file
    std::vector<Triangle> triIndex;
    std::vector<TexCoord> st;
    // numFrames x numVertices decoded positions, frame-major.
    std::vector<Vector3> vertexList;
    // A sphere in model coordinates around every frame's vertices; Render
    // leaves out a model whose sphere lies wholly outside the view.
    Vector3 boundCentre;
    float boundRadius = 0.0f;
    // What Render hands to GL as client arrays. Each triangle goes out as
    // three indices into the drawn vertices, in drawing order; its last
    // corner, whose colour a flat-shaded triangle takes, is a drawn vertex of
    // its own carrying the face normal, while its other corners share any
    // drawn vertex of the same model vertex and texture coordinate. The
    // renderer thus lights about one vertex per triangle instead of three.
    // The model vertex and the texture coordinate of each drawn vertex are
    // fixed at load; the interpolated positions and the face normals (on the
    // faces' own vertices) are refilled by every call.
    std::vector<uint32_t> cornerIndex;
    std::vector<uint16_t> drawnSource;
    std::vector<TexCoord> drawnST;
    std::vector<Vector3> drawnPositions;
    std::vector<Vector3> drawnNormals;
    // The corners of the faces a call hands GL, refilled by every call: all
    // of them, or where GL would cull the faces turned away from the eye,
    // only those of the faces not plainly turned away.
    std::vector<uint32_t> shownCorners;
    std::unique_ptr<CTexture> modelTex;  // the skin; owned
    int32_t animation = 0;
    int32_t currentFrame = 0;  // frame interpolated from
    int32_t nextFrame = 1;     // frame interpolated to
    float interpolation = 0.0f;  // 0 at currentFrame, 1 at nextFrame
};
