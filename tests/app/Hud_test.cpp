#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/GameEndUpdate.h"
#include "app/Hud.h"
#include "core/CCamera.h"
#include "entities/CChicken.h"
#include "entities/CGirl.h"
#include "entities/CGlomper.h"
#include "entities/CPlayer.h"
#include "entities/GameState.h"
#include "resources/CTexture.h"
#include "scenery/CTerrain.h"
#include "testsupport/GLTestContext.h"
#include "testsupport/StoreContents.h"
#include "world/CWorld.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

struct Rgb {
    int r, g, b;
};

// The display drawn as the game cycle draws it, over a plain background,
// under the game's projection, read back from the window.
class Hud : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        testing_gl::EnsureContext();
        camera = new CCamera();
        world = new CWorld(camera);
        player = world->player;
        glomper = world->glomper;
        levelStore = player->Store();
        girls = new CGirl[8];
        chickens = new CChicken[2];
        carriedGirls = new CGirl[3];
        carriedChickens = new CChicken[2];
    }
    static void TearDownTestSuite()
    {
        player->Store() = levelStore;
        delete[] girls;
        delete[] chickens;
        delete[] carriedGirls;
        delete[] carriedChickens;
        delete world;
        delete camera;
    }
    void SetUp() override
    {
        // The store as the level starts it, the Glomper hungry.
        SetStore(4, 0);
        SetCarried(0, 0);
        glomper->chickensToEat = 5;
        camera->position = {512.0f, 100.0f, 512.0f};
        state = GameState();
    }

    // The store's lists with the given numbers of entries (up to 8 and 2).
    static void SetStore(int girlCount, int chickenCount)
    {
        player->Store() = StoreHolding(girls, size_t(girlCount), chickens, size_t(chickenCount));
    }

    // The player's hands holding the given numbers of chickens and girls
    // besides the store as it is (they empty at the next SetStore).
    static void SetCarried(int chickenCount, int girlCount)
    {
        for (int i = 0; i < chickenCount; ++i) player->Store().CatchChicken(carriedChickens[i]);
        for (int i = 0; i < girlCount; ++i) player->Store().CatchGirl(carriedGirls[i]);
    }

    // The brightest pixel, as the sum of its channels, of the eye rectangle
    // from (left, bottom) to (right, top).
    int Brightest(double left, double bottom, double right, double top) const
    {
        int most = 0;
        for (int row = Row(bottom); row < Row(top); ++row)
            for (int column = Column(left); column < Column(right); ++column) {
                const Rgb c = At(column, row);
                most = std::max(most, c.r + c.g + c.b);
            }
        return most;
    }

    // One frame's end update and display; returns the console output.
    std::string DrawFrame(float clearRed = 0, float clearGreen = 0, float clearBlue = 0,
                          LossNotice::Part flashing = LossNotice::Part::kNone)
    {
        return DrawFrameWith(nullptr, clearRed, clearGreen, clearBlue, flashing);
    }

    // The display alone, handed the end the update would have found.
    std::string DrawFrameWith(const GameEnd* handed, float clearRed = 0, float clearGreen = 0, float clearBlue = 0,
                              LossNotice::Part flashing = LossNotice::Part::kNone)
    {
        glViewport(0, 0, kWidth, kHeight);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(54.0, double(kWidth) / kHeight, 0.1, 2000.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glEnable(GL_DEPTH_TEST);
        glClearColor(clearRed, clearGreen, clearBlue, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glPushMatrix();
        glLoadIdentity();
        glDisable(GL_LIGHTING);
        glDisable(GL_BLEND);
        testing::internal::CaptureStdout();
        DrawStatus(*world, *camera, handed ? *handed : UpdateGameEnd(*world, state), flashing);
        std::fflush(stdout);
        const std::string output = testing::internal::GetCapturedStdout();
        glPopMatrix();
        pixels = testing_gl::ReadPixels(0, 0, kWidth, kHeight);
        return output;
    }

    // The first window pixel whose centre lies at or beyond the eye point (x, y, -1).
    static int Column(double x) { return int(std::ceil((x * Focal() / Aspect() + 1) * 0.5 * kWidth - 0.5)); }
    static int Row(double y) { return int(std::ceil((y * Focal() + 1) * 0.5 * kHeight - 0.5)); }
    static double Focal() { return 1.0 / std::tan(27.0 * M_PI / 180.0); }
    static double Aspect() { return double(kWidth) / kHeight; }

    Rgb At(int column, int row) const
    {
        const size_t i = (size_t(row) * kWidth + size_t(column)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    Rgb AtEye(double x, double y) const { return At(Column(x), Row(y)); }

    // The run of columns along row `row` from `from` whose pixels pass `test`.
    template <typename Test>
    int RunLength(int from, int row, Test test) const
    {
        int n = 0;
        while (from + n < kWidth && test(At(from + n, row))) ++n;
        return n;
    }

    static bool Green(Rgb c) { return c.g > 60 && c.r < 10 && c.b < 10; }
    static bool Red(Rgb c) { return c.r > 60 && c.g < 10 && c.b < 10; }
    static bool Yellow(Rgb c) { return c.r > 60 && c.g > 60 && c.b < 10; }
    static bool Magenta(Rgb c) { return c.r == 255 && c.g == 0 && c.b == 255; }
    static bool Grey(Rgb c) { return c.r > 5 && c.r < 30 && c.r == c.g && c.g == c.b; }

    static CCamera* camera;
    static CWorld* world;
    static CPlayer* player;
    static CGlomper* glomper;
    static CGirl* girls;
    static CChicken* chickens;
    static CGirl* carriedGirls;
    static CChicken* carriedChickens;
    static CStore levelStore;
    GameState state;
    std::vector<uint8_t> pixels;
};

CCamera* Hud::camera = nullptr;
CWorld* Hud::world = nullptr;
CPlayer* Hud::player = nullptr;
CGlomper* Hud::glomper = nullptr;
CGirl* Hud::girls = nullptr;
CChicken* Hud::chickens = nullptr;
CGirl* Hud::carriedGirls = nullptr;
CChicken* Hud::carriedChickens = nullptr;
CStore Hud::levelStore;

// Pixels of a bar's length in the window: the strip is 0.2 long at depth 1.
double BarPixels(double share) { return share * 0.2 * (1.0 / std::tan(27.0 * M_PI / 180.0)) / (4.0 / 3.0) * 400; }

TEST_F(Hud, StoreStripShowsGirlsGreenAndChickensRedBySixthsAndGreyForTheRest)
{
    const struct {
        int girls, chickens;
    } stores[] = {{4, 0}, {6, 0}, {2, 1}, {0, 2}, {1, 0}};
    const int row = Row(-0.43), start = Column(0.46);
    for (const auto& s : stores) {
        SCOPED_TRACE(testing::Message() << s.girls << " girls, " << s.chickens << " chickens");
        SetStore(s.girls, s.chickens);
        DrawFrame();
        const int green = RunLength(start, row, Green);
        const int red = RunLength(start + green, row, Red);
        const int grey = RunLength(start + green + red, row, Grey);
        EXPECT_NEAR(BarPixels(s.girls / 6.0), green, 1.5);
        EXPECT_NEAR(BarPixels(s.chickens / 6.0), red, 1.5);
        EXPECT_NEAR(BarPixels(1 - (s.girls + s.chickens) / 6.0), grey, 1.5);
        // Nothing of the strip beyond its full length, nor above or below it.
        EXPECT_FALSE(Green(At(start + int(BarPixels(1)) + 2, row)) || Grey(At(start + int(BarPixels(1)) + 2, row)));
        EXPECT_FALSE(Green(AtEye(0.47, -0.43 + 0.0075 + 0.004)));
        EXPECT_FALSE(Green(AtEye(0.47, -0.43 - 0.0075 - 0.004)));
    }
}

TEST_F(Hud, StartingStoreIsFourSixthsGreen)
{
    DrawFrame();
    const int row = Row(-0.43);
    EXPECT_TRUE(Green(AtEye(0.46 + 0.2 * 4 / 6 - 0.005, -0.43)));
    EXPECT_TRUE(Grey(AtEye(0.46 + 0.2 * 4 / 6 + 0.005, -0.43)));
    EXPECT_TRUE(Grey(AtEye(0.655, -0.43)));
    EXPECT_NEAR(BarPixels(4.0 / 6.0), RunLength(Column(0.46), row, Green), 1.5);
}

TEST_F(Hud, OverfullStoreRunsPastTheBar)
{
    // Six girls fill the bar; the chicken's red runs on past it, out of the
    // view at 0.68. The grey rest has length -1/6: turned backwards, its face
    // points away and the world's face culling drops it, so the red stays pure.
    SetStore(6, 1);
    DrawFrame();
    const int row = Row(-0.43);
    const int green = RunLength(Column(0.46), row, Green);
    EXPECT_NEAR(BarPixels(1), green, 1.5);
    EXPECT_EQ(kWidth, Column(0.46) + green + RunLength(Column(0.46) + green, row, Red));
}

TEST_F(Hud, AppetiteStripLosesAFifthPerEatenChicken)
{
    const int row = Row(-0.47), start = Column(0.46);
    for (int toEat = 5; toEat >= 1; --toEat) {
        glomper->chickensToEat = toEat;
        DrawFrame();
        const int yellow = RunLength(start, row, Yellow);
        EXPECT_NEAR(BarPixels(toEat / 5.0), yellow, 1.5) << toEat;
        EXPECT_NEAR(BarPixels(1 - toEat / 5.0), RunLength(start + yellow, row, Grey), 1.5) << toEat;
    }
}

TEST_F(Hud, IconsSitLeftOfTheirStrips)
{
    DrawFrame();
    // Both icons are drawn opaque from their pictures; the gap between icon and strip stays clear.
    for (double y : {-0.43, -0.47}) {
        const Rgb icon = AtEye(0.425, y);
        EXPECT_GT(icon.r + icon.g + icon.b, 0) << y;
        const Rgb gap = AtEye(0.452, y);
        EXPECT_EQ(0, gap.r + gap.g + gap.b) << y;
    }
}

TEST_F(Hud, CarryStripShowsASlotInFullColourPerCarriedChickenAndGirl)
{
    // Two chicken slots from x 0.185, three girl slots from 0.275, 0.04
    // apart and 0.035 square, centred on y -0.45; a held one shows its
    // icon's white feathers or pale face, a free one only a dim shape.
    const auto slotLeft = [](int slot) { return slot < 2 ? 0.185 + 0.04 * slot : 0.275 + 0.04 * (slot - 2); };
    for (int heldChickens = 0; heldChickens <= 2; ++heldChickens) {
        for (int heldGirls = 0; heldGirls <= 3; ++heldGirls) {
            SCOPED_TRACE(testing::Message() << heldChickens << " chickens, " << heldGirls << " girls carried");
            SetStore(4, 0);
            SetCarried(heldChickens, heldGirls);
            DrawFrame();
            for (int slot = 0; slot < 5; ++slot) {
                const bool held = slot < 2 ? slot < heldChickens : slot - 2 < heldGirls;
                const double left = slotLeft(slot);
                const int brightest = Brightest(left + 0.003, -0.464, left + 0.032, -0.436);
                if (held) {
                    EXPECT_GT(brightest, 550) << "slot " << slot;
                } else {
                    EXPECT_LT(brightest, 120) << "slot " << slot;
                    EXPECT_GT(brightest, 0) << "slot " << slot << ": the free slot shows";
                }
            }
            // Nothing of the strip left of its slots or over the store icon.
            EXPECT_EQ(0, Brightest(0.15, -0.47, 0.17, -0.43));
            EXPECT_EQ(0, Brightest(0.10, -0.44, 0.15, -0.42));
        }
    }
}

TEST_F(Hud, AFlashingPartLiesOnARedPlateAndTheOthersDoNot)
{
    // Beside each part, where otherwise only the background shows: left of
    // the store icon, left of the Glomper icon, in the carry strip's margin.
    const struct {
        LossNotice::Part part;
        double x, y;
    } parts[] = {
        {LossNotice::Part::kStore, 0.403, -0.43},
        {LossNotice::Part::kAppetite, 0.403, -0.47},
        {LossNotice::Part::kCarryStrip, 0.181, -0.45},
    };
    auto red = [](Rgb c) { return c.r > 100 && c.g < 40 && c.b < 40; };
    for (const auto& flashing : parts) {
        SCOPED_TRACE(testing::Message() << "part " << int(flashing.part));
        DrawFrame(0, 0, 0, flashing.part);
        for (const auto& spot : parts) EXPECT_EQ(spot.part == flashing.part, red(AtEye(spot.x, spot.y)));
    }
    DrawFrame();
    for (const auto& spot : parts) EXPECT_FALSE(red(AtEye(spot.x, spot.y)));
}

TEST_F(Hud, MinimapMarkerFollowsTheCameraToTheMapsCorners)
{
    // x runs from the map's right edge (x 0) to its left (x 1024), z from its
    // bottom (z 0) to its top (z 1024); the map lies 0.46 to 0.66, -0.39 to -0.19.
    // The marker is centred on the camera's place and 0.011 across: the
    // points looked at lie 0.004 from its middle, towards the map's inside.
    const struct {
        float x, z;
        double eyeX, eyeY;  // the marker's middle
    } corners[] = {
        {0, 0, 0.66, -0.39},
        {1024, 1024, 0.46, -0.19},
        {1024, 0, 0.46, -0.39},
        {512, 512, 0.56, -0.29},
    };
    for (const auto& c : corners) {
        SCOPED_TRACE(testing::Message() << "camera at " << c.x << ", " << c.z);
        const double inX = c.eyeX < 0.56 ? 1 : -1, inY = c.eyeY < -0.29 ? 1 : -1;
        const double spots[][2] = {{0.004 * inX, 0.004 * inY}, {0.001 * inX, 0.004 * inY}, {0.004 * inX, 0.001 * inY}};
        for (const auto& spot : spots) {
            const double x = c.eyeX + spot[0], y = c.eyeY + spot[1];
            // Elsewhere first: the same pixel without the marker on it.
            camera->position = {c.x < 512 ? 800.0f : 200.0f, 100.0f, c.z < 512 ? 800.0f : 200.0f};
            DrawFrame(1, 1, 1);
            const Rgb without = AtEye(x, y);
            camera->position = {c.x, 100.0f, c.z};
            DrawFrame(1, 1, 1);
            const Rgb with = AtEye(x, y);
            EXPECT_LT(with.r + with.g + with.b, 80);
            EXPECT_GT(without.r + without.g + without.b, with.r + with.g + with.b + 100);
        }
    }
}

// A colour blended at alpha over the background, per channel, 0 to 255.
Rgb Blended(Rgb colour, double alpha, Rgb background)
{
    auto mix = [alpha](int c, int b) { return int(std::lround(alpha * c + (1 - alpha) * b)); };
    return {mix(colour.r, background.r), mix(colour.g, background.g), mix(colour.b, background.b)};
}

void ExpectNear(Rgb expected, Rgb actual, int tolerance, const char* what)
{
    EXPECT_NEAR(expected.r, actual.r, tolerance) << what;
    EXPECT_NEAR(expected.g, actual.g, tolerance) << what;
    EXPECT_NEAR(expected.b, actual.b, tolerance) << what;
}

TEST_F(Hud, StripsLetThreeTenthsOfTheirColourOverTheView)
{
    // Over a pale blue view each segment shows 0.3 of its colour.
    const Rgb background = {102, 102, 255};
    SetStore(2, 1);
    glomper->chickensToEat = 3;
    DrawFrame(0.4f, 0.4f, 1.0f);
    const struct {
        const char* what;
        double eyeX, eyeY;
        Rgb colour;
    } segments[] = {
        {"girls", 0.46 + 0.2 * 1 / 6, -0.43, {0, 255, 0}},
        {"chickens", 0.46 + 0.2 * 2.5 / 6, -0.43, {255, 0, 0}},
        {"empty store", 0.46 + 0.2 * 4.5 / 6, -0.43, {51, 51, 51}},
        {"appetite", 0.46 + 0.2 * 1.5 / 5, -0.47, {255, 255, 0}},
        {"eaten", 0.46 + 0.2 * 4 / 5, -0.47, {51, 51, 51}},
    };
    for (const auto& segment : segments) {
        ExpectNear(Blended(segment.colour, 0.3, background), AtEye(segment.eyeX, segment.eyeY), 2, segment.what);
    }
}

TEST_F(Hud, IconsShowTheirPicturesUpright)
{
    // The icon spans x 0.4075 to 0.4425 with texel row 0 at its bottom. Each
    // pixel inside it is compared with the nearest texel (over black, blending
    // leaves colour times alpha): the picture as it stands must match far
    // better than the picture turned upside down.
    DrawFrame();
    const struct {
        GLuint texture;
        double eyeY;
    } icons[] = {{world->storeIcon, -0.43}, {world->glomperIcon, -0.47}};
    for (const auto& icon : icons) {
        SCOPED_TRACE(testing::Message() << "icon at " << icon.eyeY);
        GLint side = 0;
        glBindTexture(GL_TEXTURE_2D, icon.texture);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &side);
        ASSERT_GT(side, 4);
        std::vector<uint8_t> texels(size_t(side) * side * 4);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        // The distance of a pixel from the premultiplied texel at (u, v).
        auto distance = [&](Rgb pixel, double u, double v) {
            const int column = std::min(side - 1, int(u * side)), row = std::min(side - 1, int(v * side));
            const uint8_t* t = &texels[(size_t(row) * side + column) * 4];
            const double alpha = t[3] / 255.0;
            return std::abs(pixel.r - t[0] * alpha) + std::abs(pixel.g - t[1] * alpha) + std::abs(pixel.b - t[2] * alpha);
        };
        double upright = 0, upsideDown = 0;
        for (int row = Row(icon.eyeY - 0.0175) + 1; row < Row(icon.eyeY + 0.0175) - 1; ++row)
            for (int column = Column(0.4075) + 1; column < Column(0.4425) - 1; ++column) {
                const double eyeX = ((column + 0.5) / (0.5 * kWidth) - 1) * Aspect() / Focal();
                const double eyeY = ((row + 0.5) / (0.5 * kHeight) - 1) / Focal();
                const double u = (eyeX - 0.4075) / 0.035, v = (eyeY - icon.eyeY + 0.0175) / 0.035;
                upright += distance(At(column, row), u, v);
                upsideDown += distance(At(column, row), u, 1 - v);
            }
        EXPECT_LT(upright, 0.5 * upsideDown);
    }
}

TEST_F(Hud, MinimapShowsEachPlaceWhereItsMarkerWouldStand)
{
    // The colour map painted in four quadrants (texel x follows world x,
    // texel row world z), shown at 0.7 over a black view.
    CTexture* map = GetTerrainColorMap();
    ASSERT_NE(nullptr, map);
    const std::vector<unsigned char> saved(map->data, map->data + size_t(map->width) * map->height * 3);
    const Rgb quadrants[2][2] = {{{255, 0, 0}, {0, 255, 0}}, {{0, 0, 255}, {255, 255, 255}}};  // [far z][far x]
    for (int row = 0; row < map->height; ++row)
        for (int column = 0; column < map->width; ++column) {
            const Rgb c = quadrants[row * 2 / map->height][column * 2 / map->width];
            map->SetPixel(column, row, c.r, c.g, c.b);
        }
    glBindTexture(GL_TEXTURE_2D, map->texID);
    map->Upload();

    DrawFrame();
    for (int farZ = 0; farZ < 2; ++farZ)
        for (int farX = 0; farX < 2; ++farX) {
            const double x = farX ? 768 : 256, z = farZ ? 768 : 256;
            SCOPED_TRACE(testing::Message() << "world " << x << ", " << z);
            ExpectNear(Blended(quadrants[farZ][farX], 0.7, {0, 0, 0}),
                       AtEye(0.66 - x / 1024 * 0.2, -0.39 + z / 1024 * 0.2), 2, "minimap");
        }

    std::copy(saved.begin(), saved.end(), map->data);
    glBindTexture(GL_TEXTURE_2D, map->texID);
    map->Upload();
}

TEST_F(Hud, MinimapShowsTheAltarAndAnArrowAlongTheHeading)
{
    // The camera walks along (-sin yaw, cos yaw) in x and z; the map mirrors
    // x, so the arrow points along (sin yaw, cos yaw) on the map.
    const struct {
        float yaw;
        double aheadX, aheadY;  // a unit step the arrow's way on the map
    } headings[] = {
        {0.0f, 0, 1},
        {90.0f, 1, 0},
        {180.0f, 0, -1},
        {-90.0f, -1, 0},
    };
    auto light = [](Rgb c) { return c.r > 150 && c.g > 150 && c.b < 120; };
    const double middleX = 0.56, middleY = -0.29;  // the marker's middle with the camera at 512, 512
    for (const auto& h : headings) {
        SCOPED_TRACE(testing::Message() << "yaw " << h.yaw);
        camera->position = {512.0f, 100.0f, 512.0f};
        camera->yaw = h.yaw;
        DrawFrame(0, 0, 1);
        // The arrow reaches more than 0.03 ahead, none of it behind.
        for (const double step : {0.012, 0.02, 0.031}) {
            EXPECT_TRUE(light(AtEye(middleX + step * h.aheadX, middleY + step * h.aheadY))) << step;
            EXPECT_FALSE(light(AtEye(middleX - step * h.aheadX, middleY - step * h.aheadY))) << step;
        }
        // The marker stays dark on top of the arrow.
        const Rgb marker = AtEye(middleX + 0.003 * h.aheadX, middleY + 0.003 * h.aheadY);
        EXPECT_LT(marker.r + marker.g + marker.b, 80);
    }
    camera->yaw = 0.0f;

    // The altar at x 220, z 100: an orange square at its place on the map.
    const double altarX = 0.46 + 0.2 - 220.0 / 1024 * 0.2, altarY = -0.39 + 100.0 / 1024 * 0.2;
    // It is 0.018 across: orange to 0.007 from its middle, not at 0.012.
    for (const double d : {0.0, 0.007}) {
        for (const Rgb altar : {AtEye(altarX + d, altarY + d), AtEye(altarX - d, altarY - d)}) {
            EXPECT_GT(altar.r, 200) << d;
            EXPECT_LT(altar.g, 120) << d;
            EXPECT_LT(altar.b, 80) << d;
        }
    }
    const Rgb beside = AtEye(altarX + 0.012, altarY);
    EXPECT_LT(beside.r, 200);
}

TEST_F(Hud, LossIsJudgedOnlyOnceTheStoreHasHeldSomethingAndIsFinal)
{
    const std::string lost = "\n\n*** GAME OVER!!!   YOU LOST THE GAME!!! ***\n\n";
    SetStore(0, 0);
    EXPECT_EQ("", DrawFrame());  // never held anything: no loss
    EXPECT_TRUE(state.lossSuppressed);
    SetStore(0, 1);
    EXPECT_EQ("", DrawFrame());
    EXPECT_FALSE(state.lossSuppressed);
    EXPECT_FALSE(state.endShown);
    SetStore(0, 0);
    EXPECT_EQ(lost, DrawFrame());  // once, in the frame the end comes
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ("", DrawFrame()) << frame;
        EXPECT_TRUE(state.endShown) << frame;
    }
    // The end is final: a girl in the store again takes nothing back.
    SetStore(1, 0);
    EXPECT_EQ("", DrawFrame());
    EXPECT_TRUE(state.endShown);
    EXPECT_TRUE(state.end.lost);
    EXPECT_FALSE(state.end.won);
}

TEST_F(Hud, EndPicturesCoverTheWholeView)
{
    const std::string won = "\n\n*** GAME OVER!!!   YOU WON THE GAME!!! ***\n\n";
    const std::string lost = "\n\n*** GAME OVER!!!   YOU LOST THE GAME!!! ***\n\n";
    // A background colour no picture holds shows wherever the picture is missing.
    auto uncovered = [this] {
        int n = 0;
        for (int row = 0; row < kHeight; ++row)
            for (int column = 0; column < kWidth; ++column) {
                const Rgb c = At(column, row);
                if (c.r == 255 && c.g == 0 && c.b == 255) ++n;
            }
        return n;
    };

    glomper->chickensToEat = 0;
    EXPECT_EQ(won, DrawFrame(1, 0, 1));
    EXPECT_EQ("", DrawFrame(1, 0, 1));  // drawn again in the next frame, not printed
    EXPECT_TRUE(state.endShown);
    EXPECT_EQ(0, uncovered());
    const std::vector<uint8_t> wonPicture = pixels;
    // The display drawn after the picture lies behind it: no minimap marker shows.
    EXPECT_FALSE(Yellow(AtEye(0.47, -0.47)));

    // A new game, lost.
    state = GameState();
    glomper->chickensToEat = 1;
    state.lossSuppressed = false;
    SetStore(0, 0);
    EXPECT_EQ(lost, DrawFrame(1, 0, 1));
    EXPECT_EQ(0, uncovered());
    const std::vector<uint8_t> lostPicture = pixels;
    EXPECT_NE(wonPicture, lostPicture);

    // Both at once in a new game: lost first, won over it, and so on.
    state = GameState();
    state.lossSuppressed = false;
    glomper->chickensToEat = 0;
    EXPECT_EQ(lost + won, DrawFrame(1, 0, 1));
    EXPECT_EQ(wonPicture, pixels);
    EXPECT_EQ("", DrawFrame(1, 0, 1));
    EXPECT_EQ(wonPicture, pixels);
}

TEST_F(Hud, DrawsTheEndItIsHandedAndDecidesNothing)
{
    // The lost picture as a lost game shows it.
    state.lossSuppressed = false;
    SetStore(0, 0);
    DrawFrame(1, 0, 1);
    const std::vector<uint8_t> lostPicture = pixels;

    // Handed a loss over a full store and a hungry Glomper, the display draws
    // it, and prints and notes nothing.
    SetStore(4, 0);
    state = GameState();
    GameEnd lost;
    lost.lost = true;
    EXPECT_EQ("", DrawFrameWith(&lost, 1, 0, 1));
    EXPECT_EQ(lostPicture, pixels);
    EXPECT_FALSE(state.endShown);
    EXPECT_TRUE(state.lossSuppressed);

    // Handed no end over an empty store and a sated Glomper, it draws none.
    SetStore(0, 0);
    glomper->chickensToEat = 0;
    const GameEnd none;
    EXPECT_EQ("", DrawFrameWith(&none, 1, 0, 1));
    EXPECT_TRUE(Magenta(AtEye(0.0, 0.2))) << "the view shows through";
    EXPECT_FALSE(state.endShown);
}

TEST_F(Hud, FrameRateTextStartsLeftOfCentreNearTheBottom)
{
    // Yellow text from the raster position (-0.5, -0.5) rightwards and up;
    // a longer number reaches further right.
    auto rightmostYellow = [this](float fps) {
        DrawFrame();
        glPushMatrix();
        glLoadIdentity();
        DrawFrameRate(fps);
        glPopMatrix();
        pixels = testing_gl::ReadPixels(0, 0, kWidth, kHeight);
        int rightmost = -1, lowest = kHeight, leftmost = kWidth;
        for (int row = 0; row < kHeight / 2; ++row)
            for (int column = 0; column < kWidth / 2; ++column) {
                const Rgb c = At(column, row);
                if (c.r == 255 && c.g == 255 && c.b == 0) {
                    rightmost = std::max(rightmost, column);
                    leftmost = std::min(leftmost, column);
                    lowest = std::min(lowest, row);
                }
            }
        EXPECT_GE(leftmost, Column(-0.5)) << fps;
        EXPECT_LE(leftmost, Column(-0.5) + 3) << fps;
        EXPECT_GE(lowest, Row(-0.5) - 4) << fps;  // descenders aside, on the raster row
        EXPECT_LE(lowest, Row(-0.5) + 2) << fps;
        return rightmost;
    };
    const int shortText = rightmostYellow(9.5f);     // "9.500000 fps"
    const int longText = rightmostYellow(1234.5f);   // "1234.500000 fps"
    EXPECT_GT(shortText, Column(-0.5) + 40);
    EXPECT_GT(longText, shortText + 15);
}

TEST_F(Hud, LeavesTheStateTheNextFrameStartsFrom)
{
    GLint depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    DrawFrame();
    GLint after = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &after);
    EXPECT_EQ(depth, after);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_COLOR_MATERIAL));
    GLint env = 0, source = 0, destination = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &env);
    glGetIntegerv(GL_BLEND_SRC, &source);
    glGetIntegerv(GL_BLEND_DST, &destination);
    EXPECT_EQ(GL_REPLACE, env);
    EXPECT_EQ(GL_SRC_ALPHA, source);
    EXPECT_EQ(GL_ONE_MINUS_SRC_ALPHA, destination);
    GLfloat color[4];
    glGetFloatv(GL_CURRENT_COLOR, color);
    EXPECT_FLOAT_EQ(0.0f, color[0]);
    EXPECT_NEAR(0.9f, color[3], 1e-6f);
}

}  // namespace
