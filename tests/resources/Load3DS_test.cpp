#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "resources/C3DSModel.h"
#include "resources/Load3DS.h"
#include "testsupport/ReaderFixtures.h"
#include "testsupport/GLTestContext.h"
#include "testsupport/StderrCapture.h"

using namespace reader_test;
using testsupport::LoadFailureLine;
using testsupport::StderrOf;

namespace {

// The length counts the chunk's own 6-byte header (2 for the id, 4 for the length) as well as the
// data, so 14 bytes of data give 20. Stepping by it from the chunk's start lands on the next
// chunk.
Bytes Chunk(uint16_t id, const Bytes& data)
{
    Bytes chunk;
    AppendLE(chunk, id, 2);
    AppendLE(chunk, static_cast<uint32_t>(data.size() + 6), 4);
    chunk.insert(chunk.end(), data.begin(), data.end());
    return chunk;
}

Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The count takes 2 bytes and a vertex 12, so the list of a triangle is 6 + 2 + 36 = 44 bytes.
// With a 16-bit count the list must stay below 65536 entries.
Bytes VertexList(const std::vector<std::array<float, 3>>& vertices)
{
    Bytes data;
    AppendLE(data, static_cast<uint32_t>(vertices.size()), 2);
    for (const auto& v : vertices)
        for (float f : v) AppendFloat(data, f);
    return Chunk(0x4110, data);
}

// A face takes 8 bytes: three indices and a flags word. Sub-chunks follow the last face inside
// this chunk's length, so a reader must get past them to reach the next list.
Bytes FaceList(const std::vector<std::array<uint16_t, 3>>& faces, const Bytes& subChunks = {})
{
    Bytes data;
    AppendLE(data, static_cast<uint32_t>(faces.size()), 2);
    for (const auto& f : faces) {
        for (uint16_t i : f) AppendLE(data, i, 2);
        AppendLE(data, 7, 2);  // flags
    }
    data.insert(data.end(), subChunks.begin(), subChunks.end());
    return Chunk(0x4120, data);
}

Bytes Mapping(const std::vector<std::array<float, 2>>& coordinates)
{
    Bytes data;
    AppendLE(data, static_cast<uint32_t>(coordinates.size()), 2);
    for (const auto& c : coordinates)
        for (float f : c) AppendFloat(data, f);
    return Chunk(0x4140, data);
}

// The name has no length field, so the start of the mesh is known only once the name was read to
// its zero byte.
Bytes Object(const std::string& name, const Bytes& mesh)
{
    Bytes data(name.begin(), name.end());
    data.push_back(0);
    data.insert(data.end(), mesh.begin(), mesh.end());
    return Chunk(0x4000, data);
}

Bytes File(const Bytes& objects) { return Chunk(0x4D4D, Chunk(0x3D3D, objects)); }

// An unknown chunk of 100 bytes whose data looks like a vertex list: only a
// skip by its length passes it.
Bytes Decoy()
{
    // This list is 20 bytes with its header; padding to 94 and the outer header make 100. A reader
    // that stepped inside would take 9, 9, 9 for a vertex and overwrite the real list.
    Bytes fake = VertexList({{9, 9, 9}});
    fake.resize(94, 0);
    return Chunk(0x7777, fake);
}

// y is 0 throughout, so the triangle spans x and z.
const std::vector<std::array<float, 3>> kTriangle = {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0, 0, 0.5f}};

// The decoy stands between the vertex and face lists, so the faces are found only if it was passed
// correctly. The sub-chunk in the face list does the same for the mapping list behind it.
Bytes OneTriangle(const std::vector<std::array<float, 2>>& mapping = {{0, 0}, {1, 0}, {0.5f, 1}})
{
    return File(Object("fir", Chunk(0x4100, Join({VertexList(kTriangle), Decoy(),
                                                  FaceList({{0, 1, 2}}, Chunk(0x4130, {'m', 0, 1, 0, 0, 0})),
                                                  Mapping(mapping)}))));
}

// The record starts value-initialised, so a count still at 0 shows that no list was read into it.
// The file name is fixed, which lets a test rebuild the path for the expected failure line.
std::unique_ptr<Mesh3DS> Load(const TempDir& dir, const Bytes& file, bool* result = nullptr)
{
    auto mesh = std::make_unique<Mesh3DS>();
    const bool loaded = Load3DS(mesh.get(), WriteBytes(dir.File("m.3ds"), file).c_str());
    if (result) *result = loaded;
    return mesh;
}

}  // namespace

