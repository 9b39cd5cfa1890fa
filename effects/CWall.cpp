#include "effects/CWall.h"

#include <GL/gl.h>

#include <cmath>
#include <cstring>

#include "core/CFrustum.h"
#include "resources/CTexture.h"
#include "resources/Extensions.h"

namespace shader = platform::shader;

namespace {

// Where the panels lie in their plane x = 16: y from 0 to 30, z from 0 to 200.
constexpr float kPanelX = 16.0f;
constexpr float kPanelHeight = 30.0f;
constexpr float kPanelLength = 200.0f;

// Triangle 1 spans the panel; triangle 2's first corner completes the quad,
// its other corners only serve its basis. Triangle 2 carries the texture
// coordinates the quad draws at its corners, so that its basis is the one the
// picture is laid with: the fourth corner is lit like the other three.
constexpr float kCorners[2][3][3] = {
    {{kPanelX, kPanelHeight, kPanelLength}, {kPanelX, 0, kPanelLength}, {kPanelX, 0, 0}},
    {{kPanelX, kPanelHeight, 0}, {kPanelX, 0, 0}, {kPanelX, kPanelHeight, kPanelLength}}};
constexpr float kTexCoords[2][3][2] = {{{0, 0}, {1, 0}, {1, 1}}, {{0, 1}, {1, 1}, {0, 0}}};

// The depth shell stays this far inside the panel's edges, so that no pixel
// it covers is left uncovered by the panel itself, whose vertices the bump
// program transforms with a rounding of its own.
constexpr float kShellInset = 0.5f;

// A panel is looked at in this many pieces along its length, each in its
// own sphere: one sphere round the whole panel would reach far above it.
constexpr int kPanelPieces = 8;

// Whether every piece of the panel is out of view or hidden behind the ground.
bool PanelUnseen()
{
    const float half = 0.5f * kPanelLength / kPanelPieces;
    const float radius = std::hypot(0.5f * kPanelHeight, half);
    for (int piece = 0; piece < kPanelPieces; ++piece) {
        const Vector3 centre(kPanelX, 0.5f * kPanelHeight, (2 * piece + 1) * half);
        if (!CFrustum::OutOfViewOrHidden(centre, radius)) return false;
    }
    return true;
}

// Below this the texture coordinates are taken as collinear.
constexpr float kDegenerate = 0.0001f;
// The angle advances by lightSpeed x 2 pi / 100 per panel drawn.
constexpr float kAngleStep = 0.0628319f;

void Cross(const float a[3], const float b[3], float out[3])
{
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

float Dot(const float a[3], const float b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Calls panel() under the matrix of each panel in turn: the first at the
// wall's position, the second turned a quarter about y, which lands it in
// the plane z = 16, from x = 0 to 200: the two form a corner. Leaves the
// matrix at the first panel's.
template <class Panel>
void EachPanel(const Vector3& position, Panel panel)
{
    glTranslatef(position.x, position.y, position.z);
    panel();
    glPushMatrix();
    glRotatef(90.0f, 0.0f, 1.0f, 0.0f);
    glTranslatef(-32.0f, 0.0f, 0.0f);
    panel();
    glPopMatrix();
}

}  // namespace

CWall::CWall()
{
    imageTexture = LoadMipmappedTexture("data/wall/wall1.bmp");
    normalMapTexture = LoadMipmappedTexture("data/wall/wall1_nm.bmp");

    std::memcpy(corners, kCorners, sizeof(corners));
    std::memcpy(texCoords, kTexCoords, sizeof(texCoords));

    CheckPrograms(vpBump, "vp_bump", fpBump, "fp_bump");

    bumpModelViewProj = shader::GetNamedParameter(vpBump, "modelViewProj");
    bumpLightPosition = shader::GetNamedParameter(vpBump, "lightPosition");
    bumpLightDiffuse = shader::GetNamedParameter(fpBump, "lightDiffuse");
    shader::GetError();

    ComputeTangentBasis(corners[0], texCoords[0], basis[0]);
    ComputeTangentBasis(corners[1], texCoords[1], basis[1]);

    hasPlane = false;
    lightAngle = 0.0f;
    radius = 10.0f;
    lightSpeed = 0.2f;
}

CWall::~CWall() = default;

void CWall::Prepare() {}

void CWall::ComputeTangentBasis(const float p[3][3], const float st[3][2], float out[3][3])
{
    float e1[3], e2[3];
    for (int k = 0; k < 3; ++k) {
        e1[k] = p[0][k] - p[2][k];
        e2[k] = p[1][k] - p[2][k];
    }
    const float du1 = st[0][0] - st[2][0];
    const float dv1 = st[0][1] - st[2][1];
    const float du2 = st[1][0] - st[2][0];
    const float dv2 = st[1][1] - st[2][1];

    const float d = du1 * dv2 - du2 * dv1;
    if (std::fabs(d) < kDegenerate) {
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) out[row][column] = row == column ? 1.0f : 0.0f;
        }
        return;
    }

    float t[3], b[3], n[3];
    for (int k = 0; k < 3; ++k) {
        t[k] = (dv2 * e1[k] - dv1 * e2[k]) / d;
        b[k] = (du1 * e2[k] - du2 * e1[k]) / d;
    }
    Cross(t, b, n);

