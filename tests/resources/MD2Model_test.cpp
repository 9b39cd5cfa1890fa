#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/CFrustum.h"
#include "core/CalculateNormal.h"
#include "resources/CMD2Model.h"
#include "testsupport/ReaderFixtures.h"
#include "testsupport/GLTestContext.h"
#include "testsupport/StderrCapture.h"

using namespace reader_test;
using testsupport::LoadFailureLine;
using testsupport::StderrOf;

namespace {

// The pieces of an MD2 file; Build lays them out as header, texture
// coordinates, triangles, frames.
struct MD2File {
    // A stored byte b decodes to b * scale + translate, per axis and with the frame's own factors.
    // The defaults give b itself.
    struct Frame {
        std::array<float, 3> scale{1, 1, 1};
        std::array<float, 3> translate{0, 0, 0};
        std::vector<std::array<uint8_t, 3>> vertices;
    };
    // Signed pixel positions on the skin, not fractions; the loader divides them by the skin's
    // size.
    std::vector<std::array<int16_t, 2>> st;
    // Three vertex indices come first, then three coordinate indices, so a corner's position and
    // its texture coordinate are numbered independently.
    std::vector<std::array<uint16_t, 6>> triangles;
    std::vector<Frame> frames;

    // Byte offsets of 4-byte header fields, named so that tests can patch a single field of a
    // finished file.
    static constexpr size_t kNumVertices = 24, kNumST = 28, kNumTriangles = 32, kNumFrames = 40, kFrameSize = 16;
    static constexpr size_t kOffsetST = 48, kOffsetTriangles = 52, kOffsetFrames = 56;

    // The vertex count is taken from the first frame, so the other frames must hold as many or the
    // declared frame size is wrong for them. With 3 vertices a frame takes 24 bytes of scale and
    // translate, 16 of name and 12 of vertices, 52 in all.
    Bytes Build() const
    {
        const size_t numVertices = frames.empty() ? 0 : frames[0].vertices.size();
        const size_t frameSize = 40 + 4 * numVertices;
        // The header is reserved as zeros and filled in along the way, because a list's offset is
        // the size of the file at the moment the list starts. FramesFile(3) gives the offsets 68,
        // 80 and 92.
        Bytes b(68, 0);
        PutLE(b, 0, 0x32504449, 4);
        PutLE(b, 4, 8, 4);
        PutLE(b, kFrameSize, frameSize, 4);
        PutLE(b, kNumVertices, numVertices, 4);
        PutLE(b, kNumST, st.size(), 4);
        PutLE(b, kNumTriangles, triangles.size(), 4);
        PutLE(b, kNumFrames, frames.size(), 4);
        PutLE(b, kOffsetST, b.size(), 4);
        for (const auto& c : st) {
            AppendLE(b, static_cast<uint16_t>(c[0]), 2);
            AppendLE(b, static_cast<uint16_t>(c[1]), 2);
        }
        PutLE(b, kOffsetTriangles, b.size(), 4);
        for (const auto& t : triangles)
            for (uint16_t i : t) AppendLE(b, i, 2);
        PutLE(b, kOffsetFrames, b.size(), 4);
        for (const Frame& f : frames) {
            for (float v : f.scale) AppendFloat(b, v);
            for (float v : f.translate) AppendFloat(b, v);
            b.insert(b.end(), 16, 'n');
            // The fourth byte keeps the 4-byte stride that frameSize counts for a vertex.
            for (const auto& v : f.vertices) b.insert(b.end(), {v[0], v[1], v[2], 0});
        }
        // The total length is known only after the last frame was appended.
        PutLE(b, 64, b.size(), 4);
        return b;
    }
};

// frameCount frames of one triangle; frame f lies at x = f / 64 (so the drawn
// x tells the frame) and its corners span 0.25 in x and y.
MD2File FramesFile(int frameCount)
{
    MD2File file;
    file.st = {{0, 0}, {64, 0}, {0, 32}};
    file.triangles = {{0, 1, 2, 0, 1, 2}};
    for (int f = 0; f < frameCount; ++f) {
        MD2File::Frame frame;
        // Byte 255 decodes to 0.25 and byte 0 to the translate alone, so corner 0 sits at x = f /
        // 64 - 0.9. The shift to the left keeps long files in view: frame 45 ends at about 0.05. A
        // clipped triangle would come back with other corners.
        frame.scale = {0.25f / 255, 0.25f / 255, 1};
        frame.translate = {f / 64.0f - 0.9f, 0, 0};
        frame.vertices = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}};
        file.frames.push_back(frame);
    }
    return file;
}

// One vertex as GL_3D_COLOR_TEXTURE feedback gives it (window coordinates).
struct FedVertex {
    // The members must stay 11 packed floats in this order, since Feedback copies a vertex
    // straight from the GL buffer.
    float x, y, z;
    float colour[4];
    float texture[4];
};

// Runs draw in feedback mode with identity matrices on an 800 x 600 viewport
// and returns the vertices of the triangles it drew.
std::vector<FedVertex> Feedback(const std::function<void()>& draw)
{
    testing_gl::StartIdentityView();
    // A triangle takes 2 + 3 * 11 = 35 values, so 117 of them fit. On overflow glRenderMode
    // returns a negative count, the loop below does not run and the result is empty.
    std::vector<GLfloat> buffer(4096);
    // The buffer has to be set before feedback mode is entered; the other order is a GL error.
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint count = glRenderMode(GL_RENDER);
    std::vector<FedVertex> vertices;
    for (GLint i = 0; i < count;) {
        const GLint token = static_cast<GLint>(buffer[i++]);
        EXPECT_EQ(GL_POLYGON_TOKEN, token);
        // Other tokens have other lengths, so the start of the next one would be unknown and
        // reading stops.
        if (token != GL_POLYGON_TOKEN) break;
        const int n = static_cast<int>(buffer[i++]);
        // The corner count comes from the buffer because clipping can change it.
        for (int k = 0; k < n; ++k, i += 11) {
            FedVertex v;
            std::memcpy(&v, &buffer[i], sizeof v);
            vertices.push_back(v);
        }
    }
    return vertices;
}

// Undoes the viewport alone, which is enough under identity matrices: window x from 0 to 800
// becomes -1 to 1, so 440 gives 0.1.
float ObjectX(const FedVertex& v) { return v.x / 400.0f - 1.0f; }

