#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "EffectFolder.h"
#include "GlowChecks.h"
#include "core/CCamera.h"
#include "effects/CFire.h"
#include "effects/CVolcano.h"
#include "platform/Random.h"
#include "testsupport/Feedback.h"
#include "testsupport/QuietMessageBoxes.h"
#include "testsupport/SceneView.h"
#include "testsupport/FakeClock.h"
#include "testsupport/GLTestContext.h"

namespace {

// --- the fire -----------------------------------------------------------------

// A fire with one particle slot: its emission interval is the whole
// lifetime (7000 ms), so the one puff is renewed only after that.
struct OnePuffFire {
    OnePuffFire()
    {
        fire.SetMaxParticles(1);
        CFire::fireClock = 10000;
        fire.Animate(0.0f);  // emits the puff at 10000
    }
    // Puts the fire clock at the given age of the first puff and runs one update.
    void AgeTo(int32_t ageMs)
    {
        CFire::fireClock = 10000 + ageMs;
        fire.Animate(0.0f);
    }
    CFire fire{0, 0, 0};
};

TEST(Fire, PuffOpacityRisesToThreeQuartersThenFadesToZero)
{
    OnePuffFire f;
    ASSERT_EQ(1, f.fire.particleCount);
    EXPECT_EQ(10000, f.fire.particles[0].birthTime);
    struct Case {
        int32_t ageMs;
        float alpha;
        bool fading;
    };
    const Case cases[] = {
        {875, 0.5f, false},
        {1312, 1312.0f / 1750.0f, false},  // just below the turn
        {1400, 1.0f - 1400.0f / 5250.0f, true},
        {3000, 1.0f - 3000.0f / 5250.0f, true},
        {5250, 0.0f, true},
    };
    for (const Case& c : cases) {
        f.AgeTo(c.ageMs);
        EXPECT_NEAR(c.alpha, f.fire.particles[0].alpha, 1e-5f) << "age " << c.ageMs;
        EXPECT_EQ(c.fading, f.fire.particles[0].fading) << "age " << c.ageMs;
    }
    // A spent puff waits, invisible, until the interval since the last
    // emission has passed; then its slot is renewed in place.
    const FireParticle* spent = &f.fire.particles[0];
    f.AgeTo(7000);
    EXPECT_EQ(spent->birthTime, 10000) << "not yet renewed";
    EXPECT_LE(f.fire.particles[0].alpha, 0.0f);
    f.AgeTo(7001);
    EXPECT_EQ(1, f.fire.particleCount);
    EXPECT_EQ(17001, f.fire.particles[0].birthTime);
    EXPECT_EQ(17001, f.fire.lastEmission);
}

TEST(Fire, PuffGrowsAboutItsCentreAndDriftsFasterWithAge)
{
    OnePuffFire f;
    f.fire.SetGrowth(1.2f);
    f.fire.SetDrift(0, 0.3006f, 0);
    const Vector3 start = f.fire.particles[0].position;
    const float size = f.fire.particles[0].size;
    f.AgeTo(1750);  // one update at age q: one full drift step
    EXPECT_NEAR(size + 1.2f, f.fire.particles[0].size, 1e-5f);
    EXPECT_NEAR(start.x - 0.6f, f.fire.particles[0].position.x, 1e-5f);
    EXPECT_NEAR(start.y + 0.3006f, f.fire.particles[0].position.y, 1e-5f);
    f.AgeTo(5250);  // three times as old: three drift steps in one update
    EXPECT_NEAR(start.y + 0.3006f * 4, f.fire.particles[0].position.y, 1e-4f);
}

TEST(Fire, ClockTablesAndTextureSlots)
{
    CFire fire(1, 2, 3);
    EXPECT_EQ(Vector3(1, 2, 3), fire.origin);
    EXPECT_EQ(233, fire.emitInterval);
    fire.SetMaxParticles(30);
    EXPECT_EQ(233, fire.emitInterval);
    fire.SetMaxParticles(7);
    EXPECT_EQ(1000, fire.emitInterval);

    CFire::fireClock = 500;
    fire.Animate(0.0165f);
    EXPECT_EQ(516, CFire::fireClock) << "16 ms, truncated";

    testing_gl::EnsureContext();
    EffectFolder folder;
    EXPECT_TRUE(fire.AddTexture("data/fire/smoke01.tga"));
    EXPECT_TRUE(fire.AddTexture("data/fire/smoke02.tga"));
    EXPECT_TRUE(fire.AddTexture("data/fire/smoke03.tga"));
    EXPECT_EQ(3, fire.textureCount);
    const GLuint third = fire.textures[2];
    EXPECT_FALSE(fire.AddTexture("data/fire/smoke01.tga")) << "all three slots are filled";
    EXPECT_EQ(3, fire.textureCount);
    EXPECT_EQ(third, fire.textures[2]);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(glIsTexture(fire.textures[i])) << i;
}

TEST(Fire, PrewarmFillsThePlumeWhateverTheSystemTimerReads)
{
    // The timer wraps at 2^32 ms; read as a signed clock it turns negative
    // after 2^31 ms, and a prewarm across that point wraps the fire clock.
    const uint32_t timers[] = {1000u, 123456789u, 0x7FFFFFFFu - 30000u, 0x90000000u, 0xFFFFFFFFu - 20000u};
    for (uint32_t timer : timers) {
        FakeClock clock;
        clock.now = int64_t(timer) * 1000000;
        CFire fire(0, 0, 0);
        fire.SetMaxParticles(30);
        fire.Prewarm();
        EXPECT_EQ(30, fire.particleCount) << "timer " << timer;
        EXPECT_EQ(int32_t(timer - 60u + 1001u * 60u), CFire::fireClock) << "timer " << timer;
        // A formed plume: the puffs that show are younger than their fade-out
        // (5250 ms); spent ones wait for a renewal, which goes to the first
        // spent slot each time, so the last slots may wait for ever.
        int showing = 0;
        for (int i = 0; i < fire.particleCount; ++i) {
            if (fire.particles[i].alpha <= 0.0f) continue;
            ++showing;
            EXPECT_LT(int32_t(uint32_t(CFire::fireClock) - uint32_t(fire.particles[i].birthTime)), 5250)
                << "timer " << timer << " puff " << i;
            EXPECT_LE(fire.particles[i].alpha, 0.75f) << "timer " << timer << " puff " << i;
        }
        EXPECT_GT(showing, 15) << "timer " << timer;
    }
}

// The level's plume: its three pictures, its colour, drift and growth, 30
// puffs, prewarmed.
void SetUpAsTheLevelDoes(CFire& fire)
{
    for (const char* name : {"data/fire/smoke01.tga", "data/fire/smoke02.tga", "data/fire/smoke03.tga"}) {
        fire.AddTexture(name);
    }
    fire.SetColor(0.4f, 0.25f, 0.05f);
    fire.SetDrift(0, 0.3006f, 0);
    fire.SetGrowth(1.2f);
    fire.SetMaxParticles(30);
    fire.Prewarm();
}

TEST(Fire, PuffsGlowAdditivelyOverTheScene)
{
    testing_gl::EnsureContext();
    EffectFolder folder;
    FakeClock clock;
    CFire fire(0, 0, 0);
    fire.position = Vector3(0, 0, 0);
    SetUpAsTheLevelDoes(fire);

    CCamera camera;
    camera.yaw = 0.0f;
    const float grey = 0.25f;
    StartPerspectiveView(grey, 2000, Vector3(0, 60, -300), Vector3(0, 60, 0));
    glDisable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    fire.Draw(&camera);
    const std::vector<uint8_t> pixels = testing_gl::ReadPixels(0, 0, 800, 600);
    const int background = static_cast<int>(grey * 255 + 0.5f);
    int darker = 0, glowing = 0;
    for (size_t i = 0; i < pixels.size(); i += 4) {
        darker += pixels[i] < background - 1;
        // Warm: the faint puffs add far more red than blue.
        glowing += pixels[i] > background + 12 && pixels[i] > pixels[i + 2] + 10;
    }
    EXPECT_EQ(0, darker) << "an additive blend never darkens";
    EXPECT_GT(glowing, 1000) << "the puffs glow";
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    GLint destination = 0;
    glGetIntegerv(GL_BLEND_DST, &destination);
    EXPECT_EQ(GL_ONE_MINUS_SRC_ALPHA, destination);

    // Only the puffs that show are sent: the spent ones waiting for a
    // renewal would add nothing but their ever larger squares.
    int showing = 0;
    for (int i = 0; i < fire.particleCount; ++i) showing += fire.particles[i].alpha > 0.0f;
    ASSERT_LT(showing, fire.particleCount) << "the prewarmed plume has spent puffs";
    // Each puff is drawn a tenth of a unit behind the one before: one depth a puff.
    const auto sent = CapturePolygons([&] { fire.Draw(&camera); }, 2000.0f);
    std::set<int> depths;
    for (const auto& polygon : sent) depths.insert(int(std::lround(polygon[0].z * 10.0f)));
    EXPECT_EQ(size_t(showing), depths.size());
    StartPerspectiveView(grey, 2000, Vector3(0, 60, -300), Vector3(0, 60, 0));
    fire.Draw(&camera);

    // What is drawn after the fire behind it (the lava, the firs) is not cut
    // out by the puffs' squares.
    EXPECT_EQ(0, HolesInASquareBehind(50.0f));
    GLboolean depthWrites = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_TRUE(depthWrites) << "depth writes come back on";
}

// The puffs add their light to what lies behind them: over a grey each
// pixel is the one over black plus the grey, wherever it does not saturate.
TEST(Fire, PuffsAddTheirLightToTheBackground)
{
    testing_gl::EnsureContext();
    EffectFolder folder;
    FakeClock clock;
    CFire fire(0, 0, 0);
    SetUpAsTheLevelDoes(fire);
    CCamera camera;
    const auto photograph = [&](float grey) {
        StartPerspectiveView(grey, 2000, Vector3(0, 60, -300), Vector3(0, 60, 0));
        glDisable(GL_LIGHTING);
        glDisable(GL_DEPTH_TEST);
        fire.Draw(&camera);
        return testing_gl::ReadPixels(0, 0, 800, 600);
    };
    const std::vector<uint8_t> overBlack = photograph(0.0f);
    const std::vector<uint8_t> overGrey = photograph(0.25f);
    const int grey = int(0.25f * 255 + 0.5f);
    int glowing = 0, off = 0;
    for (size_t i = 0; i < overBlack.size(); i += 4) {
        if (overBlack[i] < 10 || overGrey[i] > 250) continue;
        ++glowing;
        off += std::abs(overBlack[i] + grey - overGrey[i]) > 2;
    }
    EXPECT_GT(glowing, 1000) << "the puffs glow";
    EXPECT_EQ(0, off) << "of " << glowing << " glowing pixels";
}

// The puffs drawn the plain way, each as its whole square, as a reference.
void DrawWholeSquares(const CFire& fire, const CCamera& camera)
{
    glPushMatrix();
    glTranslatef(fire.position.x, fire.position.y, fire.position.z);
    glRotatef(-camera.yaw, 0.0f, 1.0f, 0.0f);
    glTranslatef(-fire.startSize / 2.0f, 0.0f, -fire.startSize / 2.0f);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_COLOR_MATERIAL);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    for (int32_t i = 0; i < fire.particleCount; ++i) {
        const FireParticle& p = fire.particles[i];
        if (p.alpha <= 0.0f) continue;
        const float x = p.position.x, y = p.position.y, s = p.size, z = -0.1f * float(i);
        glBindTexture(GL_TEXTURE_2D, fire.textures[p.textureIndex]);
        glBegin(GL_QUADS);
        glColor4f(fire.color[0], fire.color[1], fire.color[2], p.alpha);
        glTexCoord2f(1, 0), glVertex3f(x, y + s, z);
        glTexCoord2f(1, 1), glVertex3f(x + s, y + s, z);
        glTexCoord2f(0, 1), glVertex3f(x + s, y, z);
        glTexCoord2f(0, 0), glVertex3f(x, y, z);
        glEnd();
    }
    glDepthMask(GL_TRUE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_BLEND);
    glDisable(GL_COLOR_MATERIAL);
    glDisable(GL_TEXTURE_2D);
    glPopMatrix();
}

