#include <gtest/gtest.h>

#include <GL/glut.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "core/CCamera.h"
#include "app/CGlompEngine.h"
#include "app/CameraSteering.h"
#include "effects/CVolcano.h"
#include "effects/CWall.h"
#include "effects/CWater.h"
#include "core/CFrustum.h"
#include "entities/CGlomper.h"
#include "resources/CMD2Model.h"
#include "core/Toggles.h"
#include "assetgen/formats/ImageWriters.h"
#include "core/LevelFacts.h"
#include "testsupport/GameFolder.h"
#include "world/CWorld.h"
#include "core/TreePasses.h"
#include "scenery/CSkybox.h"
#include "scenery/CTerrain.h"
#include "scenery/CTerrainMesh.h"
#include "testsupport/FakeClock.h"

// The frame as the game draws it against the same frame drawn the plain way:
// the sky tree first and everything over it, the terrain emitted quad by quad
// with both faces drawn. However the game orders, culls or packs its drawing
// to make the frame cheaper, the player must not be able to tell the two apart.
namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

// What a player cannot see: at most one pixel in a thousand may differ by more
// than a few levels (single pixels along silhouettes and where rounding or a
// depth tie falls the other way); every other pixel stays within those levels.
constexpr double kMostDifferingShare = 0.001;
constexpr int kLevelsUnseen = 4;

using Picture = std::vector<uint8_t>;

struct Difference {
    int differing = 0;  // pixels with a channel more than the levels apart
    int largest = 0;    // the largest difference of a channel
};

Difference Compare(const Picture& a, const Picture& b, int levels = kLevelsUnseen)
{
    Difference d;
    for (size_t i = 0; i < a.size(); i += 4) {
        int pixel = 0;
        for (int c = 0; c < 3; ++c) pixel = std::max(pixel, std::abs(int(a[i + c]) - int(b[i + c])));
        d.largest = std::max(d.largest, pixel);
        if (pixel > levels) ++d.differing;
    }
    return d;
}

void SavePicture(const Picture& pixels, const std::string& name)
{
    assetgen::Image image(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const uint8_t* p = &pixels[(size_t(kHeight - 1 - y) * kWidth + x) * 4];
            image.At(x, y) = {p[0], p[1], p[2], 255};
        }
    assetgen::WritePNG(testsupport::GameFolder() + "/../" + name, image);
}

// The effects move in their own drawing: the wall's light goes round and
// turns light 1 (kept in eye coordinates) with it, the water's waves run on,
// the lava flies, and the risen Glomper tumbles on by each draw. The two frames of a comparison start from the same such
// state, on a clock that stands still between them.
class HeldEffects {
public:
    explicit HeldEffects(CWorld& world) : glomper(world.glomper)
    {
        CObject* node = world.terrain->FirstChild();
        while (node) {
            if (CWall* w = dynamic_cast<CWall*>(node)) wall = w;
            if (CWater* w = dynamic_cast<CWater*>(node)) water = w;
            if (node->IsLastSibling()) break;
            node = node->Next();
        }
    }
    void Save()
    {
        glGetLightfv(GL_LIGHT1, GL_POSITION, light1);
        if (wall) lightAngle = wall->lightAngle;
        if (water) wavePhase = water->wavePhase, wind = water->wind;
        std::copy(std::begin(CVolcano::particles), std::end(CVolcano::particles), lava);
        spinAngle = glomper->spinAngle;
    }
    void Restore() const
    {
        glPushMatrix();
        glLoadIdentity();
        glLightfv(GL_LIGHT1, GL_POSITION, light1);
        glPopMatrix();
        if (wall) wall->lightAngle = lightAngle;
        if (water) water->wavePhase = wavePhase, water->wind = wind;
        std::copy(std::begin(lava), std::end(lava), CVolcano::particles);
        glomper->spinAngle = spinAngle;
    }

private:
    CGlomper* glomper;
    CWall* wall = nullptr;
    CWater* water = nullptr;
    GLfloat light1[4] = {};
    float lightAngle = 0.0f;
    float wavePhase = 0.0f;
    float wind = 0.0f;
    float spinAngle = 0.0f;
    VolcanoParticle lava[CVolcano::kParticleCount];
};

