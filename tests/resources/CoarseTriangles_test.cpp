#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/CFrustum.h"
#include "core/LevelFacts.h"
#include "resources/CMD2Model.h"
#include "resources/CoarseTriangles.h"
#include "testsupport/GLTestContext.h"

namespace {

// A mesh of two frames: in frame 1 each part is its frame 0 scaled about the
// origin, by default to twice its length along x, so that an edge's length
// differs between the frames.
struct Mesh {
    std::vector<MD2Triangle> faces;
    std::vector<Vector3> frames;  // 2 x vertices
    int vertices = 0;
};

constexpr int kFrames = 2;

void AddFrames(Mesh& mesh, const std::vector<Vector3>& base, Vector3 scale)
{
    const size_t first = mesh.frames.size() / kFrames;
    std::vector<Vector3> frame0(mesh.frames.begin(), mesh.frames.begin() + first);
    std::vector<Vector3> frame1(mesh.frames.begin() + first, mesh.frames.end());
    for (const Vector3& v : base) {
        frame0.push_back(v);
        frame1.push_back(Vector3(v.x * scale.x, v.y * scale.y, v.z * scale.z));
    }
    mesh.frames = frame0;
    mesh.frames.insert(mesh.frames.end(), frame1.begin(), frame1.end());
    mesh.vertices = static_cast<int>(frame0.size());
}

// A closed sphere of slices x stacks around centre, faces turned outwards,
// poles single vertices; the skin wraps round it with a seam along the first
// meridian, whose vertices carry two texture coordinates.
void AddSphere(Mesh& mesh, Vector3 centre, int slices, int stacks, Vector3 scale = Vector3(2, 1, 1))
{
    const uint16_t first = static_cast<uint16_t>(mesh.vertices);
    std::vector<Vector3> base;
    base.push_back(centre + Vector3(0, 1, 0));
    for (int stack = 1; stack < stacks; ++stack) {
        const float polar = float(M_PI) * stack / stacks;
        for (int slice = 0; slice < slices; ++slice) {
            const float azimuth = 2.0f * float(M_PI) * slice / slices;
            base.push_back(centre + Vector3(std::sin(polar) * std::cos(azimuth), std::cos(polar),
                                            std::sin(polar) * std::sin(azimuth)));
        }
    }
    base.push_back(centre + Vector3(0, -1, 0));
    const auto ring = [&](int stack, int slice) {
        return static_cast<uint16_t>(first + 1 + (stack - 1) * slices + slice % slices);
    };
    // Texture coordinate of a ring vertex: its column, the seam's far side
    // being column slices.
    const auto st = [&](int stack, int column) { return static_cast<uint16_t>(stack * (slices + 1) + column); };
    const uint16_t north = first, south = static_cast<uint16_t>(first + base.size() - 1);
    const auto face = [&](uint16_t a, uint16_t b, uint16_t c, uint16_t sa, uint16_t sb, uint16_t sc) {
        mesh.faces.push_back({{a, b, c}, {sa, sb, sc}});
    };
    for (int slice = 0; slice < slices; ++slice) {
        face(north, ring(1, slice + 1), ring(1, slice), st(0, slice), st(1, slice + 1), st(1, slice));
        for (int stack = 1; stack + 1 < stacks; ++stack) {
            face(ring(stack, slice), ring(stack, slice + 1), ring(stack + 1, slice), st(stack, slice),
                 st(stack, slice + 1), st(stack + 1, slice));
            face(ring(stack, slice + 1), ring(stack + 1, slice + 1), ring(stack + 1, slice), st(stack, slice + 1),
                 st(stack + 1, slice + 1), st(stack + 1, slice));
        }
        face(south, ring(stacks - 1, slice), ring(stacks - 1, slice + 1), st(stacks, slice),
             st(stacks - 1, slice), st(stacks - 1, slice + 1));
    }
    AddFrames(mesh, base, scale);
}

// An open square of n x n quads in the plane y = 0, on one texture chart.
void AddPatch(Mesh& mesh, int n)
{
    const uint16_t first = static_cast<uint16_t>(mesh.vertices);
    std::vector<Vector3> base;
    for (int z = 0; z <= n; ++z) {
        for (int x = 0; x <= n; ++x) base.push_back(Vector3(float(x), 0.0f, float(z)));
    }
    const auto at = [&](int x, int z) { return static_cast<uint16_t>(first + z * (n + 1) + x); };
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) {
            const uint16_t a = at(x, z), b = at(x + 1, z), c = at(x, z + 1), d = at(x + 1, z + 1);
            mesh.faces.push_back({{a, c, b}, {a, c, b}});
            mesh.faces.push_back({{b, c, d}, {b, c, d}});
        }
    }
    AddFrames(mesh, base, Vector3(2, 1, 1));
}

