#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "core/CObject.h"
#include "core/Vector3.h"
#include "resources/CMD2Shape.h"

// One animated MD2 model (keyframe vertex animation) with its skin, drawn with
// linear interpolation between two keyframes. Every creature derives from it:
// it loads its model once, picks a frame range for its behaviour and calls
// Render from its Draw. The decoded file is a shape that all models of the
// same files share; what a model has of its own is where its animation
// stands. The model knows no named animations.
class CMD2Model : public CObject {
public:
    CMD2Model();
    ~CMD2Model() override;

    // Takes the shape of the two files (see CMD2Shape::Load, which reads them
    // unless a model holds it already). Returns 1, or 0 when the file cannot
    // be opened or does not hold what its header declares (the model then
    // keeps the shape it had).
    int LoadModel(const char* modelFile, const char* skinFile);

    // Draws the triangles between currentFrame and nextFrame at the current
    // interpolation, then advances the interpolation by step. The current
    // frame runs over start ... end - 1 (end itself is never shown) and
    // advances at most once per call. Returns 0, or -1 when the range does not
    // lie within the model's frames (nothing drawn). A model whose shape's
    // sphere lies wholly outside the view is left out.
    int Render(int start, int end, float step);

    // Stores the creature's animation state; the model does not read it.
    void SetAnimation(int state);

    // Lets go of the shape, for the empty one; a second call does nothing.
    void Unload() override;

    // Models far off are drawn coarse in the game; tests turn that off to
    // draw every model in full and compare. Returns the previous setting.
    static bool SetCoarseFar(bool on);
    // Pixels from the centre of the model's picture (CFrustum::ScreenRadius
    // of its shape's sphere) under which it is drawn with its shape's
    // coarse mesh.
    static constexpr float kCoarseRadius = 24.0f;

    // Never null: the empty shape before a load.
    std::shared_ptr<const CMD2Shape> shape;
    // The pose of each of the shape's meshes as the last call left it, and
    // the corners of the faces it handed GL where it left out those plainly
    // turned away.
    CMD2Mesh::Pose fullPose;
    CMD2Mesh::Pose coarsePose;
    std::vector<uint32_t> shownCorners;
    int32_t animation = 0;
    int32_t currentFrame = 0;  // frame interpolated from
    int32_t nextFrame = 1;     // frame interpolated to
    float interpolation = 0.0f;  // 0 at currentFrame, 1 at nextFrame
};