// The frame position of the first corner drawn: current + (next - current) * t.
float DrawnFrame(CMD2Model& model, int start, int end, float step, int* result)
{
    const std::vector<FedVertex> drawn = Feedback([&] { *result = model.Render(start, end, step); });
    // Frame positions in these files start at 0, so -1 is free to mean that nothing was drawn.
    if (drawn.empty()) return -1;
    // Inverts the translate of FramesFile: frame 1 is drawn at x = -0.884375, and (-0.884375 +
    // 0.9) * 64 = 1.
    return (ObjectX(drawn[0]) + 0.9f) * 64.0f;
}

// Lighting on with one white diffuse light and a white diffuse material, no
// ambient or specular: a lit vertex's red is max(0, normal . light).
void DiffuseLightOnly()
{
    // Lighting stays on after the return, so the caller has to switch it off. The direction is
    // left to the caller as well: GL transforms it by the modelview matrix current at that moment,
    // so it is set inside Feedback, after the matrices were reset.
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    const GLfloat zero[4] = {0, 0, 0, 1}, one[4] = {1, 1, 1, 1};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, zero);
    glLightfv(GL_LIGHT0, GL_AMBIENT, zero);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, one);
    glLightfv(GL_LIGHT0, GL_SPECULAR, zero);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, zero);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, one);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, zero);
}

struct LoadedModel {
    // Members are destroyed in reverse order, so the directory outlasts the model loaded from it.
    TempDir dir;
    CMD2Model model;
    LoadedModel(const MD2File& file, const std::string& skin = "")
    {
        testing_gl::EnsureContext();
        const std::string path = WriteBytes(dir.File("m.md2"), file.Build());
        // With no skin given, the path names a file that does not exist. The load still succeeds
        // and the coordinates keep their pixel values.
        loaded = model.LoadModel(path.c_str(), skin.empty() ? dir.File("none.pcx").c_str() : skin.c_str());
    }
    int loaded = 0;
};

}  // namespace

TEST(CMD2Model, ConstructedEmpty)
{
    CMD2Model model;
    EXPECT_EQ(0, model.shape->numFrames);
    EXPECT_EQ(0, model.currentFrame);
    EXPECT_EQ(1, model.nextFrame);
    EXPECT_EQ(0.0f, model.interpolation);
    ASSERT_TRUE(model.shape->skin);
    EXPECT_EQ(nullptr, model.shape->skin->data);
    EXPECT_EQ(-1, model.Render(0, 0, 0.1f));
    model.SetAnimation(7);
    EXPECT_EQ(7, model.animation);
}

TEST(CMD2Model, LoadDecodesFramesAndDividesCoordinatesBySkinSize)
{
    TempDir skins;
    const std::string skin = WriteBytes(skins.File("skin.tga"), MakeTGA(64, 32, 24, Bytes(64 * 32 * 3, 9)));
    MD2File file;
    file.st = {{32, 8}, {-16, 32}, {64, 0}};
    file.triangles = {{2, 0, 1, 1, 2, 0}};
    MD2File::Frame a;
    a.scale = {2, 3, 4};
    a.translate = {1, -1, 0.5f};
    a.vertices = {{0, 0, 0}, {1, 2, 3}, {255, 128, 7}};
    MD2File::Frame b = a;
    b.translate = {0, 0, 0};
    file.frames = {a, b};
    LoadedModel m(file, skin);
    ASSERT_EQ(1, m.loaded);
    CMD2Model& model = m.model;
    EXPECT_EQ(2, model.shape->numFrames);
    EXPECT_EQ(3, model.shape->numVertices);
    EXPECT_EQ(1, model.shape->numTriangles);
    EXPECT_EQ(3, model.shape->numST);
    EXPECT_EQ(40 + 12, model.shape->frameSize);
    ASSERT_EQ(6u, model.shape->vertexList.size());
    EXPECT_EQ(Vector3(1, -1, 0.5f), model.shape->vertexList[0]);
    EXPECT_EQ(Vector3(3, 5, 12.5f), model.shape->vertexList[1]);
    EXPECT_EQ(Vector3(511, 383, 28.5f), model.shape->vertexList[2]);
    EXPECT_EQ(Vector3(510, 384, 28), model.shape->vertexList[5]);  // frame 1 with its own translate
    ASSERT_EQ(3u, model.shape->st.size());
    EXPECT_FLOAT_EQ(0.5f, model.shape->st[0].s);
    EXPECT_FLOAT_EQ(0.25f, model.shape->st[0].t);
    EXPECT_FLOAT_EQ(-0.25f, model.shape->st[1].s);
    EXPECT_FLOAT_EQ(1.0f, model.shape->st[1].t);  // t is not flipped
    ASSERT_EQ(1u, model.shape->triIndex.size());
    EXPECT_EQ(2, model.shape->triIndex[0].meshIndex[0]);
    EXPECT_EQ(1, model.shape->triIndex[0].meshIndex[2]);
    EXPECT_EQ(1, model.shape->triIndex[0].stIndex[0]);
    EXPECT_EQ(0, model.shape->triIndex[0].stIndex[2]);
    // The skin went to a texture of its own.
    ASSERT_NE(0u, model.shape->skin->texID);
    glBindTexture(GL_TEXTURE_2D, model.shape->skin->texID);
    GLint width = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    EXPECT_EQ(64, width);
}

TEST(CMD2Model, PcxSkinDividesByThePicturesOwnSize)
{
    testing_gl::EnsureContext();
    TempDir skins;
    const std::string full = WriteBytes(skins.File("full.pcx"), MakePCX(256, 256, CodeIndices(Bytes(256 * 256, 3))));
    // Scaled to 128 x 64 for OpenGL, but the coordinates count in the
    // picture's 200 x 100 pixels.
    const std::string odd = WriteBytes(skins.File("odd.pcx"), MakePCX(200, 100, CodeIndices(Bytes(200 * 100, 3))));
    MD2File file = FramesFile(1);
    file.st = {{128, 64}, {100, 50}, {0, 0}};
    {
        LoadedModel m(file, full);
        ASSERT_EQ(1, m.loaded);
        EXPECT_FLOAT_EQ(0.5f, m.model.shape->st[0].s);
        EXPECT_FLOAT_EQ(0.25f, m.model.shape->st[0].t);
    }
    LoadedModel m(file, odd);
    ASSERT_EQ(1, m.loaded);
    EXPECT_FLOAT_EQ(0.5f, m.model.shape->st[1].s);
    EXPECT_FLOAT_EQ(0.5f, m.model.shape->st[1].t);
}

