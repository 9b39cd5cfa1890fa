#include <gtest/gtest.h>

#include <GL/glut.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/CameraSteering.h"
#include "core/CCamera.h"
#include "app/CGlompEngine.h"
#include "assetgen/formats/ImageWriters.h"
#include "testsupport/GameFolder.h"
#include "world/CWorld.h"
#include "scenery/CAltar.h"
#include "scenery/CFir.h"
#include "scenery/CPool.h"
#include "scenery/CSphere.h"
#include "scenery/CTerrain.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
const Vector3 kStart{170.0f, 0.0f, 60.0f};

struct Pixel {
    int r, g, b;
    int Brightness() const { return (r + g + b) / 3; }
    int Saturation() const { return std::max({r, g, b}) - std::min({r, g, b}); }
};

// The running level seen by the game's own cycle, with the eye standing at
// the start point at its height above the ground (the query height).
class LevelView : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        int argc = 1;
        char name[] = "glomper-level-view";
        char* argv[] = {name, nullptr};
        glutInit(&argc, argv);
        engine = new CGlompEngine("The Glomper", kWidth, kHeight);
    }
    static void TearDownTestSuite()
    {
        delete engine;
        engine = nullptr;
    }

    // Draws the scene of one frame looking along yaw, as the game cycle does
    // up to its display, and keeps the view and the pictures of the back
    // buffer (a swap would leave it undefined).
    void RenderFrom(float yaw)
    {
        CCamera* camera = engine->GetCamera();
        CWorld* world = engine->GetWorld();
        camera->position = {kStart.x, GetTerrainHeight(kStart.x, kStart.z), kStart.z};
        camera->yaw = yaw;
        camera->pitch = 0.0f;
        camera->velocity = {};
        engine->BeginFrame();
        world->Prepare();
        SteerCamera(*camera, world->player, [] {}, 0.0f);
        world->Animate(0.0f);
        world->Draw(camera);
        glFinish();
        pixels.assign(size_t(kWidth) * kHeight * 4, 0);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }

    // x, y from the window's bottom left.
    Pixel At(int x, int y) const
    {
        const uint8_t* p = &pixels[(size_t(y) * kWidth + x) * 4];
        return {p[0], p[1], p[2]};
    }

    // Takes every object of class T out of the level for a moment and tells
    // how many pixels of the last frame they made.
    template <class T>
    int PixelsMadeBy(float yaw)
    {
        CObject* terrain = engine->GetWorld()->terrain.get();
        std::vector<CObject*> taken;
        CObject* node = terrain->FirstChild();
        const CObject* first = node;
        do {
            if (dynamic_cast<T*>(node)) taken.push_back(node);
            node = node->Next();
        } while (node != first);

        const std::vector<uint8_t> with = pixels;
        CObject holder;
        for (CObject* object : taken) object->AttachTo(&holder);
        RenderFrom(yaw);
        for (CObject* object : taken) object->AttachTo(terrain);
        int differing = 0;
        for (size_t i = 0; i < with.size(); i += 4) {
            if (std::abs(with[i] - pixels[i]) + std::abs(with[i + 1] - pixels[i + 1]) + std::abs(with[i + 2] - pixels[i + 2]) > 30) {
                ++differing;
            }
        }
        RenderFrom(yaw);
        return differing;
    }

    void SavePicture(const std::string& path) const
    {
        assetgen::Image image(kWidth, kHeight);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const Pixel p = At(x, kHeight - 1 - y);
                image.At(x, y) = {uint8_t(p.r), uint8_t(p.g), uint8_t(p.b), 255};
            }
        assetgen::WritePNG(path, image);
    }

    static CGlompEngine* engine;
    std::vector<uint8_t> pixels;
};

CGlompEngine* LevelView::engine = nullptr;

TEST_F(LevelView, SkyAboveTheHorizonAndLitColouredFoggedGroundBelow)
{
    RenderFrom(0.0f);
    SavePicture(testsupport::GameFolder() + "/../level_start.png");

    // Top rows: the bright, hazy sky.
    int skyRows = 0;
    for (int y = kHeight - 1; y >= kHeight - 60; y -= 10) {
        const Pixel p = At(kWidth / 2, y);
        if (p.Brightness() > 150 && p.b >= p.r) ++skyRows;
    }
    EXPECT_GE(skyRows, 5) << "no sky at the top of the view";

    // Bottom rows: ground that is lit (not dark), coloured (not grey) and
    // under the white fog (never darker than the fog lets it be far away).
    int groundColumns = 0;
    for (int x = 20; x < kWidth; x += 40) {
        const Pixel p = At(x, 20);
        if (p.Brightness() > 40 && p.Saturation() > 15 && p.g > p.b) ++groundColumns;
    }
    EXPECT_GE(groundColumns, 15) << "the ground below the horizon is not lit and green";

    // Somewhere between, the ground meets the sky: a row near the horizon is
    // lighter (fogged) than the ground at the bottom.
    const Pixel near = At(kWidth / 2, 20);
    const Pixel far = At(kWidth / 2, kHeight / 2 - 5);
    EXPECT_GT(far.Brightness(), near.Brightness()) << "no fog towards the horizon";
}

TEST_F(LevelView, ATurnOfTheCameraShowsThePoolTheAltarSpheresAndTrees)
{
    // Each kind counts as seen where taking it out of the level changes
    // a good number of pixels of the view.
    constexpr int kSeen = 40;
    int pool = 0, altar = 0, spheres = 0, firs = 0;
    for (int yaw = 0; yaw < 360; yaw += 15) {
        RenderFrom(float(yaw));
        if (yaw == 90) SavePicture(testsupport::GameFolder() + "/../level_turn90.png");
        if (pool < kSeen) pool = std::max(pool, PixelsMadeBy<CPool>(float(yaw)));
        if (altar < kSeen) altar = std::max(altar, PixelsMadeBy<CAltar>(float(yaw)));
        if (spheres < kSeen) spheres = std::max(spheres, PixelsMadeBy<CSphere>(float(yaw)));
        if (firs < kSeen) firs = std::max(firs, PixelsMadeBy<CFir>(float(yaw)));
    }
    std::printf("pixels made: pool %d altar %d spheres %d firs %d\n", pool, altar, spheres, firs);
    EXPECT_GE(pool, kSeen) << "the pool never shows";
    EXPECT_GE(altar, kSeen) << "the altar never shows";
    EXPECT_GE(spheres, kSeen) << "no sphere ever shows";
    EXPECT_GE(firs, kSeen) << "no fir ever shows";
}

}  // namespace