// Each puff is drawn only where its picture shows: the picture is the one the
// whole squares give, pixel for pixel, near and far, from the side and from
// below, for far fewer fragments.
TEST(Fire, PuffsDrawnOnlyWhereTheirPicturesShowLookAsTheirWholeSquares)
{
    testing_gl::EnsureContext();
    EffectFolder folder;
    FakeClock clock;
    CFire fire(0, 0, 0);
    SetUpAsTheLevelDoes(fire);
    struct View {
        const char* name;
        Vector3 eye, centre;
        float yaw;
    };
    const View views[] = {
        {"far", Vector3(0, 150, -700), Vector3(0, 150, 0), 0.0f},
        {"near, below", Vector3(0, 20, -250), Vector3(0, 150, 0), 0.0f},
        {"from the side", Vector3(-400, 80, -100), Vector3(0, 120, 0), 70.0f},
    };
    const auto photograph = [&](const View& view, bool whole, unsigned& fragments) {
        StartPerspectiveView(0.2f, 3000, view.eye, view.centre);
        glDisable(GL_LIGHTING);
        glEnable(GL_DEPTH_TEST);
        CCamera camera;
        camera.yaw = view.yaw;
        fragments = testing_gl::SamplesPassed([&] { whole ? DrawWholeSquares(fire, camera) : fire.Draw(&camera); });
        return testing_gl::ReadPixels(0, 0, 800, 600);
    };
    for (const View& view : views) {
        unsigned wholeFragments = 0, drawnFragments = 0;
        const std::vector<uint8_t> whole = photograph(view, true, wholeFragments);
        const std::vector<uint8_t> drawn = photograph(view, false, drawnFragments);
        int glowing = 0, differing = 0, largest = 0;
        for (size_t i = 0; i < whole.size(); i += 4) {
            glowing += whole[i] > 51 + 2;
            for (int c = 0; c < 3; ++c) {
                const int d = std::abs(int(whole[i + c]) - int(drawn[i + c]));
                largest = std::max(largest, d);
                differing += d > 0 && c == 0;
            }
        }
        EXPECT_GT(glowing, 1000) << view.name << ": the plume is in view";
        EXPECT_LE(largest, 1) << view.name << ": " << differing << " pixels differ";
        EXPECT_LT(differing, 100) << view.name;
        EXPECT_LT(drawnFragments, wholeFragments * 0.6) << view.name << ": " << drawnFragments << " of "
                                                         << wholeFragments << " fragments";
    }
}

