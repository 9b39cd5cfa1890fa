#include "scenery/CFir.h"

#include <GL/gl.h>

#include <cmath>

#include "core/CCamera.h"
#include "core/CFrustum.h"

namespace {

// A plane fewer for every 150 units between the camera and the tree.
constexpr int kPlaneDistance = 150;
constexpr int kMostPlanes = 5;
// The trunk's foot stands this far below the position, into the ground.
constexpr float kSink = 2.5f;
// Double vision shows a second tree this far along x.
constexpr float kDoubleVisionShift = 30.0f;

}  // namespace

void CFir::Animate(float) {}

void CFir::SetPicture(unsigned int textureName, const CPictureOutline& shown)
{
    texture = textureName;
    outline = shown;
}

void CFir::Prepare() {}

void CFir::Draw(CCamera* camera)
{
    doubleVision = static_cast<CObject*>(FindRoot())->doubleVision;

    glTranslatef(position.x, position.y - kSink, position.z);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glPushMatrix();
    glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
    const GLfloat diffuse[4] = {0.7278f, 0.6270f, 0.6270f, 1.0f};
    glMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);

    const Vector3 d = camera->position - position;
    const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // Integer division: 5 planes below 150 units down to negative beyond 900.
    const int planes = kMostPlanes - static_cast<int>(distance) / kPlaneDistance;

    glColor4f(1.0f, 1.0f, 1.0f, 0.2f);
    glBlendFunc(GL_DST_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    // The quads reach a quarter of the height to each side of the trunk, from
    // its foot to its top. Double vision's second tree stands where the first
    // billboard leaves the matrix, shifted: 30 beside the trunk after a fan,
    // which turns back to the trunk; 30 less the half width beside it after
    // a single quad, which ends at its left edge.
    const float halfWidth = 0.25f * size;
    float reach = halfWidth;
    if (doubleVision) reach += planes > 1 ? kDoubleVisionShift : std::fabs(kDoubleVisionShift - halfWidth);
    const bool shown = !CFrustum::OutOfViewOrHidden(Vector3(0.0f, 0.5f * size, 0.0f), std::hypot(reach, 0.5f * size));

    if (!doubleVision) {
        DrawBillboard(planes, texture, size, camera->yaw, shown);
        glPopMatrix();
        return;
    }
    glEnable(GL_BLEND);
    DrawBillboard(planes, texture, size, camera->yaw, shown);
    glPushMatrix();
    glTranslatef(kDoubleVisionShift, 0.0f, 0.0f);
    glColor4f(1.0f, 1.0f, 1.0f, 0.2f);
    DrawBillboard(planes, texture, size, camera->yaw, shown);
    glPopMatrix();
    glPopMatrix();
}

void CFir::DrawBillboard(int planes, unsigned int textureName, float treeSize, float yaw, bool shown)
{
    // The picture's alpha cuts the tree out; only nearly opaque texels stay.
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, kAlphaCut);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glEnable(GL_TEXTURE_2D);

    const float width = 0.5f * treeSize;
    if (!shown) {
        glBindTexture(GL_TEXTURE_2D, textureName);
    } else if (planes > 1) {
        // The rotations accumulate: each quad is turned one step further
        // around the vertical axis and centred on the trunk.
        glRotatef(-90.0f, 0.0f, 1.0f, 0.0f);
        const int step = 180 / planes;
        for (int i = 0; i < planes; ++i) {
            glRotatef(float(step), 0.0f, 1.0f, 0.0f);
            glTranslatef(-0.5f * width, 0.0f, 0.0f);
            DrawQuad(textureName, width, treeSize);
            glTranslatef(0.5f * width, 0.0f, 0.0f);
        }
    } else {
        glRotatef(-yaw, 0.0f, 1.0f, 0.0f);
        glTranslatef(-0.5f * width, 0.0f, 0.0f);
        DrawQuad(textureName, width, treeSize);
    }

    glDisable(GL_TEXTURE_2D);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_CULL_FACE);
}

void CFir::DrawQuad(unsigned int textureName, float width, float height)
{
    glBindTexture(GL_TEXTURE_2D, textureName);
    // The picture's s runs from the quad's right edge (0) to its left (1),
    // its t from the foot (0) up to the top (1). Outside the outline the
    // alpha test would discard every fragment.
    const std::vector<CPictureOutline::Corner>& corners = outline.Corners();
    if (corners.empty()) return;
    glBegin(GL_TRIANGLE_FAN);
    for (const CPictureOutline::Corner& corner : corners) {
        glTexCoord2f(corner.s, corner.t);
        glVertex3f((1.0f - corner.s) * width, corner.t * height, 0.0f);
    }
    glEnd();
}