TEST(Load3DS, OneTriangleWithAnUnknownChunkSkippedByItsLength)
{
    TempDir dir;
    ASSERT_EQ(100u, Decoy().size());
    bool result = false;
    std::unique_ptr<Mesh3DS> mesh;
    EXPECT_EQ("", StderrOf([&] { mesh = Load(dir, OneTriangle(), &result); }));
    EXPECT_TRUE(result);
    EXPECT_STREQ("fir", mesh->name);
    EXPECT_EQ(3, mesh->numVertices);
    EXPECT_EQ(1, mesh->numPolygons);
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k) EXPECT_EQ(kTriangle[i][k], mesh->vertices[i][k]);
    EXPECT_EQ(0, mesh->polygons[0][0]);
    EXPECT_EQ(1, mesh->polygons[0][1]);
    EXPECT_EQ(2, mesh->polygons[0][2]);
    EXPECT_EQ(0.5f, mesh->mapCoords[2][0]);
    EXPECT_EQ(1.0f, mesh->mapCoords[2][1]);
    EXPECT_EQ(0, mesh->textureId);
}

// Length 6 is the smallest valid one. The chunk ends exactly where the file does, which must not
// count as truncated.
TEST(Load3DS, AChunkOfItsHeaderAloneMayEndTheFile)
{
    TempDir dir;
    bool result = false;
    std::unique_ptr<Mesh3DS> mesh;
    const Bytes file = Join({OneTriangle(), Chunk(0x7777, {})});
    EXPECT_EQ("", StderrOf([&] { mesh = Load(dir, file, &result); }));
    EXPECT_TRUE(result);
    EXPECT_EQ(3, mesh->numVertices);
    EXPECT_EQ(1, mesh->numPolygons);
}

TEST(Load3DS, MissingFileLeavesTheRecord)
{
    TempDir dir;
    Mesh3DS mesh{};
    // A marker: clearing the record before opening the file would lose it. A missing file returns
    // false, whereas the broken files further down return true with whatever was read before the
    // fault.
    mesh.numVertices = 5;
    const std::string missing = dir.File("none.3ds");
    EXPECT_EQ(LoadFailureLine(missing, "missing"),
              StderrOf([&] { EXPECT_FALSE(Load3DS(&mesh, missing.c_str())); }));
    EXPECT_EQ(5, mesh.numVertices);
}

TEST(Load3DS, LaterListsStartAgainAtIndexZero)
{
    TempDir dir;
    const Bytes first = Object("a", Chunk(0x4100, VertexList({{1, 1, 1}, {2, 2, 2}, {3, 3, 3}})));
    const Bytes second = Object("b", Chunk(0x4100, VertexList({{7, 7, 7}})));
    const auto mesh = Load(dir, File(Join({first, second})));
    EXPECT_STREQ("b", mesh->name);
    EXPECT_EQ(1, mesh->numVertices);
    EXPECT_EQ(7.0f, mesh->vertices[0][0]);
    EXPECT_EQ(2.0f, mesh->vertices[1][0]);  // the earlier tail stays
}

TEST(Load3DS, CountsBeyondTheRecordAreCut)
{
    TempDir dir;
    // Both counts exceed the 8000 entries that are kept. An entry's value equals its index, so
    // entry 7999 shows that the tail was cut and nothing was shifted.
    std::vector<std::array<float, 3>> many(8001);
    std::vector<std::array<uint16_t, 3>> faces(8005);
    for (size_t i = 0; i < many.size(); ++i) many[i] = {float(i), 0, 0};
    for (size_t i = 0; i < faces.size(); ++i) faces[i] = {uint16_t(i), 0, 0};
    // The mapping list behind the long lists is still found.
    const auto mesh = Load(dir, File(Object("big", Chunk(0x4100, Join({VertexList(many), FaceList(faces),
                                                                        Mapping({{0.25f, 0.75f}})})))));
    EXPECT_EQ(kMaxMesh3DS, mesh->numVertices);
    EXPECT_EQ(kMaxMesh3DS, mesh->numPolygons);
    EXPECT_EQ(7999.0f, mesh->vertices[7999][0]);
    EXPECT_EQ(7999, mesh->polygons[7999][0]);
    EXPECT_EQ(0.25f, mesh->mapCoords[0][0]);
}