// --- the volcano ----------------------------------------------------------------

// The volcano with only drop 0 taking part: every other drop is inactive, so
// it is restarted rather than drawn.
struct OneDropVolcano {
    OneDropVolcano()
    {
        for (VolcanoParticle& p : CVolcano::particles) p.active = false;
        CVolcano::particles[0].active = true;
        CVolcano::particles[0].life = 1.0f;
    }
    CVolcano volcano;
};

TEST(Volcano, DropsAreUprightTrianglesSnappedToWholeUnits)
{
    testing_gl::EnsureContext();
    OneDropVolcano v;
    VolcanoParticle& drop = CVolcano::particles[0];
    struct Case {
        const char* name;
        int facing;
        float x, y, z;
        Vector3 corners[3];
    };
    const Case cases[] = {
        {"facing -1", -1, 1.2f, 5, 2.8f, {{1, 4.65f, 3}, {0, 4.65f, 2}, {1, 5.35f, 3}}},
        {"facing +1", 1, 1.2f, 5, 2.8f, {{0, 4.65f, 2}, {1, 4.65f, 3}, {0, 5.35f, 2}}},
        {"no horizontal extent", -1, 0.2f, 5, 0.2f, {{0, 4.65f, 0}, {0, 4.65f, 0}, {0, 5.35f, 0}}},
        {"negative corners truncate towards zero", -1, -1.5f, 2, -1.5f, {{-1, 1.65f, -1}, {-1, 1.65f, -1}, {-1, 2.35f, -1}}},
    };
    for (const Case& c : cases) {
        drop.facing = c.facing;
        drop.life = 1.0f;
        drop.position[0] = c.x, drop.position[1] = c.y, drop.position[2] = c.z;
        glDisable(GL_CULL_FACE);
        const auto polygons = CapturePolygons([&] { v.volcano.Draw(nullptr); }, 20.0f);
        // A triangle without area may be dropped before feedback sees it.
        const bool flat = c.corners[0].x == c.corners[1].x && c.corners[0].z == c.corners[1].z;
        if (flat && polygons.empty()) continue;
        ASSERT_EQ(1u, polygons.size()) << c.name;
        ASSERT_EQ(3u, polygons[0].size()) << c.name;
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(c.corners[k].x, polygons[0][k].x, 1e-3f) << c.name << " corner " << k;
            EXPECT_NEAR(c.corners[k].y, polygons[0][k].y, 1e-3f) << c.name << " corner " << k;
            EXPECT_NEAR(c.corners[k].z, polygons[0][k].z, 1e-3f) << c.name << " corner " << k;
        }
    }
    glEnable(GL_CULL_FACE);
}

