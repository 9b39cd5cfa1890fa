#include "scenery/CSkybox.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <memory>

#include "resources/CTexture.h"

namespace {

constexpr int kFaceCount = 6;
// front, right, back, left, top, bottom
const char* const kFaceFiles[kFaceCount] = {"data/skybox/front.jpg", "data/skybox/right.jpg",
                                            "data/skybox/back.jpg",  "data/skybox/left.jpg",
                                            "data/skybox/top.jpg",   "data/skybox/bottom.jpg"};

// The box's corners in its own coordinates, four per face, each face's
// texture running (0, 0), (1, 0), (1, 1), (0, 1) over them.
constexpr float kLow = -150.0f;
constexpr float kHigh = 1174.0f;
constexpr float kTop = 500.0f;
constexpr float kFaceVertices[kFaceCount][4][3] = {
    {{kHigh, 0, kHigh}, {kLow, 0, kHigh}, {kLow, kTop, kHigh}, {kHigh, kTop, kHigh}},  // front, z = 1174
    {{kLow, 0, kHigh}, {kLow, 0, kLow}, {kLow, kTop, kLow}, {kLow, kTop, kHigh}},      // right, x = -150
    {{kLow, 0, kLow}, {kHigh, 0, kLow}, {kHigh, kTop, kLow}, {kLow, kTop, kLow}},      // back, z = -150
    {{kHigh, 0, kLow}, {kHigh, 0, kHigh}, {kHigh, kTop, kHigh}, {kHigh, kTop, kLow}},  // left, x = 1174
    {{kHigh, kTop, kLow}, {kHigh, kTop, kHigh}, {kLow, kTop, kHigh}, {kLow, kTop, kLow}},  // top
    {{kLow, 0, kLow}, {kLow, 0, kHigh}, {kHigh, 0, kHigh}, {kHigh, 0, kLow}},              // bottom
};
constexpr float kFaceTexCoords[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

// Shared by every skybox; the game has one. A new skybox replaces them, and
// destroying one releases them.
std::unique_ptr<CTexture[]> faceTextures;

// The faces are seen magnified about twofold, through the fog of their
// distance, and their pictures are soft: sampled nearest they show within a
// few levels what bilinear filtering shows, for about a fifth less of the
// software renderer's work on the sky.
bool nearestFaces = true;

// The filter of the texture bound, as the setting is.
void SetFaceFilter()
{
    const GLint filter = nearestFaces ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

// How the texture bound is sampled as a face: the filter, and clamped at the
// edges so that no seam of the opposite edge shows.
void SetFaceSampling()
{
    SetFaceFilter();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

CSkybox::CSkybox()
{
    faceTextures = std::make_unique<CTexture[]>(kFaceCount);
    for (int face = 0; face < kFaceCount; ++face) {
        faceTextures[face].LoadTexture(kFaceFiles[face]);
    }
    // The faces' filters use no mipmaps: they go without them.
    for (int face = 0; face < kFaceCount; ++face) {
        glGenTextures(1, &faceTextures[face].texID);
        glBindTexture(GL_TEXTURE_2D, faceTextures[face].texID);
        SetFaceSampling();
        faceTextures[face].UploadBaseLevel();
    }
}

CSkybox::~CSkybox() { faceTextures.reset(); }

void CSkybox::Prepare() {}

void CSkybox::BindLastFace() const
{
    glBindTexture(GL_TEXTURE_2D, faceTextures ? faceTextures[kFaceCount - 1].texID : 0);
}

bool CSkybox::SetNearestFaces(bool on)
{
    const bool before = nearestFaces;
    nearestFaces = on;
    if (!faceTextures) return before;
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    for (int face = 0; face < kFaceCount; ++face) {
        glBindTexture(GL_TEXTURE_2D, faceTextures[face].texID);
        SetFaceFilter();
    }
    glBindTexture(GL_TEXTURE_2D, GLuint(bound));
    return before;
}

void CSkybox::Draw(CCamera*)
{
    // Depth state is left alone: the box lies beyond everything in the field,
    // so it shows only where nothing nearer was or will be drawn.
    glTranslatef(position.x, position.y, position.z);
    glPushMatrix();
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glEnable(GL_TEXTURE_2D);
    // As arrays: every face then hands the renderer its vertices in one
    // layout, which the first face drawn vertex by vertex would not share
    // with the rest, and the renderer compiles one vertex program for all.
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, 0, kFaceTexCoords);
    for (int face = 0; face < kFaceCount; ++face) {
        glBindTexture(GL_TEXTURE_2D, faceTextures ? faceTextures[face].texID : 0);
        // The last face is left bound for the parameters the terrain sets
        // on whatever texture it finds; it is sampled as the others again,
        // and the renderer shades all six with one program.
        if (face == kFaceCount - 1) SetFaceSampling();
        glVertexPointer(3, GL_FLOAT, 0, kFaceVertices[face]);
        glDrawArrays(GL_QUADS, 0, 4);
    }
    glPopClientAttrib();
    glPopMatrix();
    glDisable(GL_TEXTURE_2D);
}