class LevelPicture : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        int argc = 1;
        char name[] = "glomper-level-picture";
        char* argv[] = {name, nullptr};
        glutInit(&argc, argv);
        clock = new FakeClock;
        engine = new CGlompEngine("The Glomper", kWidth, kHeight);
        held = new HeldEffects(*engine->GetWorld());
        SetDisplayLists(true);
        // The plain frame draws the whole mesh in full, the sky filtered
        // bilinear, the detail blended from two mipmap levels and the
        // creatures in full; the coarse far field, the nearest sky, the
        // nearest detail level and the coarse distant creatures have tests
        // of their own.
        CTerrainMesh::SetCoarseFarField(false);
        CSkybox::SetNearestFaces(false);
        CTerrain::SetNearestDetailLevels(false);
        CMD2Model::SetCoarseFar(false);
        // The engine's very first frame at the start view, then the frame
        // after it at the same moment of the level.
        Advance(0.0f);
        held->Save();
        firstFrame = new Picture(GameFrame());
        held->Restore();
        secondFrame = new Picture(GameFrame());
        held->Restore();
    }
    static void TearDownTestSuite()
    {
        delete firstFrame;
        delete secondFrame;
        delete held;
        delete engine;
        engine = nullptr;
        delete clock;
    }

    // Runs the passes up to the drawing once, eye at the start point looking along yaw.
    static void Advance(float yaw)
    {
        CCamera* camera = engine->GetCamera();
        camera->position = {level::kStartX, GetTerrainHeight(level::kStartX, level::kStartZ), level::kStartZ};
        camera->yaw = yaw;
        camera->pitch = 0.0f;
        camera->velocity = {};
        engine->BeginFrame();
        engine->GetWorld()->Prepare();
        SteerCamera(*camera, engine->GetWorld()->player, [] {}, 0.0f);
        engine->GetWorld()->Animate(0.0f);
    }

    // The frame as the game draws it.
    static Picture GameFrame()
    {
        engine->BeginFrame();
        engine->GetCamera()->Update(0.0f);
        engine->GetWorld()->Draw(engine->GetCamera());
        return Read();
    }

    // The plain frame: the sky tree, then the terrain's own drawing state with
    // its whole mesh and culling off, as the fir billboards leave it, then the
    // terrain's children under its transformation, every object drawn whether
    // in view or not. The mesh goes through list 1 (DrawWholeMesh), which
    // holds its quads as DrawTerrain emits them: emitted afresh, a batch this large is split
    // wherever the renderer's vertex buffer fills, which moves with all that
    // was drawn before it, and where it splits moves pixels along the far rim
    // of the field (thousands at heading 300 after a few hundred points more).
    Picture PlainFrame()
    {
        const bool culling = CFrustum::SetViewCulling(false);
        CWorld* world = engine->GetWorld();
        CTerrain* terrain = world->terrain.get();
        engine->BeginFrame();
        engine->GetCamera()->Update(0.0f);
        DrawTree(world->skybox.get(), engine->GetCamera());
        glPushMatrix();
        if (terrain->doubleVision) {
            // Double vision blends the terrain over the sky: its own path.
            terrain->Draw(engine->GetCamera());
        } else {
            const GLfloat lightPosition[4] = {0.5f, 1.0f, 0.5f, 0.0f};
            glLightfv(GL_LIGHT0, GL_POSITION, lightPosition);
            glTranslatef(0.0f, -level::kGroundDrop, 0.0f);
            glEnable(GL_DEPTH_TEST);
            glEnable(GL_COLOR_MATERIAL);
            glDepthMask(GL_TRUE);
            glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
            glDisable(GL_CULL_FACE);
            terrain->DrawWholeMesh();
            glEnable(GL_CULL_FACE);
        }
        glPushMatrix();
        DrawTree(terrain->FirstChild(), engine->GetCamera());
        glPopMatrix();
        glPopMatrix();
        CFrustum::SetViewCulling(culling);
        return Read();
    }

    static Picture Read()
    {
        glFinish();
        Picture pixels(size_t(kWidth) * kHeight * 4, 0);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    // The game's frame with every object drawn whether in view or not.
    Picture UnculledGameFrame()
    {
        const bool culling = CFrustum::SetViewCulling(false);
        const Picture pixels = GameFrame();
        CFrustum::SetViewCulling(culling);
        return pixels;
    }

    // Each heading of the view tests' turn, both ways in the same state of
    // the level; the first frame of each way settles the state it leaves.
    // What is left out of view changes not a single pixel: whatever an object
    // out of view leaves unset, nothing drawn after it may depend on.
    void ExpectTheSameAlongTheTurn(const char* label)
    {
        PlainFrame();
        GameFrame();
        for (int yaw = 0; yaw < 360; yaw += 15) {
            Advance(float(yaw));
            held->Save();
            const Picture plain = PlainFrame();
            held->Restore();
            const Picture game = GameFrame();
            const Difference d = Compare(plain, game);
            const bool seen = d.differing > kMostDifferingShare * kWidth * kHeight;
            EXPECT_FALSE(seen) << label << " heading " << yaw << ": " << d.differing << " pixels differ by more than "
                               << kLevelsUnseen << " levels (largest " << d.largest << ")";
            if (seen) {
                const std::string stem = std::string("picture_") + label + "_" + std::to_string(yaw);
                SavePicture(plain, stem + "_plain.png");
                SavePicture(game, stem + "_game.png");
            }
            std::printf("%s heading %3d: %d pixels differ, largest %d\n", label, yaw, d.differing, d.largest);
            held->Restore();
            const Difference culled = Compare(UnculledGameFrame(), game);
            EXPECT_EQ(0, culled.largest) << label << " heading " << yaw << ": leaving out what is out of view changes "
                                         << culled.differing << " pixels by more than " << kLevelsUnseen << " levels";
        }
    }

    // What a player cannot tell apart, for a change that saves work at some
    // cost in pixels: at every heading of the turn, at most one pixel in two
    // hundred may differ by more than 16 levels from the frame drawn without
    // the change. lever(on) switches the change and returns the setting before.
    // Returns the largest difference of a channel along the turn.
    int ExpectUnseenAlongTheTurn(const char* label, bool (*lever)(bool))
    {
        int largestAlongTheTurn = 0;
        constexpr double kMostChangedShare = 0.005;
        constexpr int kLevelsChanged = 16;
        GameFrame();
        for (int yaw = 0; yaw < 360; yaw += 15) {
            Advance(float(yaw));
            held->Save();
            const Picture plain = GameFrame();
            held->Restore();
            const bool before = lever(true);
            const Picture changed = GameFrame();
            lever(before);
            held->Restore();
            const Difference d = Compare(plain, changed, kLevelsChanged);
            EXPECT_LE(d.differing, kMostChangedShare * kWidth * kHeight)
                << label << " heading " << yaw << ": " << d.differing << " pixels differ by more than "
                << kLevelsChanged << " levels";
            std::printf("%s heading %3d: %d pixels differ by more than %d, largest %d\n", label, yaw, d.differing,
                        kLevelsChanged, d.largest);
            largestAlongTheTurn = std::max(largestAlongTheTurn, d.largest);
            if (d.differing > kMostChangedShare * kWidth * kHeight) {
                const std::string stem = std::string("picture_") + label + "_" + std::to_string(yaw);
                SavePicture(plain, stem + "_plain.png");
                SavePicture(changed, stem + "_changed.png");
            }
        }
        return largestAlongTheTurn;
    }

    static FakeClock* clock;
    static CGlompEngine* engine;
    static HeldEffects* held;
    static Picture* firstFrame;
    static Picture* secondFrame;
};