TEST(Volcano, ADropBelowTheCraterRestartsThereKeepingItsLastingProperties)
{
    testing_gl::EnsureContext();
    OneDropVolcano v;
    VolcanoParticle& drop = CVolcano::particles[0];
    drop.facing = -1;
    drop.color[0] = 0.42f;
    drop.velocity[0] = 0.1f, drop.velocity[1] = -1.0f, drop.velocity[2] = -0.2f;
    drop.position[0] = 3, drop.position[1] = -0.01f, drop.position[2] = 4;
    drop.life = 1.0f;

    // The draws the restart makes, from a known generator state.
    platform::srand(77);
    const int lifeDraw = RandomInt(15);
    const int speedDraw = RandomInt(100);
    platform::srand(77);
    const auto polygons = CapturePolygons([&] { v.volcano.Draw(nullptr); }, 20.0f);
    EXPECT_TRUE(polygons.empty()) << "not drawn in the frame it restarts";

    const float upward = float(speedDraw) * 0.02f + 0.3f;
    EXPECT_NEAR(float(lifeDraw) * 0.1f + 0.5f - 0.01f, drop.life, 1e-5f);
    EXPECT_NEAR(0.1f, drop.position[0], 1e-6f) << "restarted at the crater, then moved once";
    EXPECT_NEAR(upward, drop.position[1], 1e-6f);
    EXPECT_NEAR(-0.2f, drop.position[2], 1e-6f);
    EXPECT_NEAR(upward - 0.016f, drop.velocity[1], 1e-6f);
    EXPECT_EQ(0.42f, drop.color[0]);
    EXPECT_EQ(0.1f, drop.velocity[0]);
    EXPECT_EQ(-0.2f, drop.velocity[2]);
    EXPECT_EQ(-1, drop.facing);
}