TEST(Load3DS, LongNameIsCutAndTheWalkGoesOnBehindIt)
{
    TempDir dir;
    const auto mesh = Load(dir, File(Object("abcdefghijklmnopqrstuvwxy", Chunk(0x4100, VertexList(kTriangle)))));
    // Of the 25 letters 20 are compared, with memcmp because no terminator is promised within
    // them. The vertices are found only if reading resumed behind the real zero byte, not behind
    // the 20th letter.
    EXPECT_EQ(0, std::memcmp("abcdefghijklmnopqrst", mesh->name, 20));
    EXPECT_EQ(3, mesh->numVertices);
}

TEST(Load3DS, ImpossibleChunkLengthsEndTheWalk)
{
    TempDir dir;
    const Bytes vertices = VertexList(kTriangle);
    const Bytes faces = FaceList({{0, 1, 2}});
    auto withLength = [](uint32_t length) {
        Bytes chunk;
        AppendLE(chunk, 0x7777, 2);
        AppendLE(chunk, length, 4);
        return chunk;
    };
    const char* unknown = "not a model of a kind the reader knows";
    // The lists stand at the top level here, with no object around them. Lengths 0 and 5 cannot
    // cover the 6-byte header; 1000 and 0xFFFFFFFF pass the end of a file of 44 + 6 + 16 = 66
    // bytes. In 32 bits 44 + 0xFFFFFFFF would wrap to 43 and seem to fit.
    const struct {
        const char* what;
        Bytes file;
        const char* problem;  // as the failure line on stderr names it
    } cases[] = {
        {"length 0", Join({vertices, withLength(0), faces}), unknown},
        {"length below the header", Join({vertices, withLength(5), faces}), unknown},
        {"length past the end of the file", Join({vertices, withLength(1000), faces}), "truncated"},
        {"length near 4 GB", Join({vertices, withLength(0xFFFFFFFF), faces}), "truncated"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bool result = false;
        std::unique_ptr<Mesh3DS> mesh;
        EXPECT_EQ(LoadFailureLine(dir.File("m.3ds"), c.problem), StderrOf([&] { mesh = Load(dir, c.file, &result); }));
        EXPECT_TRUE(result);
        EXPECT_EQ(3, mesh->numVertices);  // read before the broken chunk
        EXPECT_EQ(0, mesh->numPolygons);  // never reached
    }
}

TEST(Load3DS, EveryTruncationLoadsWithoutHarm)
{
    TempDir dir;
    const Bytes good = OneTriangle();
    // Cuts the 232-byte file at each length from 0 to 231. The outermost chunk declares all 232
    // bytes, so even a cut between two lists is a truncation.
    for (size_t length = 0; length < good.size(); ++length) {
        bool result = false;
        std::unique_ptr<Mesh3DS> mesh;
        EXPECT_EQ(LoadFailureLine(dir.File("m.3ds"), "truncated"),
                  StderrOf([&] { mesh = Load(dir, Bytes(good.begin(), good.begin() + length), &result); }))
            << length;
        EXPECT_TRUE(result) << length;
        EXPECT_LE(mesh->numVertices, 3) << length;
        EXPECT_LE(mesh->numPolygons, 1) << length;
    }
}

class C3DSModelDraw : public testing::Test {
protected:
    // Identity matrices, a blue background, a 2 x 1 texture: red, green.
    void SetUp() override
    {
        testing_gl::StartIdentityView();
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_LIGHTING);
        glDisable(GL_CULL_FACE);
        glColor3f(1, 1, 1);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        const uint8_t texels[] = {255, 0, 0, 0, 255, 0};
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 2, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, texels);
        // The default minifying filter needs mipmaps, without which the texture is incomplete.
        // Nearest filtering also keeps red and green unmixed.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        // Left unbound, so green pixels prove that the draw bound textureId itself.
        glBindTexture(GL_TEXTURE_2D, 0);
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    void TearDown() override { glDeleteTextures(1, &texture); }

    static Bytes Pixel(int x, int y)
    {
        const std::vector<uint8_t> p = testing_gl::ReadPixels(x, y, 1, 1);
        return Bytes(p.begin(), p.begin() + 3);
    }

    GLuint texture = 0;
};