FakeClock* LevelPicture::clock = nullptr;
CGlompEngine* LevelPicture::engine = nullptr;
HeldEffects* LevelPicture::held = nullptr;
Picture* LevelPicture::firstFrame = nullptr;
Picture* LevelPicture::secondFrame = nullptr;

// The first frame starts from the state the start leaves, every later one
// from the state the frame before leaves: each object sets what it depends
// on, so that the still picture behind the start card is the level as it is
// played.
TEST_F(LevelPicture, TheFirstFrameShowsWhatTheNextShows)
{
    const Difference d = Compare(*firstFrame, *secondFrame, 0);
    EXPECT_EQ(0, d.differing) << "pixels differ, largest by " << d.largest;
    if (d.differing > 0) {
        SavePicture(*firstFrame, "picture_first_frame.png");
        SavePicture(*secondFrame, "picture_second_frame.png");
    }
}

TEST_F(LevelPicture, TheGameDrawsWhatThePlainFrameShowsAlongTheTurn) { ExpectTheSameAlongTheTurn("normal"); }

TEST_F(LevelPicture, DoubleVisionDrawsWhatThePlainFrameShows)
{
    CTerrain* terrain = engine->GetWorld()->terrain.get();
    terrain->doubleVision = true;
    ExpectTheSameAlongTheTurn("double");
    terrain->doubleVision = false;
}

