/*
 * Turns a posed rig into MD2 keyframes that undo the game's lift and scale. GrowFactor measures
 * frame 0 once, and MakeMd2 applies that one factor to every frame, so a creature keeps its size
 * while it moves.
 */
#include "assetgen/creatures/CreatureModel.h"

#include <algorithm>
#include <utility>
#include <filesystem>

namespace assetgen {

namespace {

std::pair<float, float> HeightSpan(const std::vector<Vec3>& vertices)
{
    if (vertices.empty()) return {0, 0};
    float low = vertices[0].z, high = vertices[0].z;
    for (const Vec3& v : vertices) {
        low = std::min(low, v.z);
        high = std::max(high, v.z);
    }
    return {low, high};
}

}  // namespace

float GrowFactor(const CreatureModel& c)
{
    // An empty or flat pose has no span to divide by and gets factor 1.
    const auto span = HeightSpan(c.rig.Pose(PoseForFrame(0, c.style).angles, {}));
    return span.second > span.first ? c.height / (span.second - span.first) : 1;
}

Md2Model MakeMd2(const CreatureModel& c)
{
    Md2Model model;
    model.skinWidth = 256;
    model.skinHeight = 256;
    model.skinName = c.skinPath;
    model.st = c.rig.TexCoords();
    for (const RigTriangle& t : c.rig.Triangles()) {
        // Swapping the last two corners reverses the winding; vertices and texture coordinates
        // swap alike, so each corner keeps its own.
        model.triangles.push_back({{uint16_t(t.vertex[0]), uint16_t(t.vertex[2]), uint16_t(t.vertex[1])},
                                   {uint16_t(t.st[0]), uint16_t(t.st[2]), uint16_t(t.st[1])}});
    }
    const float groundInModel = -c.lift;
    const float grow = GrowFactor(c);
    for (int f = 0; f < kFrameCount; ++f) {
        const KeyPose pose = PoseForFrame(f, c.style);
        std::vector<Vec3> vertices = c.rig.Pose(pose.angles, {});
        const float lowest = HeightSpan(vertices).first;
        for (Vec3& v : vertices) {
            const float height = (v.z - lowest) * grow + pose.hop;
            // With lift 20 and scale 0.3, height 0 is stored as -66.7, which the game draws at -20
            // + 20 = 0.
            v = {v.x * grow / c.scale, v.y * grow / c.scale, (height + groundInModel) / c.scale};
        }
        model.frames.push_back({pose.name, std::move(vertices)});
    }
    return model;
}

}  // namespace assetgen