// A flat fan in the plane y = 0 round one inner vertex at the origin, its
// rim through the points (x, z) given counter-clockwise, the same in both
// frames: only the inner
// vertex may go, into a rim vertex. The nearest rim vertex, (0.5, 0.1), lies
// beyond the line through the next two, so that the face on them would turn
// over if the inner vertex went into it.
void AddFoldingFan(Mesh& mesh)
{
    const float rim[][2] = {{0.5f, 0.1f}, {0.4f, 0.4f}, {0.5f, 1.9f}, {-1.8f, 0.9f}, {-0.5f, -0.8f}, {-0.2f, -3.0f}};
    const int n = static_cast<int>(std::size(rim));
    const uint16_t first = static_cast<uint16_t>(mesh.vertices);
    std::vector<Vector3> base = {Vector3(0, 0, 0)};
    for (const auto& p : rim) base.push_back(Vector3(p[0], 0.0f, p[1]));
    for (int i = 0; i < n; ++i) {
        const uint16_t a = static_cast<uint16_t>(first + 1 + i), b = static_cast<uint16_t>(first + 1 + (i + 1) % n);
        mesh.faces.push_back({{first, a, b}, {first, a, b}});
    }
    AddFrames(mesh, base, Vector3(1, 1, 1));
}

// A closed octahedron round the origin with no seam: each vertex has one
// texture coordinate of its own.
void AddOctahedron(Mesh& mesh)
{
    const std::vector<Vector3> base = {Vector3(1, 0, 0),  Vector3(-1, 0, 0), Vector3(0, 1, 0),
                                       Vector3(0, -1, 0), Vector3(0, 0, 1),  Vector3(0, 0, -1)};
    const uint16_t faces[8][3] = {{0, 2, 4}, {2, 1, 4}, {1, 3, 4}, {3, 0, 4},
                                  {2, 0, 5}, {1, 2, 5}, {3, 1, 5}, {0, 3, 5}};
    for (const auto& f : faces) mesh.faces.push_back({{f[0], f[1], f[2]}, {f[0], f[1], f[2]}});
    AddFrames(mesh, base, Vector3(2, 1, 1));
}

// Each edge of the faces with the number of faces that share it.
std::map<std::pair<int, int>, int> EdgeUse(const std::vector<MD2Triangle>& faces)
{
    std::map<std::pair<int, int>, int> use;
    for (const MD2Triangle& face : faces) {
        for (int k = 0; k < 3; ++k) {
            const int a = face.meshIndex[k], b = face.meshIndex[(k + 1) % 3];
            ++use[{std::min(a, b), std::max(a, b)}];
        }
    }
    return use;
}

// Vertices where the texture coordinate changes, or that lie on an open rim.
std::set<int> SeamsAndRims(const std::vector<MD2Triangle>& faces)
{
    std::map<int, std::set<int>> charts;
    for (const MD2Triangle& face : faces) {
        for (int k = 0; k < 3; ++k) charts[face.meshIndex[k]].insert(face.stIndex[k]);
    }
    std::set<int> kept;
    for (const auto& [vertex, coordinates] : charts) {
        if (coordinates.size() > 1) kept.insert(vertex);
    }
    for (const auto& [edge, count] : EdgeUse(faces)) {
        if (count != 2) kept.insert(edge.first), kept.insert(edge.second);
    }
    return kept;
}

// Six times the volume the faces enclose in a frame (the sign tells which
// way they face).
double Volume(const Mesh& mesh, const std::vector<MD2Triangle>& faces, int frame)
{
    double sum = 0.0;
    for (const MD2Triangle& face : faces) {
        const Vector3& a = mesh.frames[size_t(frame) * mesh.vertices + face.meshIndex[0]];
        const Vector3& b = mesh.frames[size_t(frame) * mesh.vertices + face.meshIndex[1]];
        const Vector3& c = mesh.frames[size_t(frame) * mesh.vertices + face.meshIndex[2]];
        sum += a.x * (b.y * c.z - b.z * c.y) - a.y * (b.x * c.z - b.z * c.x) + a.z * (b.x * c.y - b.y * c.x);
    }
    return sum;
}

struct CoarseCase {
    const char* name;
    Mesh mesh;
    size_t target;
    size_t fewest;  // faces at least left
    size_t most;    // faces at most left
    bool closed;    // every edge shared by two faces, before and after
    bool flat;      // all in the plane y = 0
    double volume;  // the least share of the enclosed volume kept in every frame
};

