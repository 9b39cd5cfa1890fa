#include "assetgen/creatures/CreatureModel.h"

#include <algorithm>
#include <filesystem>

namespace assetgen {

Md2Model MakeMd2(const CreatureModel& c)
{
    Md2Model model;
    model.skinWidth = 256;
    model.skinHeight = 256;
    model.skinName = c.skinPath;
    model.st = c.rig.TexCoords();
    for (const RigTriangle& t : c.rig.Triangles()) {
        model.triangles.push_back({{uint16_t(t.vertex[0]), uint16_t(t.vertex[2]), uint16_t(t.vertex[1])},
                                   {uint16_t(t.st[0]), uint16_t(t.st[2]), uint16_t(t.st[1])}});
    }
    const float groundInModel = -(c.lift + kGroundBelowPosition);
    for (int f = 0; f < kFrameCount; ++f) {
        const KeyPose pose = PoseForFrame(f, c.style);
        std::vector<Vec3> vertices = c.rig.Pose(pose.angles, {});
        float lowest = vertices.empty() ? 0 : vertices[0].z;
        for (const Vec3& v : vertices) lowest = std::min(lowest, v.z);
        for (Vec3& v : vertices) {
            const float height = (v.z - lowest) * c.grow + pose.hop;
            v = {v.x * c.grow / c.scale, v.y * c.grow / c.scale, (height + groundInModel) / c.scale};
        }
        model.frames.push_back({pose.name, std::move(vertices)});
    }
    return model;
}

}  // namespace assetgen