TEST(Volcano, InitialDrawsGiveColourSpeedsAndFacingInTheirRanges)
{
    platform::srand(1);
    CVolcano volcano;
    int positiveX = 0;
    for (const VolcanoParticle& p : CVolcano::particles) {
        EXPECT_GE(p.color[0], 0.0f);
        EXPECT_LE(p.color[0], 0.59f + 1e-6f);
        EXPECT_LE(std::fabs(p.velocity[0]), 0.2093f + 1e-6f);
        EXPECT_LE(std::fabs(p.velocity[2]), 0.2093f + 1e-6f);
        EXPECT_GE(p.velocity[1], 0.3f);
        EXPECT_LE(p.velocity[1], 2.28f + 1e-6f);
        EXPECT_GE(p.life, 0.5f);
        EXPECT_LE(p.life, 1.9f + 1e-6f);
        EXPECT_TRUE(p.facing == 1 || p.facing == -1);
        EXPECT_TRUE(p.active);
        positiveX += p.velocity[0] > 0;
    }
    // Negative twice as often as positive (one chance in three for +).
    EXPECT_GT(positiveX, 50);
    EXPECT_LT(positiveX, 120);

    // The first drop's draws, replayed: colour, x sign and speed, z sign and
    // speed, facing, then life and upward speed.
    platform::srand(1);
    const float red = float(RandomInt(60)) * 0.01f;
    const int xSign = RandomInt(3) == 0 ? 1 : -1;
    const float vx = float(RandomInt(300) * xSign) * 0.0007f;
    const int zSign = RandomInt(3) == 0 ? 1 : -1;
    const float vz = float(RandomInt(300) * zSign) * 0.0007f;
    const int facing = RandomInt(3) == 0 ? 1 : -1;
    const float life = float(RandomInt(15)) * 0.1f + 0.5f;
    const float vy = float(RandomInt(100)) * 0.02f + 0.3f;
    const VolcanoParticle& first = CVolcano::particles[0];
    EXPECT_EQ(red, first.color[0]);
    EXPECT_EQ(vx, first.velocity[0]);
    EXPECT_EQ(vz, first.velocity[2]);
    EXPECT_EQ(facing, first.facing);
    EXPECT_EQ(life, first.life);
    EXPECT_EQ(vy, first.velocity[1]);
}