TEST(CMD2ModelRender, FrameSequenceOverARange)
{
    LoadedModel m(FramesFile(46));
    ASSERT_EQ(1, m.loaded);
    CMD2Model& model = m.model;
    int result = 1;
    // Four calls blend 0 -> 1, the fifth starts 1 -> 2.
    const float expected[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.25f, 1.5f, 1.75f, 2.0f};
    // A call shows the blend as the previous call left it, and the call that finds it complete
    // moves on to the next pair. Steps of 0.25 are exact in binary, so four of them reach 1
    // without rounding.
    for (float frame : expected) {
        EXPECT_NEAR(frame, DrawnFrame(model, 0, 39, 0.25f, &result), 1e-3);
        EXPECT_EQ(0, result);
    }
    // Run on to 38 -> 0: frame 39 is never used and the cycle restarts.
    bool sawWrap = false;
    // At four calls per frame, 312 calls pass 78 frames. That is twice round the 39 frames 0 to
    // 38, so a wrap is sure to be seen.
    for (int call = 0; call < 4 * 39 * 2; ++call) {
        model.Render(0, 39, 0.25f);
        EXPECT_LT(model.currentFrame, 39);
        EXPECT_LT(model.nextFrame, 39);
        if (model.currentFrame == 38) {
            EXPECT_EQ(0, model.nextFrame);
            sawWrap = true;
        }
    }
    EXPECT_TRUE(sawWrap);
}

TEST(CMD2ModelRender, SwitchingRanges)
{
    LoadedModel m(FramesFile(46));
    CMD2Model& model = m.model;
    // Puts the model halfway through 20 -> 21. After the jump to 40 the drawn position is 40 + (21
    // - 40) * 0.5 = 30.5, a blend across both ranges.
    model.currentFrame = 20;
    model.nextFrame = 21;
    model.interpolation = 0.5f;
    int result = 1;
    // The new start is greater: the current frame jumps at once, the next
    // frame stays until the blend completes.
    EXPECT_NEAR(40 + (21 - 40) * 0.5f, DrawnFrame(model, 40, 45, 0.25f, &result), 1e-3);
    EXPECT_EQ(40, model.currentFrame);
    EXPECT_EQ(21, model.nextFrame);
    model.Render(40, 45, 0.25f);
    EXPECT_EQ(21, model.nextFrame);
    model.Render(40, 45, 0.25f);  // interpolation reached 1: 41 -> 42
    // The current frame counts on from 40; it does not take over the pending next frame 21.
    EXPECT_EQ(41, model.currentFrame);
    EXPECT_EQ(42, model.nextFrame);
    // The previous call already added one step, so three calls finish 41 -> 42 and the fourth
    // starts 42 -> 43.
    for (int i = 0; i < 4; ++i) model.Render(40, 45, 0.25f);
    ASSERT_EQ(42, model.currentFrame);
    // Back to (0, 39): 42 -> 43 goes on until the blend completes, then 0.
    for (int i = 0; i < 3; ++i) {
        model.Render(0, 39, 0.25f);
        EXPECT_EQ(42, model.currentFrame);
        EXPECT_EQ(43, model.nextFrame);
    }
    // The blend is complete and frame 43 lies outside the new range, so the cycle begins at its
    // start.
    model.Render(0, 39, 0.25f);
    EXPECT_EQ(0, model.currentFrame);
    EXPECT_EQ(1, model.nextFrame);
}

TEST(CMD2ModelRender, LargeStepAdvancesOneFramePerCall)
{
    LoadedModel m(FramesFile(10));
    int result = 1;
    EXPECT_NEAR(0.0f, DrawnFrame(m.model, 0, 9, 3.5f, &result), 1e-3);
    // A step of 3.5 completes the blend at once and the excess is dropped, so the next call draws
    // exactly the following frame. After frame 8 comes 0, because the cycle leaves out its end, 9.
    for (int frame = 1; frame < 9; ++frame) {
        EXPECT_NEAR(frame, DrawnFrame(m.model, 0, 9, 3.5f, &result), 1e-3);
        EXPECT_EQ(frame, m.model.currentFrame);
    }
    EXPECT_NEAR(0.0f, DrawnFrame(m.model, 0, 9, 3.5f, &result), 1e-3);
}

TEST(CMD2ModelRender, InvalidRangesDrawNothing)
{
    LoadedModel m(FramesFile(10));
    // With 10 frames the last index is 9. The end must be a valid index even though a cycle leaves
    // it out, so 0, 10 is refused. The other rows have a negative bound, a start beyond the last
    // frame or an end below the start.
    const struct {
        int start, end;
    } cases[] = {{0, 10}, {-1, 5}, {5, -1}, {10, 10}, {10, 9}, {12, 3}};
    for (const auto& c : cases) {
        // Differs from -1, so the check below sees what Render returned and not the initial value.
        int result = 0;
        EXPECT_EQ(-1.0f, DrawnFrame(m.model, c.start, c.end, 0.25f, &result)) << c.start << "," << c.end;
        EXPECT_EQ(-1, result);
    }
}

TEST(CMD2ModelRender, OneFrameModelDrawsThatFrame)
{
    LoadedModel m(FramesFile(1));
    int result = 1;
    // A new model has nextFrame 1, which this file does not hold. Six steps of 0.5 complete more
    // than one blend, and the drawing has to stay on frame 0 throughout.
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(0.0f, DrawnFrame(m.model, 0, 0, 0.5f, &result), 1e-3);
    EXPECT_EQ(0, result);
}