// The file's triangle lies flat in its x-y plane (z up); stood upright it
// faces the camera, textured by its mapping coordinates (all in the green half).
TEST_F(C3DSModelDraw, OneTriangleDrawsTexturedPixels)
{
    TempDir dir;
    auto mesh = Load(dir, OneTriangle({{0.75f, 0.5f}, {0.75f, 0.5f}, {0.75f, 0.5f}}));
    mesh->textureId = static_cast<int32_t>(texture);
    C3DSModel model(mesh.get());
    EXPECT_EQ(mesh.get(), model.mesh);
    model.position = Vector3(0.25f, 0, 0);
    model.Draw(nullptr);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    // In the 800 x 600 view pixel 500, 250 is x 0.25, y -1/6. The moved triangle has its base from
    // -0.25 to 0.75 at y -0.5 and its tip at 0.25, 0.5, so pixel 500, 500 at y 2/3 is clear of it.
    EXPECT_EQ((Bytes{0, 255, 0}), Pixel(400 + 100, 300 - 50));  // inside, moved right by position
    EXPECT_EQ((Bytes{0, 0, 255}), Pixel(400 - 150, 300 - 50));  // left of the moved triangle
    EXPECT_EQ((Bytes{0, 0, 255}), Pixel(400 + 100, 300 + 200));  // above its tip
}

TEST_F(C3DSModelDraw, CornerOutsideTheRecordIsNotDrawn)
{
    auto mesh = std::make_unique<Mesh3DS>();
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k) mesh->vertices[i][k] = kTriangle[i][k];
    mesh->numVertices = 3;
    mesh->numPolygons = 1;
    mesh->polygons[0][0] = 0;
    mesh->polygons[0][1] = 1;
    // Beyond the last entry, 7999. The pixel read below lies inside the triangle 0, 1, 2, so blue
    // there shows that the face was left out.
    mesh->polygons[0][2] = 9000;
    mesh->textureId = static_cast<int32_t>(texture);
    C3DSModel model(mesh.get());
    model.Draw(nullptr);
    EXPECT_EQ((Bytes{0, 0, 255}), Pixel(400, 280));
}

// Every triangle that names vertices of the record goes out in the file's
// order with its corners' own positions (stood upright: x, z, -y) and mapping
// coordinates; one naming a vertex beyond the record drops out between them.
// Corners are shared between triangles, so each must find its own vertex.
TEST_F(C3DSModelDraw, TrianglesGoOutInOrderWithTheirCornersCoordinates)
{
    auto mesh = std::make_unique<Mesh3DS>();
    const float vertices[][3] = {{-0.5f, 0.1f, 0}, {0, 0.2f, 0.5f}, {0.5f, 0.3f, 0}, {0.2f, 0.4f, -0.6f}};
    const float mapping[][2] = {{0.1f, 0.2f}, {0.3f, 0.4f}, {0.5f, 0.6f}, {0.7f, 0.8f}};
    for (int i = 0; i < 4; ++i) {
        for (int k = 0; k < 3; ++k) mesh->vertices[i][k] = vertices[i][k];
        for (int k = 0; k < 2; ++k) mesh->mapCoords[i][k] = mapping[i][k];
    }
    mesh->numVertices = 4;
    const int32_t polygons[][3] = {{0, 1, 2}, {1, -1, 3}, {2, 3, 0}, {3, 1, 2}};
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 3; ++k) mesh->polygons[i][k] = polygons[i][k];
    mesh->numPolygons = 4;
    C3DSModel model(mesh.get());

    std::vector<GLfloat> buffer(1024);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
    glRenderMode(GL_FEEDBACK);
    model.Draw(nullptr);
    const GLint count = glRenderMode(GL_RENDER);

    // Token, corner count, then x, y, z, colour (4) and texture (4) per corner.
    const int kept[] = {0, 2, 3};
    GLint i = 0;
    for (int triangle : kept) {
        ASSERT_LT(i, count);
        ASSERT_EQ(GL_POLYGON_TOKEN, static_cast<GLint>(buffer[i++])) << triangle;
        ASSERT_EQ(3, static_cast<int>(buffer[i++])) << triangle;
        for (int k = 0; k < 3; ++k, i += 11) {
            const float* v = vertices[polygons[triangle][k]];
            const float* st = mapping[polygons[triangle][k]];
            EXPECT_NEAR(v[0], buffer[i] / 400.0f - 1.0f, 1e-3) << triangle << " " << k;
            EXPECT_NEAR(v[2], buffer[i + 1] / 300.0f - 1.0f, 1e-3) << triangle << " " << k;
            EXPECT_NEAR(-v[1], buffer[i + 2] * 2.0f - 1.0f, 1e-3) << triangle << " " << k;
            EXPECT_FLOAT_EQ(st[0], buffer[i + 7]) << triangle << " " << k;
            EXPECT_FLOAT_EQ(st[1], buffer[i + 8]) << triangle << " " << k;
        }
    }
    EXPECT_EQ(count, i);
    // The arrays it drew from are off again for whatever is drawn next.
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}
