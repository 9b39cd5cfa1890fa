#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "core/CObject.h"
#include "core/Vector3.h"
#include "resources/CMD2Mesh.h"
#include "resources/CTexture.h"
#include "resources/MD2TexCoord.h"
#include "resources/MD2Triangle.h"

// One animated MD2 model (keyframe vertex animation) with its skin, drawn with
// linear interpolation between two keyframes. Every creature derives from it:
// it loads its model once, picks a frame range for its behaviour and calls
// Render from its Draw. The model knows no named animations.
class CMD2Model : public CObject {
public:
    using Triangle = MD2Triangle;
    using TexCoord = MD2TexCoord;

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

    // Models far off are drawn coarse in the game; tests turn that off to
    // draw every model in full and compare. Returns the previous setting.
    static bool SetCoarseFar(bool on);
    // Pixels from the centre of the model's picture (CFrustum::ScreenRadius
    // of its bounding sphere) under which it is drawn coarse.
    static constexpr float kCoarseRadius = 24.0f;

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
    // What Render hands to GL: the model's own triangles, and where the
    // model's picture reaches less than kCoarseRadius pixels from its
    // centre, a quarter as many made from them (CoarseTriangles), which a
    // player cannot tell apart at that size.
    CMD2Mesh fullMesh;
    CMD2Mesh coarseMesh;
    // Each mesh's pose as the last call left it, and the corners of the faces
    // it handed GL where it left out those plainly turned away.
    CMD2Mesh::Pose fullPose;
    CMD2Mesh::Pose coarsePose;
    std::vector<uint32_t> shownCorners;
    std::unique_ptr<CTexture> modelTex;  // the skin; owned
    int32_t animation = 0;
    int32_t currentFrame = 0;  // frame interpolated from
    int32_t nextFrame = 1;     // frame interpolated to
    float interpolation = 0.0f;  // 0 at currentFrame, 1 at nextFrame
};