// Corners go out in the order 0, 2, 1 with their texture coordinates, under
// one normal: CalculateNormal of the interpolated corners 0, 2, 1.
TEST(CMD2ModelRender, CornerOrderTextureCoordinatesAndFlatNormal)
{
    MD2File file;
    file.st = {{0, 0}, {10, 20}, {30, 40}};
    file.triangles = {{0, 1, 2, 2, 0, 1}};
    MD2File::Frame a;
    a.scale = {0.5f / 255, 0.5f / 255, 0.5f / 255};
    a.vertices = {{0, 0, 0}, {0, 255, 255}, {255, 0, 0}};
    MD2File::Frame b = a;
    b.vertices = {{0, 0, 0}, {0, 255, 0}, {255, 0, 255}};
    file.frames = {a, b};
    LoadedModel m(file);  // no skin: the coordinates stay in pixels
    ASSERT_EQ(1, m.loaded);
    m.model.interpolation = 0.5f;

    const auto litRed = [&m](const float light[3]) {
        DiffuseLightOnly();
        const GLfloat direction[4] = {light[0], light[1], light[2], 0};
        std::vector<FedVertex> drawn = Feedback([&] {
            glLightfv(GL_LIGHT0, GL_POSITION, direction);
            const float saved = m.model.interpolation;
            m.model.Render(0, 1, 0.0f);
            m.model.interpolation = saved;
        });
        glDisable(GL_LIGHTING);
        return drawn;
    };

    const float corner0[3] = {0, 0, 0};
    const float corner1[3] = {0, 0.5f, 0.25f};  // halfway between the frames
    const float corner2[3] = {0.5f, 0, 0.25f};
    float normal[3];
    CalculateNormal(corner0, corner2, corner1, normal);

    const float up[3] = {0, 0, 1};
    std::vector<FedVertex> drawn = litRed(up);
    ASSERT_EQ(3u, drawn.size());
    const float* order[3] = {corner0, corner2, corner1};
    const float st[3][2] = {{30, 40}, {10, 20}, {0, 0}};  // st indices 2, 1, 0 of corners 0, 2, 1
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(order[k][0], ObjectX(drawn[k]), 1e-3) << k;
        EXPECT_NEAR(order[k][1], drawn[k].y / 300.0f - 1.0f, 1e-3) << k;
        EXPECT_FLOAT_EQ(st[k][0], drawn[k].texture[0]) << k;
        EXPECT_FLOAT_EQ(st[k][1], drawn[k].texture[1]) << k;
    }
    // The face is shaded flat: its colour is its last corner's.
    EXPECT_NEAR(std::max(0.0f, normal[2]), drawn[2].colour[0], 0.01f);
    drawn = litRed(normal);
    ASSERT_EQ(3u, drawn.size());
    EXPECT_NEAR(1.0f, drawn[2].colour[0], 0.01f);
    const float opposite[3] = {-normal[0], -normal[1], -normal[2]};
    drawn = litRed(opposite);
    ASSERT_EQ(3u, drawn.size());
    EXPECT_NEAR(0.0f, drawn[2].colour[0], 0.01f);
}

// Two faces at right angles, each with texture coordinates of its own: every
// corner of the drawn pair carries its own face's position and coordinate,
// and each face's last corner, whose colour the flat-shaded face takes, its
// own face's normal (lit fully from it, not at all from the other's).
TEST(CMD2ModelRender, EachFaceKeepsItsCornersCoordinatesAndNormal)
{
    MD2File file;
    file.st = {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}, {11, 12}};
    file.triangles = {{0, 1, 2, 0, 1, 2}, {0, 2, 3, 3, 4, 5}};
    MD2File::Frame frame;
    frame.scale = {0.5f / 255, 0.5f / 255, 0.5f / 255};
    frame.vertices = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    file.frames = {frame, frame};
    LoadedModel m(file);
    ASSERT_EQ(1, m.loaded);

    struct Corner {
        float position[3];
        float st[2];
        int face;
    };
    // Drawn in the order 0, 2, 1 of each triangle.
    const Corner expected[6] = {
        {{0, 0, 0}, {1, 2}, 0}, {{0, 0.5f, 0}, {5, 6}, 0}, {{0.5f, 0, 0}, {3, 4}, 0},
        {{0, 0, 0}, {7, 8}, 1}, {{0, 0, 0.5f}, {11, 12}, 1}, {{0, 0.5f, 0}, {9, 10}, 1},
    };
    float normals[2][3];
    for (int face = 0; face < 2; ++face) {
        const Corner* c = &expected[3 * face];
        CalculateNormal(c[0].position, c[1].position, c[2].position, normals[face]);
    }

    DiffuseLightOnly();
    for (int litFace = 0; litFace < 2; ++litFace) {
        const GLfloat direction[4] = {normals[litFace][0], normals[litFace][1], normals[litFace][2], 0};
        const std::vector<FedVertex> drawn = Feedback([&] {
            glLightfv(GL_LIGHT0, GL_POSITION, direction);
            m.model.Render(0, 1, 0.0f);
        });
        ASSERT_EQ(6u, drawn.size());
        for (int k = 0; k < 6; ++k) {
            const Corner& c = expected[k];
            EXPECT_NEAR(c.position[0], ObjectX(drawn[k]), 1e-3) << k;
            EXPECT_NEAR(c.position[1], drawn[k].y / 300.0f - 1.0f, 1e-3) << k;
            EXPECT_NEAR(c.position[2], drawn[k].z * 2.0f - 1.0f, 1e-3) << k;
            EXPECT_FLOAT_EQ(c.st[0], drawn[k].texture[0]) << k;
            EXPECT_FLOAT_EQ(c.st[1], drawn[k].texture[1]) << k;
            if (k % 3 == 2) {
                EXPECT_NEAR(c.face == litFace ? 1.0f : 0.0f, drawn[k].colour[0], 0.01f) << litFace << " " << k;
            }
        }
    }
    glDisable(GL_LIGHTING);
    glDisable(GL_LIGHT0);
}