std::vector<CoarseCase> Cases()
{
    Mesh sphere, two, patch, fan, octahedron;
    AddSphere(sphere, Vector3(0, 0, 0), 16, 12);
    AddSphere(two, Vector3(-3, 0, 0), 12, 8);
    AddSphere(two, Vector3(3, 0, 0), 12, 8);
    AddPatch(patch, 6);
    AddFoldingFan(fan);
    AddOctahedron(octahedron);
    const size_t n = sphere.faces.size();  // 352
    return {
        // Collapses take two faces at a time.
        // Collapsing into a corner rounds off the sphere a little.
        {"a sphere to a quarter", sphere, n / 4, n / 4 - 1, n / 4, true, false, 0.6},
        {"a target above the count keeps every face", sphere, n + 10, n, n, true, false, 1.0},
        // However far it is asked to go, what remains still closes: the
        // seam's vertices and the faces between them, which lie about the
        // seam's plane.
        {"a sphere as far as it goes", sphere, 0, 4, n / 4, true, false, 0.0},
        // The smallest closed surface is a tetrahedron.
        {"an octahedron without seams stops at a tetrahedron", octahedron, 0, 4, 4, true, false, 0.0},
        {"two parts each keep a surface", two, 0, 8, two.faces.size() / 2, true, false, 0.0},
        // Only the 25 inner vertices of the patch's 49 may go, each with
        // two faces.
        {"an open patch keeps its rim", patch, 0, patch.faces.size() - 2 * 25, patch.faces.size() - 2, false, true, 0.0},
        // The inner vertex goes into the next nearest rim vertex instead.
        {"a fan keeps its faces' sides", fan, 0, 4, 4, false, true, 0.0},
    };
}

TEST(CoarseTriangles, KeepsASoundMeshOfTheModelsOwnVerticesAndCoordinates)
{
    for (const CoarseCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const Mesh& mesh = c.mesh;
        const std::vector<MD2Triangle> coarse = CoarseTriangles(mesh.faces, mesh.frames, kFrames, mesh.vertices, c.target);
        EXPECT_GE(coarse.size(), c.fewest);
        EXPECT_LE(coarse.size(), c.most);

        // Each corner is a vertex of the model with a texture coordinate it
        // has there; no face shrinks to an edge.
        std::set<std::pair<int, int>> corners;
        for (const MD2Triangle& face : mesh.faces) {
            for (int k = 0; k < 3; ++k) corners.insert({face.meshIndex[k], face.stIndex[k]});
        }
        for (const MD2Triangle& face : coarse) {
            for (int k = 0; k < 3; ++k) EXPECT_TRUE(corners.count({face.meshIndex[k], face.stIndex[k]}));
            EXPECT_NE(face.meshIndex[0], face.meshIndex[1]);
            EXPECT_NE(face.meshIndex[1], face.meshIndex[2]);
            EXPECT_NE(face.meshIndex[2], face.meshIndex[0]);
        }
        // Seams and rims keep their vertices.
        std::set<int> used;
        for (const MD2Triangle& face : coarse) used.insert(face.meshIndex, face.meshIndex + 3);
        for (int vertex : SeamsAndRims(mesh.faces)) EXPECT_TRUE(used.count(vertex)) << "vertex " << vertex;
        // A flat mesh's faces all keep facing the side they faced.
        if (c.flat) {
            const auto up = [&](const MD2Triangle& face) {
                const Vector3& a = mesh.frames[face.meshIndex[0]];
                const Vector3& b = mesh.frames[face.meshIndex[1]];
                const Vector3& d = mesh.frames[face.meshIndex[2]];
                return (b.z - a.z) * (d.x - a.x) - (b.x - a.x) * (d.z - a.z);
            };
            const bool upwards = up(mesh.faces.front()) > 0.0f;
            for (const MD2Triangle& face : coarse) EXPECT_EQ(upwards, up(face) > 0.0f);
        }
        // A closed surface stays closed, with no face doubled.
        if (c.closed) {
            for (const auto& [edge, count] : EdgeUse(coarse)) {
                EXPECT_EQ(2, count) << "edge " << edge.first << "-" << edge.second;
            }
            std::set<std::set<int>> distinct;
            for (const MD2Triangle& face : coarse) distinct.insert({face.meshIndex, face.meshIndex + 3});
            EXPECT_EQ(coarse.size(), distinct.size());
            // The faces keep their sides in every frame: what they enclose
            // keeps its sign and most of its size.
            for (int frame = 0; frame < kFrames; ++frame) {
                const double full = Volume(mesh, mesh.faces, frame);
                const double kept = Volume(mesh, coarse, frame);
                EXPECT_GE(kept / full, c.volume) << "frame " << frame;
            }
        }
    }
}

