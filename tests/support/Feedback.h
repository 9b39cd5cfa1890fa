#pragma once
#include <GL/gl.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "core/Vector3.h"

// Captures the polygons a drawing routine sends down the pipeline, in object
// coordinates: the routine runs in feedback mode under an identity modelview
// and an orthographic view of the cube from -extent to extent on every axis.
// A quad may arrive as two triangles, depending on the driver.
inline std::vector<std::vector<Vector3>> CapturePolygons(const std::function<void()>& draw, float extent)
{
    std::vector<GLfloat> buffer(1 << 20);
    glViewport(0, 0, 800, 600);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(-extent, extent, -extent, extent, -extent, extent);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint count = glRenderMode(GL_RENDER);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);

    const auto toObject = [extent](const GLfloat* w) {
        return Vector3((w[0] / 800.0f * 2.0f - 1.0f) * extent, (w[1] / 600.0f * 2.0f - 1.0f) * extent,
                       -(w[2] * 2.0f - 1.0f) * extent);
    };
    std::vector<std::vector<Vector3>> polygons;
    for (GLint i = 0; i < count;) {
        const GLint token = static_cast<GLint>(buffer[i++]);
        if (token == GL_POLYGON_TOKEN) {
            const int n = static_cast<int>(buffer[i++]);
            std::vector<Vector3> polygon;
            for (int v = 0; v < n; ++v, i += 3) polygon.push_back(toObject(&buffer[i]));
            polygons.push_back(polygon);
        } else if (token == GL_PASS_THROUGH_TOKEN) {
            i += 1;
        } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            i += 6;
        } else {
            i += 3;  // points and pixel tokens
        }
    }
    return polygons;
}

// The box that holds every corner of the captured polygons.
struct PolygonBounds {
    Vector3 low{1e9f, 1e9f, 1e9f};
    Vector3 high{-1e9f, -1e9f, -1e9f};
};

inline PolygonBounds BoundsOf(const std::vector<std::vector<Vector3>>& polygons)
{
    PolygonBounds box;
    for (const auto& polygon : polygons) {
        for (const Vector3& v : polygon) {
            box.low.x = std::min(box.low.x, v.x), box.high.x = std::max(box.high.x, v.x);
            box.low.y = std::min(box.low.y, v.y), box.high.y = std::max(box.high.y, v.y);
            box.low.z = std::min(box.low.z, v.z), box.high.z = std::max(box.high.z, v.z);
        }
    }
    return box;
}