// A roof of two faces on one ridge, the ridge's corners shared with the same
// texture coordinates, seen from above: each face's pixels take the light of
// its own normal alone, right across the face, as a face drawn with its own
// three corners would. Lit along one face's normal, that face is full red and
// the other as bright as the cosine between their normals.
TEST(CMD2ModelRender, EachFaceIsLitFromItsOwnNormalAcrossItsPixels)
{
    MD2File file;
    file.st = {{0, 0}, {8, 0}, {0, 8}, {8, 8}};
    // Ridge 1-2 along y; vertices 0 and 3 to its left and right, both up.
    // Drawn as corners 0, 1, 2 and 1, 3, 2, wound alike round the roof: both
    // faces end on the same corner.
    file.triangles = {{0, 2, 1, 0, 2, 1}, {1, 2, 3, 1, 2, 3}};
    MD2File::Frame frame;
    frame.scale = {1.0f / 255, 1.0f / 255, 0.3f / 255};
    frame.translate = {-0.5f, -0.5f, 0.0f};
    frame.vertices = {{0, 128, 255}, {128, 255, 0}, {128, 0, 0}, {255, 128, 255}};
    file.frames = {frame, frame};
    LoadedModel m(file);
    ASSERT_EQ(1, m.loaded);

    // Corners as drawn (0, 2, 1 of each triangle), after the frame's scale.
    const auto at = [&](int v) {
        const auto& b = frame.vertices[v];
        return std::array<float, 3>{b[0] * frame.scale[0] + frame.translate[0], b[1] * frame.scale[1] + frame.translate[1],
                                    b[2] * frame.scale[2] + frame.translate[2]};
    };
    const int faces[2][3] = {{0, 1, 2}, {1, 3, 2}};
    float normals[2][3];
    for (int f = 0; f < 2; ++f) {
        const auto a = at(faces[f][0]), b = at(faces[f][1]), c = at(faces[f][2]);
        CalculateNormal(a.data(), b.data(), c.data(), normals[f]);
    }
    const float cosine = normals[0][0] * normals[1][0] + normals[0][1] * normals[1][1] + normals[0][2] * normals[1][2];
    ASSERT_GT(cosine, 0.3f);
    // Pixels inside each face: near its centre and near each ridge corner.
    struct Spot {
        float x, y;
        int face;
    };
    const Spot spots[] = {
        {-0.17f, 0.0f, 0}, {-0.05f, -0.4f, 0}, {-0.05f, 0.4f, 0},
        {0.17f, 0.0f, 1},  {0.05f, -0.4f, 1},  {0.05f, 0.4f, 1},
    };
    for (int litFace = 0; litFace < 2; ++litFace) {
        testing_gl::StartIdentityView();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glShadeModel(GL_SMOOTH);
        DiffuseLightOnly();
        const GLfloat direction[4] = {normals[litFace][0], normals[litFace][1], normals[litFace][2], 0};
        glLightfv(GL_LIGHT0, GL_POSITION, direction);
        m.model.Render(0, 1, 0.0f);
        glDisable(GL_LIGHTING);
        glFinish();
        for (const Spot& spot : spots) {
            const int px = static_cast<int>((spot.x + 1.0f) * 400.0f), py = static_cast<int>((spot.y + 1.0f) * 300.0f);
            const std::vector<uint8_t> pixel = testing_gl::ReadPixels(px, py, 1, 1);
            const float expected = spot.face == litFace ? 1.0f : cosine;
            EXPECT_NEAR(expected * 255.0f, pixel[0], 2.0f) << "lit face " << litFace << ", spot " << spot.x << " "
                                                            << spot.y;
        }
    }
    glDisable(GL_LIGHT0);
}