// Where nothing need go the faces come back as they were, in their order.
TEST(CoarseTriangles, ATargetAboveTheCountChangesNothing)
{
    Mesh sphere;
    AddSphere(sphere, Vector3(0, 0, 0), 8, 6);
    const std::vector<MD2Triangle> coarse =
        CoarseTriangles(sphere.faces, sphere.frames, kFrames, sphere.vertices, sphere.faces.size());
    ASSERT_EQ(sphere.faces.size(), coarse.size());
    for (size_t i = 0; i < coarse.size(); ++i) {
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(sphere.faces[i].meshIndex[k], coarse[i].meshIndex[k]);
            EXPECT_EQ(sphere.faces[i].stIndex[k], coarse[i].stIndex[k]);
        }
    }
}

// The collapses that move the surface least over the frames go first: of two
// spheres alike in the first frame, the one grown threefold in the second
// gives up no vertex while the other still has edges to give.
TEST(CoarseTriangles, WhatMovesTheSurfaceLeastOverEveryFrameGoesFirst)
{
    Mesh two;
    AddSphere(two, Vector3(-3, 0, 0), 12, 8, Vector3(3, 3, 3));
    const int grownVertices = two.vertices;
    AddSphere(two, Vector3(3, 0, 0), 12, 8, Vector3(1, 1, 1));
    const std::vector<MD2Triangle> coarse =
        CoarseTriangles(two.faces, two.frames, kFrames, two.vertices, two.faces.size() - 40);
    ASSERT_LE(coarse.size(), two.faces.size() - 40);
    std::set<int> used;
    for (const MD2Triangle& face : coarse) used.insert(face.meshIndex, face.meshIndex + 3);
    for (int vertex = 0; vertex < grownVertices; ++vertex) EXPECT_TRUE(used.count(vertex)) << "vertex " << vertex;
}

// The game's man alone in the 800 x 600 picture under the game's projection,
// turned side on, lit from above by a light of the level's colours, with his
// picture's radius (CFrustum::ScreenRadius of his sphere) at a given size.
class CoarseModel : public ::testing::Test {
protected:
    static constexpr float kFieldOfViewDegrees = 54.0f;

    static void SetUpTestSuite()
    {
        testing_gl::EnsureContext();
        man = new CMD2Model;
        ASSERT_EQ(1, man->LoadModel("models/man/tris.md2", "models/man/base2.bmp"));
    }
    static void TearDownTestSuite()
    {
        delete man;
        man = nullptr;
    }