    // The cofactors of the matrix with rows T, B, N, scaled by 1 / det.
    float x[3], y[3], z[3];
    Cross(b, n, x);
    Cross(n, t, y);
    Cross(t, b, z);
    const float k = 1.0f / Dot(t, x);
    const float rows[3][3] = {{x[0], -y[0], z[0]}, {-x[1], y[1], -z[1]}, {x[2], -y[2], z[2]}};
    for (int row = 0; row < 3; ++row) {
        float length = 0.0f;
        for (int column = 0; column < 3; ++column) {
            out[row][column] = k * rows[row][column];
            length += out[row][column] * out[row][column];
        }
        length = std::sqrt(length);
        for (int column = 0; column < 3; ++column) out[row][column] /= length;
    }
}

void CWall::Draw(CCamera*)
{
    glDisable(GL_LIGHTING);
    shader::EnableProfile(vertexProfile);
    shader::EnableProfile(fragmentProfile);
    EachPanel(position, [this] { DrawPanel(); });
    shader::DisableProfile(vertexProfile);
    shader::DisableProfile(fragmentProfile);
}

void CWall::DrawDepth() const
{
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_POLYGON_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_FOG);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_CULL_FACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // Behind the panel by a few steps of depth: what lies well behind the
    // wall fails against it; the panel's own depth passes over it.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.0f, 4.0f);
    glPushMatrix();
    EachPanel(position, [] {
        glBegin(GL_QUADS);
        glVertex3f(kPanelX, kShellInset, kShellInset);
        glVertex3f(kPanelX, kShellInset, kPanelLength - kShellInset);
        glVertex3f(kPanelX, kPanelHeight - kShellInset, kPanelLength - kShellInset);
        glVertex3f(kPanelX, kPanelHeight - kShellInset, kShellInset);
        glEnd();
    });
    glPopMatrix();
    glPopAttrib();
}

void CWall::DrawPanel()
{
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_CULL_FACE);

    // Twice per frame, so the light goes round once in 250 frames and the
    // second panel sees it one step further on.
    lightAngle += lightSpeed * kAngleStep;
    lightPosition[0] = 150.0f + 100.0f * std::cos(lightAngle);
    lightPosition[1] = 50.0f + 30.0f * std::sin(lightAngle);
    lightPosition[2] = 150.0f + 100.0f * std::sin(lightAngle);

    shader::BindProgram(vpBump);
    shader::BindProgram(fpBump);
    shader::SetStateMatrixParameter(bumpModelViewProj, shader::StateMatrix::ModelViewProjection,
                                    shader::MatrixTransform::Identity);
    shader::SetParameter3f(bumpLightPosition, lightPosition[0], lightPosition[1], lightPosition[2]);
    shader::SetParameter3f(bumpLightDiffuse, 1.0f, 1.0f, 1.0f);

    glPushMatrix();
    glext::glActiveTexture(GL_TEXTURE0);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, imageTexture->texID);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);

    glext::glActiveTexture(GL_TEXTURE1);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, normalMapTexture->texID);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);

    // Out of view or hidden behind the ground the panel sets up as for a
    // draw but hands GL no polygons: the renderer then makes the bump
    // programs only once the wall can show.
    if (!PanelUnseen()) DrawQuad();

    // A directional light along the circling light's bearing, taken through
    // the panel's modelview.
    glEnable(GL_LIGHTING);
    const GLfloat direction[4] = {lightPosition[0], 100.0f, lightPosition[2], 0.0f};
    glLightfv(GL_LIGHT1, GL_POSITION, direction);
    glDisable(GL_COLOR_MATERIAL);

    glext::glActiveTexture(GL_TEXTURE1);
    glDisable(GL_TEXTURE_2D);
    glext::glActiveTexture(GL_TEXTURE0);
    glDisable(GL_TEXTURE_2D);
    glPopMatrix();
}

void CWall::DrawQuad()
{
    // The basis rows go with the first vertex of each triangle and stay
    // current for the vertices after it.
    glBegin(GL_TRIANGLE_FAN);
    glext::glMultiTexCoord2f(GL_TEXTURE0, texCoords[0][0][0], texCoords[0][0][1]);
    glext::glMultiTexCoord3f(GL_TEXTURE1, basis[0][0][0], basis[0][0][1], basis[0][0][2]);
    glext::glMultiTexCoord3f(GL_TEXTURE2, basis[0][1][0], basis[0][1][1], basis[0][1][2]);
    glext::glMultiTexCoord3f(GL_TEXTURE3, basis[0][2][0], basis[0][2][1], basis[0][2][2]);
    glVertex3fv(corners[0][0]);
    glext::glMultiTexCoord2f(GL_TEXTURE0, texCoords[0][1][0], texCoords[0][1][1]);
    glVertex3fv(corners[0][1]);
    glext::glMultiTexCoord2f(GL_TEXTURE0, texCoords[0][2][0], texCoords[0][2][1]);
    glVertex3fv(corners[0][2]);
    glext::glMultiTexCoord2f(GL_TEXTURE0, texCoords[1][0][0], texCoords[1][0][1]);
    glext::glMultiTexCoord3f(GL_TEXTURE1, basis[1][0][0], basis[1][0][1], basis[1][0][2]);
    glext::glMultiTexCoord3f(GL_TEXTURE2, basis[1][1][0], basis[1][1][1], basis[1][1][2]);
    glext::glMultiTexCoord3f(GL_TEXTURE3, basis[1][2][0], basis[1][2][1], basis[1][2][2]);
    glVertex3fv(corners[1][0]);
    glEnd();
}