// The volcano's drops from a fixed seed, seen from along the normal they are
// lit with (the one the level's spheres leave), light 0 on.
struct LitVolcano {
    LitVolcano()
    {
        volcano.position = Vector3(0, 0, 0);
        StartPerspectiveView(0.0f, 1000, Vector3(0, 10, 0) + normal * 40.0f, Vector3(0, 10, 0));
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
    }
    struct Seeded {
        Seeded()
        {
            testing_gl::EnsureContext();
            platform::srand(1);
        }
    } seeded;  // before the volcano, which draws its drops as it is made
    CVolcano volcano;
    const Vector3 normal{0.0f, 0.382683486f, -0.92387953f};
};

TEST(Volcano, LavaIsLitRedWithAGlossyHighlight)
{
    LitVolcano lit;
    CVolcano& volcano = lit.volcano;
    // The drops are lit with the spheres' normal whatever normal was current.
    glNormal3f(0.0f, 0.0f, 1.0f);
    // Lights in the eye's coordinates, where the drops' normal is (0, 0, 1):
    // one from above and behind the eye, off its mirror direction.
    const auto placeLight = [](const GLfloat* position) {
        glPushMatrix();
        glLoadIdentity();
        glLightfv(GL_LIGHT0, GL_POSITION, position);
        glPopMatrix();
    };
    const GLfloat fromAbove[4] = {0, 1, 1, 0};
    placeLight(fromAbove);
    glDisable(GL_CULL_FACE);
    // Let the fountain rise for a while.
    for (int frame = 0; frame < 30; ++frame) {
        glPushMatrix();
        volcano.Draw(nullptr);
        glPopMatrix();
    }
    const std::vector<uint8_t> pixels = testing_gl::ReadPixels(0, 0, 800, 600);
    int red = 0, white = 0;
    for (size_t i = 0; i < pixels.size(); i += 4) {
        red += pixels[i] > 40 && pixels[i] > 2 * pixels[i + 2];
        white += pixels[i + 2] > 120;
    }
    EXPECT_GT(red, 200) << "lava lit from the side";
    EXPECT_EQ(0, white) << "no highlight off the mirror direction";

    // With the light behind the eye every drop faces it and mirrors it.
    const GLfloat behindEye[4] = {0, 0, 1, 0};
    placeLight(behindEye);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    volcano.Draw(nullptr);
    const std::vector<uint8_t> glossy = testing_gl::ReadPixels(0, 0, 800, 600);
    int highlights = 0;
    for (size_t i = 0; i < glossy.size(); i += 4) highlights += glossy[i + 2] > 120;
    EXPECT_GT(highlights, 200) << "the specular highlight";
    GLfloat shininess = 0;
    glGetMaterialfv(GL_FRONT, GL_SHININESS, &shininess);
    EXPECT_EQ(128.0f, shininess) << "stays set after the draw";
    EXPECT_FALSE(glIsEnabled(GL_COLOR_MATERIAL));
    glEnable(GL_CULL_FACE);
}