// A draw leaves GL as it found it apart from the texturing it turns off: the
// caller's vertex array stays as it was, no other array is left on, and the
// current normal and texture coordinate are the last corner's.
TEST(CMD2ModelRender, LeavesArraysAndCurrentValuesAsAVertexByVertexDraw)
{
    MD2File file = FramesFile(2);
    file.st = {{0, 0}, {64, 0}, {0, 32}};
    LoadedModel m(file);
    ASSERT_EQ(1, m.loaded);
    const GLfloat callerPoints[3] = {1, 2, 3};
    glVertexPointer(3, GL_FLOAT, 0, callerPoints);
    glEnableClientState(GL_VERTEX_ARRAY);
    // The face is shaded flat for the draw; the caller's shading comes back.
    for (const GLenum shading : {GL_FLAT, GL_SMOOTH}) {
        glShadeModel(shading);
        EXPECT_EQ(0, m.model.Render(0, 1, 0.0f));
        GLint after = 0;
        glGetIntegerv(GL_SHADE_MODEL, &after);
        EXPECT_EQ(GLint(shading), after);
    }
    glNormal3f(0.3f, 0.4f, 0.5f);
    glTexCoord2f(-7, -8);
    EXPECT_EQ(0, m.model.Render(0, 1, 0.0f));

    EXPECT_TRUE(glIsEnabled(GL_VERTEX_ARRAY));
    GLvoid* pointer = nullptr;
    glGetPointerv(GL_VERTEX_ARRAY_POINTER, &pointer);
    EXPECT_EQ(static_cast<const void*>(callerPoints), pointer);
    EXPECT_FALSE(glIsEnabled(GL_NORMAL_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    glDisableClientState(GL_VERTEX_ARRAY);

    // The one triangle goes out as corners 0, 2, 1: corner 1 is last.
    const float corner0[3] = {0, 0, 0}, corner1[3] = {0.25f, 0, 0}, corner2[3] = {0, 0.25f, 0};
    float normal[3];
    CalculateNormal(corner0, corner2, corner1, normal);
    GLfloat current[4];
    glGetFloatv(GL_CURRENT_NORMAL, current);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(normal[i], current[i], 1e-5) << i;
    glGetFloatv(GL_CURRENT_TEXTURE_COORDS, current);
    EXPECT_FLOAT_EQ(64.0f, current[0]);
    EXPECT_FLOAT_EQ(0.0f, current[1]);
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

// A model is left out only when its sphere around every frame lies wholly
// outside the view; then it still advances its animation and leaves the
// current normal and texture coordinate as a draw would. FramesFile(3) spans
// x from -0.9 to -0.62 over its frames, y from 0 to 0.25, at z 0; the
// identity view shows -1 to 1 on every axis.
TEST(CMD2ModelRender, LeavesOutOnlyAModelWhollyOutsideTheView)
{
    struct PlaceCase {
        const char* what;
        float scale;
        float offset[3];
        bool submitted;
    };
    // Scaled by 4, x from -0.9 to -0.62 becomes -3.6 to -2.48, wholly outside; the offset 2 moves
    // it to -1.6 to -0.48, partly inside. Scaled by 0.25 and moved by -0.8 it spans -1.03 to
    // -0.96, across the edge. The sphere therefore has to follow the matrix in both size and
    // place.
    const PlaceCase kPlaces[] = {
        {"in view", 1, {0, 0, 0}, true},
        {"across the left edge", 1, {-0.2f, 0, 0}, true},
        {"past the left edge", 1, {-0.5f, 0, 0}, false},
        {"above the view", 1, {0, 1.2f, 0}, false},
        {"across the top edge", 1, {0, 0.9f, 0}, true},
        {"beyond the far plane", 1, {0, 0, -1.5f}, false},
        {"scaled up past the left edge", 4, {0, 0, 0}, false},
        {"scaled up, reaching in from the left", 4, {2.0f, 0, 0}, true},
        {"scaled down into the corner", 0.25f, {-0.8f, -0.95f, 0}, true},
    };
    const float corner0[3] = {0, 0, 0}, corner1[3] = {0.25f, 0, 0}, corner2[3] = {0, 0.25f, 0};
    float normal[3];
    CalculateNormal(corner0, corner2, corner1, normal);
    for (const PlaceCase& place : kPlaces) {
        // A fresh model for each place starts at frame 0, so the frame checked below results from
        // these two calls alone.
        LoadedModel m(FramesFile(3));
        ASSERT_EQ(1, m.loaded);
        // The translation and scale below multiply onto the current matrix, so without this reset
        // the places would add up.
        testing_gl::StartIdentityView();
        glTranslatef(place.offset[0], place.offset[1], place.offset[2]);
        // Issued after the translation, the scale acts on the vertices first, so the offsets count
        // in view units.
        glScalef(place.scale, place.scale, place.scale);
        glNormal3f(0.3f, 0.4f, 0.5f);
        glTexCoord2f(-7, -8);
        const unsigned submitted = testing_gl::PrimitivesSubmitted([&] {
            // The first call completes 0 -> 1 and the second moves on to frame 1. A visible model
            // thus submits two triangles, and currentFrame is 1 whether or not it was drawn.
            EXPECT_EQ(0, m.model.Render(0, 2, 1.0f));
            EXPECT_EQ(0, m.model.Render(0, 2, 1.0f));
        });
        EXPECT_EQ(place.submitted ? 2u : 0u, submitted) << place.what;
        EXPECT_EQ(1, m.model.currentFrame) << place.what;
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D)) << place.what;
        GLfloat current[4];
        glGetFloatv(GL_CURRENT_NORMAL, current);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(normal[i], current[i], 1e-5) << place.what << " " << i;
        glGetFloatv(GL_CURRENT_TEXTURE_COORDS, current);
        EXPECT_FLOAT_EQ(64.0f, current[0]) << place.what;
        EXPECT_FLOAT_EQ(0.0f, current[1]) << place.what;
    }
}

// Faces plainly turned away from the eye are left out before GL only where
// GL itself would cull them: the picture of a tetrahedron turned every way
// under a perspective view is the one GL's own culling gives (view culling
// off hands it every face), and fewer faces go out only in the usual set-up.
TEST(CMD2ModelRender, LeavesOutOnlyTheFacesGLWouldCull)
{
    MD2File file;
    file.st = {{0, 0}};
    file.triangles = {{0, 1, 2, 0, 0, 0}, {0, 3, 1, 0, 0, 0}, {0, 2, 3, 0, 0, 0}, {1, 3, 2, 0, 0, 0}};
    MD2File::Frame frame;
    frame.scale = {2.0f / 255, 2.0f / 255, 2.0f / 255};
    frame.translate = {-1, -1, -1};
    frame.vertices = {{255, 255, 255}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    file.frames = {frame, frame};
    LoadedModel m(file);
    ASSERT_EQ(1, m.loaded);

    struct CullCase {
        const char* what;
        bool culling;
        GLenum cullFace;
        GLenum frontFace;
        float mirror;  // x scale of the modelview
        bool perspective;
        bool fewer;  // whether faces are left out before GL
    };
    const CullCase kCases[] = {
        {"back faces culled", true, GL_BACK, GL_CCW, 1, true, true},
        {"no culling", false, GL_BACK, GL_CCW, 1, true, false},
        {"front faces culled", true, GL_FRONT, GL_CCW, 1, true, false},
        {"clockwise in front", true, GL_BACK, GL_CW, 1, true, false},
        {"a mirroring modelview", true, GL_BACK, GL_CCW, -1, true, false},
        {"an orthographic view", true, GL_BACK, GL_CCW, 1, false, false},
    };
    const float turns[][3] = {{0, 0, 1}, {30, 1, 0}, {75, 0, 1}, {140, 1, 1}, {210, 1, 0}, {300, 0.3f, 1}};
    for (const CullCase& c : kCases) {
        for (const auto& turn : turns) {
            const auto draw = [&](bool viewCulling) {
                testing_gl::StartIdentityView();
                glMatrixMode(GL_PROJECTION);
                if (c.perspective) {
                    glFrustum(-1, 1, -0.75, 0.75, 1, 100);
                } else {
                    glOrtho(-4, 4, -3, 3, 1, 100);
                }
                glMatrixMode(GL_MODELVIEW);
                // Near, so that an orthographic view sees faces a point eye would not.
                glTranslatef(0, 0, -2.5f);
                glRotatef(turn[0], turn[1], turn[2], 0.4f);
                glScalef(c.mirror, 1, 1);
                glClearColor(0, 0, 0, 1);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                glDisable(GL_LIGHTING);
                glDisable(GL_DEPTH_TEST);
                glColor3f(1, 1, 1);
                if (c.culling) glEnable(GL_CULL_FACE);
                glCullFace(c.cullFace);
                glFrontFace(c.frontFace);
                const bool previous = CFrustum::SetViewCulling(viewCulling);
                const unsigned submitted = testing_gl::PrimitivesSubmitted([&] { m.model.Render(0, 1, 0.0f); });
                CFrustum::SetViewCulling(previous);
                glDisable(GL_CULL_FACE);
                glCullFace(GL_BACK);
                glFrontFace(GL_CCW);
                glFinish();
                return std::make_pair(submitted, testing_gl::ReadPixels(0, 0, 800, 600));
            };
            const auto all = draw(false);
            const auto culled = draw(true);
            EXPECT_EQ(4u, all.first) << c.what << " " << turn[0];
            EXPECT_EQ(c.fewer, culled.first < all.first) << c.what << " " << turn[0];
            EXPECT_TRUE(all.second == culled.second) << c.what << " " << turn[0] << ": the picture changed";
            EXPECT_NE(std::count(all.second.begin(), all.second.end(), 255), 0) << c.what << " " << turn[0];
        }
    }
}

// Broken files: each is refused whole, the model stays empty and draws nothing.
TEST(CMD2ModelLoad, RefusesFilesThatDoNotHoldWhatTheyDeclare)
{
    const Bytes good = FramesFile(3).Build();
    auto patched = [&good](size_t offset, uint32_t value) {
        Bytes b = good;
        PutLE(b, offset, value, 4);
        return b;
    };
    auto cut = [&good](size_t length) { return Bytes(good.begin(), good.begin() + length); };
    const uint32_t offsetST = 68, offsetTriangles = offsetST + 3 * 4, offsetFrames = offsetTriangles + 12;
    Bytes vertexIndex = good;
    PutLE(vertexIndex, offsetTriangles + 2, 3, 2);  // the model has vertices 0..2
    Bytes stIndex = good;
    PutLE(stIndex, offsetTriangles + 10, 3, 2);
    // A list the file cannot hold is a cut file; counts, sizes and offsets
    // that cannot be right are no model.
    const char* truncated = "truncated";
    const char* unknown = "not a model of a kind the reader knows";
    const struct {
        const char* what;
        Bytes file;
        const char* problem;  // as the failure line on stderr names it
    } cases[] = {
        {"empty", {}, truncated},
        {"header cut short", cut(40), truncated},
        {"cut in the texture coordinates", cut(offsetST + 6), truncated},
        {"cut in the triangles", cut(offsetTriangles + 6), truncated},
        {"cut in the first frame's header", cut(offsetFrames + 20), truncated},
        {"cut in the last frame's vertices", cut(good.size() - 1), truncated},
        {"more vertices than the frames hold", patched(MD2File::kNumVertices, 4), unknown},
        {"huge vertex count", patched(MD2File::kNumVertices, 0x40000000), unknown},
        {"negative vertex count", patched(MD2File::kNumVertices, 0xFFFFFFFF), unknown},
        {"more texture coordinates than the file holds", patched(MD2File::kNumST, 100000), truncated},
        {"more triangles than the file holds", patched(MD2File::kNumTriangles, 2000), truncated},
        {"more frames than the file holds", patched(MD2File::kNumFrames, 4), truncated},
        {"negative frame count", patched(MD2File::kNumFrames, 0x80000000), unknown},
        {"frame size below its vertices", patched(MD2File::kFrameSize, 40), unknown},
        {"frame size too large", patched(MD2File::kFrameSize, 0x7FFFFFFF), truncated},
        {"negative frame size", patched(MD2File::kFrameSize, 0xFFFFFF00), unknown},
        {"frames offset outside", patched(MD2File::kOffsetFrames, 0x7FFFFFF0), truncated},
        {"negative frames offset", patched(MD2File::kOffsetFrames, 0xFFFFFFF0), unknown},
        {"texture coordinates offset outside", patched(MD2File::kOffsetST, static_cast<uint32_t>(good.size())),
         truncated},
        {"negative triangles offset", patched(MD2File::kOffsetTriangles, 0xFFFFFFFC), unknown},
        {"triangle names a missing vertex", vertexIndex, unknown},
        {"triangle names a missing texture coordinate", stIndex, unknown},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing_gl::EnsureContext();
        CMD2Model model;
        const std::string path = WriteBytes(dir.File("b.md2"), c.file);
        EXPECT_EQ(LoadFailureLine(path, c.problem), StderrOf([&] {
                      EXPECT_EQ(0, model.LoadModel(path.c_str(), dir.File("none.pcx").c_str()));
                  }));
        EXPECT_EQ(0, model.shape->numFrames);
        EXPECT_EQ(0, model.shape->numTriangles);
        EXPECT_TRUE(model.shape->vertexList.empty());
        EXPECT_TRUE(model.shape->triIndex.empty());
        EXPECT_EQ(-1, model.Render(0, 0, 0.25f));
    }
    // The unpatched file loads; only its missing skin is named.
    CMD2Model model;
    const std::string skin = dir.File("none.pcx");
    EXPECT_EQ(LoadFailureLine(skin, "missing"), StderrOf([&] {
                  EXPECT_EQ(1, model.LoadModel(WriteBytes(dir.File("g.md2"), good).c_str(), skin.c_str()));
              }));
    const std::string missing = dir.File("missing.md2");
    EXPECT_EQ(LoadFailureLine(missing, "missing"),
              StderrOf([&] { EXPECT_EQ(0, model.LoadModel(missing.c_str(), skin.c_str())); }));
    EXPECT_EQ(3, model.shape->numFrames);  // a missing file changes nothing
}

TEST(CMD2Model, UnloadReleasesEverythingOnce)
{
    LoadedModel m(FramesFile(3));
    ASSERT_EQ(1, m.loaded);
    const GLuint skin = m.model.shape->skin->texID;
    ASSERT_TRUE(glIsTexture(skin));
    m.model.Unload();
    EXPECT_EQ(CMD2Shape::Empty(), m.model.shape);
    EXPECT_EQ(0, m.model.shape->numFrames);
    // It held the shape alone: the shape and its skin's texture are gone.
    EXPECT_FALSE(glIsTexture(skin));
    EXPECT_TRUE(m.model.fullPose.positions.empty());
    EXPECT_TRUE(m.model.fullPose.normals.empty());
    EXPECT_TRUE(m.model.coarsePose.positions.empty());
    EXPECT_EQ(-1, m.model.Render(0, 1, 0.1f));
    m.model.Unload();
}

// Models of the same two files share one decoded shape and one skin, read
// from disk once while any of them holds it; each model's animation stays
// its own.
TEST(CMD2ModelShape, SharedByModelsOfTheSameFilesWhileOneHoldsIt)
{
    testing_gl::EnsureContext();
    TempDir dir;
    const std::string path = WriteBytes(dir.File("m.md2"), FramesFile(10).Build());
    const std::string skin = WriteBytes(dir.File("skin.tga"), MakeTGA(64, 32, 24, Bytes(64 * 32 * 3, 9)));
    const std::string otherSkin = WriteBytes(dir.File("other.tga"), MakeTGA(32, 32, 24, Bytes(32 * 32 * 3, 9)));
    auto first = std::make_unique<CMD2Model>();
    ASSERT_EQ(1, first->LoadModel(path.c_str(), skin.c_str()));
    // Gone from disk, the model file is still the shape the first model holds.
    std::remove(path.c_str());
    CMD2Model second;
    EXPECT_EQ("", StderrOf([&] { EXPECT_EQ(1, second.LoadModel(path.c_str(), skin.c_str())); }));
    EXPECT_EQ(first->shape, second.shape);
    EXPECT_EQ(10, second.shape->numFrames);
    // Another skin divides the coordinates by its own size: another shape.
    CMD2Model otherSkinned;
    EXPECT_EQ(LoadFailureLine(path, "missing"),
              StderrOf([&] { EXPECT_EQ(0, otherSkinned.LoadModel(path.c_str(), otherSkin.c_str())); }));

    // Each blends its own frames: the first runs on, the second stays at 0.
    int result = 1;
    for (int call = 0; call < 6; ++call) DrawnFrame(*first, 0, 9, 0.5f, &result);
    EXPECT_NEAR(3.0f, DrawnFrame(*first, 0, 9, 0.5f, &result), 1e-3);
    EXPECT_NEAR(0.0f, DrawnFrame(second, 0, 9, 0.5f, &result), 1e-3);
    EXPECT_NEAR(3.5f, DrawnFrame(*first, 0, 9, 0.5f, &result), 1e-3);
    EXPECT_NEAR(0.5f, DrawnFrame(second, 0, 9, 0.5f, &result), 1e-3);
    EXPECT_EQ(0, second.currentFrame);

    // Once no model holds it, the next load reads the file again.
    const GLuint texture = second.shape->skin->texID;
    first.reset();
    EXPECT_TRUE(glIsTexture(texture));
    second.Unload();
    EXPECT_FALSE(glIsTexture(texture));
    EXPECT_EQ(LoadFailureLine(path, "missing"),
              StderrOf([&] { EXPECT_EQ(0, second.LoadModel(path.c_str(), skin.c_str())); }));
}

// A model decoded ahead on a worker is the model its load would decode; a
// file the worker found wrong is named by the load, once, as without it.
TEST(CMD2ModelShape, DecodedAheadAsAtItsLoadAndAWrongFileNamedByTheLoad)
{
    testing_gl::EnsureContext();
    TempDir dir;
    const std::string skin = WriteBytes(dir.File("skin.tga"), MakeTGA(64, 32, 24, Bytes(64 * 32 * 3, 9)));
    MD2File file = FramesFile(5);
    file.st = {{32, 8}, {-16, 32}, {64, 0}};
    const std::string path = WriteBytes(dir.File("m.md2"), file.Build());
    CMD2Shape plain;
    {
        CMD2Model model;
        ASSERT_EQ(1, model.LoadModel(path.c_str(), skin.c_str()));
        plain.vertexList = model.shape->vertexList;
        plain.st = model.shape->st;
        plain.fullMesh = model.shape->fullMesh;
        plain.coarseMesh = model.shape->coarseMesh;
        plain.boundCentre = model.shape->boundCentre;
        plain.boundRadius = model.shape->boundRadius;
    }
    CMD2Shape::DecodeAhead(path.c_str());
    CMD2Model model;
    EXPECT_EQ("", StderrOf([&] { ASSERT_EQ(1, model.LoadModel(path.c_str(), skin.c_str())); }));
    const CMD2Shape& ahead = *model.shape;
    EXPECT_EQ(5, ahead.numFrames);
    EXPECT_EQ(plain.vertexList, ahead.vertexList);
    ASSERT_EQ(plain.st.size(), ahead.st.size());
    for (size_t i = 0; i < plain.st.size(); ++i) {
        EXPECT_EQ(plain.st[i].s, ahead.st[i].s) << i;
        EXPECT_EQ(plain.st[i].t, ahead.st[i].t) << i;
    }
    const std::pair<const CMD2Mesh*, const CMD2Mesh*> meshes[] = {{&plain.fullMesh, &ahead.fullMesh},
                                                                  {&plain.coarseMesh, &ahead.coarseMesh}};
    for (const auto& [atLoad, decodedAhead] : meshes) {
        EXPECT_EQ(atLoad->cornerIndex, decodedAhead->cornerIndex);
        EXPECT_EQ(atLoad->drawnSource, decodedAhead->drawnSource);
        ASSERT_EQ(atLoad->drawnST.size(), decodedAhead->drawnST.size());
        for (size_t i = 0; i < atLoad->drawnST.size(); ++i) EXPECT_EQ(atLoad->drawnST[i].s, decodedAhead->drawnST[i].s) << i;
    }
    EXPECT_EQ(plain.boundCentre, ahead.boundCentre);
    EXPECT_EQ(plain.boundRadius, ahead.boundRadius);
    ASSERT_NE(0u, ahead.skin->texID);

    Bytes cut = file.Build();
    cut.resize(100);
    const std::string broken = WriteBytes(dir.File("cut.md2"), cut);
    CMD2Shape::DecodeAhead(broken.c_str());
    CMD2Model brokenModel;
    EXPECT_EQ(LoadFailureLine(broken, "truncated"), StderrOf([&] {
                  EXPECT_EQ(0, brokenModel.LoadModel(broken.c_str(), skin.c_str()));
              }));
}

// A file that is no model is named at every load: a failure is not kept.
TEST(CMD2ModelShape, EveryLoadOfABrokenFileNamesIt)
{
    testing_gl::EnsureContext();
    TempDir dir;
    Bytes cut = FramesFile(3).Build();
    cut.resize(100);
    const std::string path = WriteBytes(dir.File("cut.md2"), cut);
    CMD2Model models[2];
    for (CMD2Model& model : models) {
        EXPECT_EQ(LoadFailureLine(path, "truncated"), StderrOf([&] {
                      EXPECT_EQ(0, model.LoadModel(path.c_str(), dir.File("none.pcx").c_str()));
                  }));
        EXPECT_EQ(CMD2Shape::Empty(), model.shape);
    }
}