TEST_F(LevelPicture, WireframeDrawsWhatThePlainFrameShows)
{
    SetWireframe(true);
    ExpectTheSameAlongTheTurn("wireframe");
    SetWireframe(false);
}

// The far field drawn coarse: where whole chunks lie far off, their full
// triangles cover a few pixels each, and quads twice as large give what a
// player cannot tell apart.
TEST_F(LevelPicture, TheCoarseFarFieldLooksAsTheFullOneAlongTheTurn)
{
    ExpectUnseenAlongTheTurn("coarse", CTerrainMesh::SetCoarseFarField);
}

// The sky sampled nearest rather than bilinear: its soft pictures, magnified
// about twofold and fogged, change nowhere by as much as the rule's levels.
TEST_F(LevelPicture, TheNearestSkyLooksAsTheFilteredOneAlongTheTurn)
{
    EXPECT_LE(ExpectUnseenAlongTheTurn("nearest sky", CSkybox::SetNearestFaces), 16);
}

// The detail read from the nearest of its mipmap levels rather than blended
// from two: its grey levels change little from one to the next.
TEST_F(LevelPicture, TheNearestDetailLevelLooksAsTheBlendedOnesAlongTheTurn)
{
    ExpectUnseenAlongTheTurn("nearest detail", CTerrain::SetNearestDetailLevels);
}

// The creatures far off drawn coarse: a quarter of their triangles, where
// their pictures stand a few dozen pixels high, give what a player cannot
// tell apart.
TEST_F(LevelPicture, TheCoarseDistantCreaturesLookAsTheFullOnesAlongTheTurn)
{
    ExpectUnseenAlongTheTurn("coarse creatures", CMD2Model::SetCoarseFar);
}

// Every change that trades pixels for work at once, against the frame drawn
// without any of them: what the player cannot tell apart one by one must not
// add up to what he can.
bool AllTheCheaperWays(bool on)
{
    CTerrainMesh::SetCoarseFarField(on);
    CSkybox::SetNearestFaces(on);
    CMD2Model::SetCoarseFar(on);
    return CTerrain::SetNearestDetailLevels(on);
}

TEST_F(LevelPicture, AllTheCheaperWaysTogetherLookAsThePlainOnesAlongTheTurn)
{
    ExpectUnseenAlongTheTurn("cheaper", AllTheCheaperWays);
}

// The comparison is not blind: a change a player would see is caught.
TEST_F(LevelPicture, ASkyDrawnOverTheTerrainIsCaught)
{
    Advance(0.0f);
    const Picture plain = PlainFrame();
    engine->BeginFrame();
    engine->GetCamera()->Update(0.0f);
    CWorld* world = engine->GetWorld();
    DrawTree(world->terrain.get(), engine->GetCamera());
    glDepthFunc(GL_ALWAYS);
    DrawTree(world->skybox.get(), engine->GetCamera());
    glDepthFunc(GL_LEQUAL);
    const Difference d = Compare(plain, Read());
    EXPECT_GT(d.differing, kMostDifferingShare * kWidth * kHeight);
}

}  // namespace