TEST(Volcano, OpaqueDropsHideWhatLiesBehindAndLeaveTheBlendingAndTheNormalAsFound)
{
    LitVolcano lit;
    CVolcano& volcano = lit.volcano;
    const Vector3& normal = lit.normal;
    glDisable(GL_CULL_FACE);
    for (int frame = 0; frame < 30; ++frame) {
        glPushMatrix();
        volcano.Draw(nullptr);
        glPopMatrix();
    }
    const std::vector<VolcanoParticle> risen(std::begin(CVolcano::particles), std::end(CVolcano::particles));

    // The same drops over black, found unblended, then over grey with the
    // blending the level's objects may leave before them.
    struct Case {
        const char* name;
        bool blend;
        GLenum source, destination;
        float background;
    };
    const Case cases[] = {
        {"unblended, over black", false, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, 0.0f},
        {"unblended as the firs leave it, over grey", false, GL_DST_ALPHA, GL_ONE_MINUS_SRC_ALPHA, 0.5f},
        {"blending additively, over grey", true, GL_SRC_ALPHA, GL_ONE, 0.5f},
    };
    std::vector<uint8_t> overBlack;
    for (const Case& c : cases) {
        std::copy(risen.begin(), risen.end(), CVolcano::particles);
        glClearColor(c.background, c.background, c.background, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        c.blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
        glBlendFunc(c.source, c.destination);
        glNormal3f(0.0f, 0.0f, 1.0f);
        glPushMatrix();
        volcano.Draw(nullptr);
        glPopMatrix();
        const std::vector<uint8_t> pixels = testing_gl::ReadPixels(0, 0, 800, 600);
        if (overBlack.empty()) overBlack = pixels;
        int drops = 0, shown = 0;
        for (size_t i = 0; i < pixels.size(); i += 4) {
            if (overBlack[i] == 0 && overBlack[i + 1] == 0 && overBlack[i + 2] == 0) continue;
            ++drops;
            shown += pixels[i] == overBlack[i] && pixels[i + 1] == overBlack[i + 1] && pixels[i + 2] == overBlack[i + 2];
        }
        EXPECT_GT(drops, 200) << c.name;
        EXPECT_EQ(drops, shown) << c.name << ": the drops show as over black";
        GLint source = 0, destination = 0;
        glGetIntegerv(GL_BLEND_SRC, &source);
        glGetIntegerv(GL_BLEND_DST, &destination);
        EXPECT_EQ(c.blend, bool(glIsEnabled(GL_BLEND))) << c.name;
        EXPECT_EQ(GLint(c.source), source) << c.name;
        EXPECT_EQ(GLint(c.destination), destination) << c.name;
    }

    // What is lit after the drops finds their normal, drops drawn or none.
    for (bool none : {false, true}) {
        std::copy(risen.begin(), risen.end(), CVolcano::particles);
        if (none) {
            for (VolcanoParticle& p : CVolcano::particles) p.active = false;
        }
        glNormal3f(0.0f, 0.0f, 1.0f);
        volcano.Draw(nullptr);
        GLfloat current[3] = {};
        glGetFloatv(GL_CURRENT_NORMAL, current);
        EXPECT_FLOAT_EQ(normal.y, current[1]) << (none ? "no drop drawn" : "drops drawn");
        EXPECT_FLOAT_EQ(normal.z, current[2]) << (none ? "no drop drawn" : "drops drawn");
    }
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glDisable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_CULL_FACE);
}

}  // namespace