    // Sets up the view with the man's sphere at radius pixels from the
    // centre of his picture.
    static void Place(float radius)
    {
        glViewport(0, 0, 800, 600);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(kFieldOfViewDegrees, 800.0 / 600.0, 0.1, 2000.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        const GLfloat light[4] = {0.5f, 1.0f, 0.5f, 0.0f}, diffuse[4] = {0.4f, 0.4f, 0.4f, 1.0f},
                      ambient[4] = {0.6f, 0.6f, 0.6f, 1.0f};
        glLightfv(GL_LIGHT0, GL_POSITION, light);
        glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
        glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
        glEnable(GL_LIGHT0);
        glEnable(GL_LIGHTING);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        // radius = r / (depth - r) * cot(fov / 2) * height / 2, r the
        // sphere's radius at the game's scale of the man.
        const float r = man->shape->boundRadius * level::kManDraw.scale;
        const float focal = 1.0f / std::tan(kFieldOfViewDegrees / 2.0f * float(M_PI) / 180.0f) * 300.0f;
        glTranslatef(0.0f, 0.0f, -(r + r * focal / radius));
        glRotatef(90.0f, -1.0f, 0.0f, 0.0f);
        glScalef(level::kManDraw.scale, level::kManDraw.scale, level::kManDraw.scale);
        glTranslatef(-man->shape->boundCentre.x, -man->shape->boundCentre.y, -man->shape->boundCentre.z);
    }

    static std::vector<uint8_t> Picture(float radius)
    {
        Place(radius);
        glEnable(GL_CULL_FACE);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        man->Render(0, 1, 0.0f);
        glDisable(GL_CULL_FACE);
        return testing_gl::ReadPixels(0, 0, 800, 600);
    }

    static CMD2Model* man;
};

CMD2Model* CoarseModel::man = nullptr;

// The coarse mesh goes out only where the picture stands under the size,
// in the game's drawing with view culling on, and leaves GL as the full one.
TEST_F(CoarseModel, IsDrawnWherePicturesAreSmallInTheGameAlone)
{
    const CMD2Shape& shape = *man->shape;
    const unsigned full = static_cast<unsigned>(shape.fullMesh.FaceCount());
    const unsigned coarse = static_cast<unsigned>(shape.coarseMesh.FaceCount());
    ASSERT_EQ(1680u, full);
    ASSERT_LE(coarse, full / 4);
    const float at = CMD2Model::kCoarseRadius;
    struct Case {
        const char* name;
        float radius;
        bool coarseFar;
        bool viewCulling;
        unsigned drawn;
    } cases[] = {
        {"near", 1.5f * at, true, true, full},
        {"just over the size", 1.02f * at, true, true, full},
        {"just under the size", 0.98f * at, true, true, coarse},
        {"far", 0.3f * at, true, true, coarse},
        {"far, coarse drawing off", 0.3f * at, false, true, full},
        {"far, view culling off", 0.3f * at, true, false, full},
    };
    // Two men of the same files step through their animation alike, one
    // drawn as the case has it, the other in full.
    CMD2Model drawnMan, fullMan;
    ASSERT_EQ(1, drawnMan.LoadModel("models/man/tris.md2", "models/man/base2.bmp"));
    ASSERT_EQ(1, fullMan.LoadModel("models/man/tris.md2", "models/man/base2.bmp"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool coarseFar = CMD2Model::SetCoarseFar(c.coarseFar);
        const bool culling = CFrustum::SetViewCulling(c.viewCulling);
        Place(c.radius);
        glDisable(GL_CULL_FACE);
        if (c.viewCulling) {
            EXPECT_NEAR(c.radius, CFrustum::ScreenRadius(shape.boundCentre, shape.boundRadius), c.radius * 1e-3f);
        }
        EXPECT_EQ(c.drawn, testing_gl::PrimitivesSubmitted([&] { drawnMan.Render(0, 3, 0.3f); }));
        // Whichever mesh went out, the draws after it find the current
        // normal and texture coordinate the full mesh's last corner leaves.
        GLfloat normal[4] = {}, coordinate[4] = {};
        glGetFloatv(GL_CURRENT_NORMAL, normal);
        glGetFloatv(GL_CURRENT_TEXTURE_COORDS, coordinate);
        CMD2Model::SetCoarseFar(false);
        fullMan.Render(0, 3, 0.3f);
        GLfloat fullNormal[4] = {}, fullCoordinate[4] = {};
        glGetFloatv(GL_CURRENT_NORMAL, fullNormal);
        glGetFloatv(GL_CURRENT_TEXTURE_COORDS, fullCoordinate);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(fullNormal[k], normal[k]) << k;
        for (int k = 0; k < 2; ++k) EXPECT_EQ(fullCoordinate[k], coordinate[k]) << k;
        CFrustum::SetViewCulling(culling);
        CMD2Model::SetCoarseFar(coarseFar);
    }
}

// Just under the size the coarse man looks as the full one: few of his
// pixels change by more than a player could tell.
TEST_F(CoarseModel, LooksAsTheFullOneJustUnderTheSize)
{
    const float radius = 0.98f * CMD2Model::kCoarseRadius;
    const bool coarseFar = CMD2Model::SetCoarseFar(false);
    const std::vector<uint8_t> full = Picture(radius);
    CMD2Model::SetCoarseFar(true);
    const std::vector<uint8_t> coarse = Picture(radius);
    CMD2Model::SetCoarseFar(coarseFar);
    // The pixels the man covers in either picture, those he covers in each,
    // and those that differ by more than 16 levels.
    int pixels = 0, inFull = 0, inCoarse = 0, differing = 0;
    for (size_t i = 0; i < full.size(); i += 4) {
        int largest = 0;
        bool fullCovers = false, coarseCovers = false;
        for (int c = 0; c < 3; ++c) {
            largest = std::max(largest, std::abs(int(full[i + c]) - int(coarse[i + c])));
            fullCovers = fullCovers || full[i + c] != 0;
            coarseCovers = coarseCovers || coarse[i + c] != 0;
        }
        pixels += fullCovers || coarseCovers;
        inFull += fullCovers;
        inCoarse += coarseCovers;
        differing += largest > 16;
    }
    std::printf("man: %d pixels, %d and %d covered, %d differ by more than 16 levels\n", pixels, inFull, inCoarse, differing);
    ASSERT_GT(inFull, 80);
    // The same outline, give or take a pixel along it; a shading changed by
    // larger faces in under half of it.
    EXPECT_NEAR(inFull, inCoarse, inFull / 10);
    EXPECT_LE(differing, pixels / 2);
}

}  // namespace
