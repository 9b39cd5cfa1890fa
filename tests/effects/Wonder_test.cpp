#include <GL/gl.h>
#include <GL/glext.h>
#include <gtest/gtest.h>

#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "EffectFolder.h"
#include "GlowChecks.h"
#include "core/CCamera.h"
#include "audio/CSoundAudio.h"
#include "effects/CWonder.h"
#include "entities/CPlayer.h"
#include "platform/Random.h"
#include "platform/ShaderRuntime.h"
#include "platform/SoundDevice.h"
#include "core/CObject.h"
#include "testsupport/QuietMessageBoxes.h"
#include "testsupport/SceneView.h"
#include "testsupport/GLTestContext.h"
#include "testsupport/StoreContents.h"

namespace shader = platform::shader;

namespace {

// Animates the fountain until its clock reads the given ms: it runs on the
// frame times the level hands it, whatever the time of day.
void RunTo(CWonder& fountain, int32_t ms) { fountain.Animate(float(ms * 0.001 - fountain.seconds)); }

// A sound output that plays nothing and counts the stops of each channel.
class CountedStops : public platform::SoundDevice {
public:
    // Installs itself as the global sound device and keeps the former one for the destructor to
    // put back, so nested instances must end in reverse order of their creation.
    CountedStops() { previous_ = platform::SetSoundDevice(this); }
    ~CountedStops() override { platform::SetSoundDevice(previous_); }
    bool Open(int, int) override { return true; }
    void Close() override {}
    int LoadSample(const std::string&) override { return 1; }
    void FreeSample(int) override {}
    // The fixed channel 7 is the number that a later stop of the sound has to hand back.
    int PlaySample(int, int, bool) override { return 7; }
    void StopChannel(int channel, int) override { stops.push_back(channel); }
    int LoadSong(const std::string&) override { return 0; }
    void SetSongLooping(int, bool) override {}
    void SetSongVolume(int, int) override {}
    void PlaySong(int) override {}

    std::vector<int> stops;

private:
    platform::SoundDevice* previous_ = nullptr;
};

// The fountain below a parent whose first child is the player, as in the level.
class Wonder : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing_gl::EnsureContext();
        player = new CPlayer;
        player->SetSounds(&sound, nullptr, nullptr);
        player->AttachTo(&root);
        wonder = new CWonder;
        wonder->AttachTo(&root);
        wonder->Prepare();
        camera.position = Vector3(100, 150, 100);
        camera.yaw = 30.0f;
    }

    // A draw once the fountain's clock has run to the given ms.
    void DrawAt(int32_t ms)
    {
        RunTo(*wonder, ms);
        StartPerspectiveView(0.0f, 2000, camera.position,
                             camera.position + Vector3(-std::sin(0.017453292f * camera.yaw), 0,
                                                       std::cos(0.017453292f * camera.yaw)));
        glPushMatrix();
        wonder->Draw(&camera);
        glPopMatrix();
    }

    // A seed whose next draw picks no particle to restart, so that a
    // fountain's emission leaves every particle alone.
    static uint32_t SeedWithoutRestarts()
    {
        // A remainder of 0 stands for no restarts. Testing a seed uses up its draw, so callers
        // must seed again with the result before they draw.
        for (uint32_t seed = 1;; ++seed) {
            platform::srand(seed);
            if (platform::rand() % CWonder::kParticleCount == 0) return seed;
        }
    }

    EffectFolder folder;
    CountedStops device;
    CSoundAudio sound{"media/wonder.wav", false, 128};
    CObject root;
    CPlayer* player = nullptr;
    CWonder* wonder = nullptr;
    CCamera camera;
    CGirl girls[3];  // caught, they start the wonder
};

TEST_F(Wonder, ParticleVelocityFromFourDraws)
{
    for (uint32_t seed : {1u, 2u, 99u}) {
        platform::srand(seed);
        // The draws must be taken in the order InitParticle takes them: sign, x, y, z. An odd
        // first draw makes x negative, so an x draw of 1000 after an odd sign draw gives 1000 * -1
        // * 0.07 = -70.
        const int signDraw = platform::rand();
        const int x = platform::rand() % 1500, y = platform::rand() % 1500, z = platform::rand() % 1500;
        const float sign = signDraw % 2 == 1 ? -1.0f : 1.0f;
        platform::srand(seed);
        // A time other than 0 shows that the birth time is copied from currentTime and not merely
        // left at its start value.
        wonder->currentTime = 4.5f;
        wonder->InitParticle(17);
        const WonderParticle& p = CWonder::particles[17];
        EXPECT_FLOAT_EQ(float(x) * sign * 0.07f, p.velocity.x) << "seed " << seed;
        EXPECT_FLOAT_EQ(float(y) * 0.07f, p.velocity.y) << "seed " << seed;
        EXPECT_FLOAT_EQ(float(z) * -0.07f, p.velocity.z) << "seed " << seed;
        EXPECT_EQ(4.5f, p.birthTime);
        EXPECT_EQ(Vector3(), p.position);
    }
    // All particles start at time 0 with velocities in range.
    CWonder fresh;
    // Constructing another CWonder resets the shared array, including particle 17, whose birth was
    // 4.5 a moment ago.
    for (const WonderParticle& p : CWonder::particles) {
        EXPECT_EQ(0.0f, p.birthTime);
        // The largest draw is 1499, and 1499 * 0.07 = 104.93; the small addition allows for float
        // rounding.
        EXPECT_LE(std::fabs(p.velocity.x), 104.93f + 1e-3f);
        EXPECT_GE(p.velocity.y, 0.0f);
        EXPECT_LE(p.velocity.z, 0.0f);
    }
}

TEST_F(Wonder, StopsTheWonderSoundOnEveryFrameWhileOffAndDrawsNothing)
{
    player->Store().EndWonder();
    sound.Play();  // channel 7
    std::vector<float> births;
    for (const WonderParticle& p : CWonder::particles) births.push_back(p.birthTime);
    for (int frame = 0; frame < 3; ++frame) {
        DrawAt(3000 + frame * 33);
        EXPECT_EQ(size_t(frame + 1), device.stops.size());
    }
    EXPECT_EQ((std::vector<int>{7, 7, 7}), device.stops);
    const std::vector<uint8_t> pixels = testing_gl::ReadPixels(0, 0, 800, 600);
    for (size_t i = 0; i < pixels.size(); i += 4) ASSERT_EQ(0, pixels[i] + pixels[i + 1]) << "pixel " << i / 4;
    // No particle restarts while off, although they have all run out.
    for (size_t i = 0; i < births.size(); ++i) ASSERT_EQ(births[i], CWonder::particles[i].birthTime) << i;
}

TEST_F(Wonder, SpritesSprayInFrontOfTheEyeWhileOn)
{
    CatchThreeGirls(player->Store(), girls);
    // Fresh particles all over the 2 seconds, so that some stay near their start.
    for (int frame = 0; frame < 20; ++frame) DrawAt(5000 + frame * 33);
    EXPECT_TRUE(device.stops.empty());
    const std::vector<uint8_t> pixels = testing_gl::ReadPixels(0, 0, 800, 600);
    int lit = 0, litUpperHalf = 0;
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            const uint8_t* p = &pixels[(size_t(y) * 800 + x) * 4];
            if (p[0] > 60) {
                ++lit;
                litUpperHalf += y >= 300;
            }
        }
    }
    EXPECT_GT(lit, 500) << "the sprites show";
    // Thrown upwards from 4 units above eye height, 20 units ahead.
    EXPECT_GT(litUpperHalf, lit / 2);
    EXPECT_NEAR(5.627f, wonder->currentTime, 1e-3f);
    // The state the drawing leaves.
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_POINT_SPRITE_ARB));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));

    // What is drawn after the sprites behind them (the lava) shows whole.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_DEPTH_TEST);
    glClear(GL_DEPTH_BUFFER_BIT);
    DrawAt(5700);
    // 500 units ahead, across the whole view.
    glPushMatrix();
    glTranslatef(camera.position.x, camera.position.y, camera.position.z);
    glRotatef(-camera.yaw, 0, 1, 0);
    EXPECT_EQ(0, HolesInASquareBehind(500.0f));
    glPopMatrix();
    GLboolean depthWrites = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_TRUE(depthWrites);

    // Behind the eye there is nothing.
    camera.yaw += 180.0f;
    StartPerspectiveView(0.0f, 2000, camera.position, camera.position + Vector3(0, 0, -1));
    glPushMatrix();
    camera.yaw -= 180.0f;
    wonder->Draw(&camera);
    glPopMatrix();
    const std::vector<uint8_t> behind = testing_gl::ReadPixels(0, 0, 800, 600);
    int litBehind = 0;
    for (size_t i = 0; i < behind.size(); i += 4) litBehind += behind[i] > 60;
    EXPECT_LT(litBehind, lit / 10);
}

// Particles born this instant stand at their fountain's foot: three feet,
// 15 apart across the eye's way, 4 above the eye and 20 ahead of it.
TEST_F(Wonder, TheThreeFountainsStandAcrossTheWayAheadOfTheEye)
{
    CatchThreeGirls(player->Store(), girls);
    for (const float yaw : {30.0f, -60.0f, 180.0f}) {
        camera.yaw = yaw;
        for (WonderParticle& p : CWonder::particles) p.birthTime = 20.0f;
        RunTo(*wonder, 20000);
        const float a = yaw * 0.017453292f;
        const Vector3 ahead(-std::sin(a), 0, std::cos(a));
        const Vector3 across(std::cos(a), 0, std::sin(a));  // the fountains' +x
        glViewport(0, 0, 800, 600);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(100.0, 800.0 / 600.0, 1.0, 2000.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        const Vector3 eye = camera.position;
        gluLookAt(eye.x, eye.y, eye.z, eye.x + ahead.x, eye.y, eye.z + ahead.z, 0, 1, 0);
        GLdouble modelview[16], projection[16];
        GLint viewport[4];
        glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
        glPushMatrix();
        wonder->Draw(&camera);
        glPopMatrix();
        const std::vector<uint8_t> pixels = testing_gl::ReadPixels(0, 0, 800, 600);
        const auto redAt = [&](float side) {
            const Vector3 p = eye + ahead * 20.0f + across * side + Vector3(0, 4, 0);
            GLdouble wx, wy, wz;
            gluProject(p.x, p.y, p.z, modelview, projection, viewport, &wx, &wy, &wz);
            return int(pixels[(size_t(wy) * 800 + size_t(wx)) * 4]);
        };
        for (const float side : {-15.0f, 0.0f, 15.0f}) EXPECT_GT(redAt(side), 60) << "yaw " << yaw << " at " << side;
        for (const float side : {-7.5f, 7.5f}) EXPECT_LT(redAt(side), 20) << "yaw " << yaw << " between, at " << side;
    }
}

TEST_F(Wonder, ParticlesLiveTwoSecondsAtMost)
{
    CatchThreeGirls(player->Store(), girls);
    const uint32_t seed = SeedWithoutRestarts();
    platform::srand(seed);
    DrawAt(10000);  // everything born at 0 restarts at 10.0 in the first fountain
    for (const WonderParticle& p : CWonder::particles) ASSERT_FLOAT_EQ(10.0f, p.birthTime);

    // Draw each fountain alone with no random restarts.
    const auto fountainAt = [&](int32_t ms) {
        RunTo(*wonder, ms);
        platform::srand(seed);
        wonder->DrawFountain();
    };
    fountainAt(11999);
    EXPECT_FLOAT_EQ(10.0f, CWonder::particles[5].birthTime) << "still drawn before 12.0";
    fountainAt(12000);
    EXPECT_FLOAT_EQ(12.0f, CWonder::particles[5].birthTime) << "restarted at 12.0";
}

TEST_F(Wonder, PointSizeIsTheDriversCappedAtThirty)
{
    struct Case {
        float driver, size;
    };
    for (const Case& c : {Case{64, 30}, Case{16, 16}, Case{30, 30}, Case{0, 0}}) {
        EXPECT_EQ(c.size, CWonder::PointSize(c.driver)) << "driver " << c.driver;
    }
    CatchThreeGirls(player->Store(), girls);
    DrawAt(3000);
    GLfloat driver = 0, size = 0;
    glGetFloatv(GL_POINT_SIZE_MAX_ARB, &driver);
    glGetFloatv(GL_POINT_SIZE, &size);
    EXPECT_EQ(std::min(driver, 30.0f), size);
}

TEST_F(Wonder, WithoutPointParameterEntryPointsItStillDraws)
{
    ASSERT_NE(nullptr, CWonder::glPointParameterfARB) << "our driver has them";
    const auto keepF = CWonder::glPointParameterfARB;
    const auto keepFv = CWonder::glPointParameterfvARB;
    CWonder::glPointParameterfARB = nullptr;
    CWonder::glPointParameterfvARB = nullptr;
    CatchThreeGirls(player->Store(), girls);
    for (int frame = 0; frame < 5; ++frame) DrawAt(8000 + frame * 33);
    CWonder::glPointParameterfARB = keepF;
    CWonder::glPointParameterfvARB = keepFv;
    const std::vector<uint8_t> pixels = testing_gl::ReadPixels(0, 0, 800, 600);
    int lit = 0;
    for (size_t i = 0; i < pixels.size(); i += 4) lit += pixels[i] > 60;
    EXPECT_GT(lit, 100);
}

TEST(WonderWithoutItsVertexProgram, DrawsNothingButStillStopsTheSound)
{
    testing_gl::EnsureContext();
    EffectFolder folder;
    folder.Write("CG/vp_wonder.cg", "#version 120\nvoid main() { gl_Position = missing; }\n");
    CountedStops device;
    CSoundAudio sound("media/wonder.wav", false, 128);
    CObject root;
    CGirl girls[3];
    CPlayer* player = new CPlayer;
    player->SetSounds(&sound, nullptr, nullptr);
    player->AttachTo(&root);
    CWonder* wonder = new CWonder;
    wonder->AttachTo(&root);
    wonder->Prepare();
    ASSERT_EQ(nullptr, wonder->vpWonder);

    CCamera camera;
    StartPerspectiveView(0.0f, 2000, camera.position, camera.position + Vector3(0, 0, 1));
    CatchThreeGirls(player->Store(), girls);
    RunTo(*wonder, 3000);
    wonder->Draw(&camera);
    const std::vector<uint8_t> pixels = testing_gl::ReadPixels(0, 0, 800, 600);
    for (size_t i = 0; i < pixels.size(); i += 4) ASSERT_EQ(0, pixels[i] + pixels[i + 1]) << "pixel " << i / 4;
    player->Store().EndWonder();
    wonder->Draw(&camera);
    EXPECT_EQ(1u, device.stops.size());
}

// One fountain of a grey sprite holding a single particle, thrown with the
// velocity `age` seconds before the draw at 20 s, under the current view;
// every other particle has run out and is only restarted, not drawn.
class OneParticle : public ::testing::Test {
protected:
    OneParticle()
    {
        testing_gl::EnsureContext();
        folder.Paint("data/wonder/smile0.jpg", "rgb(128,128,128)");
        fountain = std::make_unique<CWonder>();
    }
    void Draw(const Vector3& velocity, float age)
    {
        for (WonderParticle& p : CWonder::particles) p.birthTime = -100.0f;
        CWonder::particles[0] = WonderParticle{20.0f - age, Vector3(), velocity};
        RunTo(*fountain, 20000);
        for (uint32_t seed = 1;; ++seed) {
            platform::srand(seed);
            if (platform::rand() % CWonder::kParticleCount == 0) {
                platform::srand(seed);  // no random restart
                break;
            }
        }
        glColor4f(1.0f, 0.3f, 0.0f, 1.0f);
        shader::EnableProfile(fountain->vertexProfile);
        shader::EnableProfile(fountain->fragmentProfile);
        fountain->DrawFountain();
        shader::DisableProfile(fountain->vertexProfile);
        shader::DisableProfile(fountain->fragmentProfile);
    }

    EffectFolder folder;
    // A pointer, because construction must wait for the GL context and the picture, and because a
    // test can replace the fountain after painting another one.
    std::unique_ptr<CWonder> fountain;
};

// The sprite is 30 pixels across near the eye and shrinks with the distance d
// as 1 / sqrt(1 + 0.01 d^2).
TEST_F(OneParticle, SpriteShrinksWithTheDistanceByThePointAttenuation)
{
    for (const float distance : {5.0f, 10.0f, 20.0f, 40.0f}) {
        StartPerspectiveView(0.0f, 2000, Vector3(0, 0, distance), Vector3(0, 0, 0));
        Draw(Vector3(), 0.0f);
        // The particle sits at the origin, which the view centres, so row 300 cuts the sprite
        // through its middle.
        const std::vector<uint8_t> row = testing_gl::ReadPixels(0, 300, 800, 1);
        int across = 0;
        for (size_t i = 0; i < row.size(); i += 4) across += row[i] > 10;
        // The widths come out at about 26.8, 21.2, 13.4 and 7.3 pixels for distances 5, 10, 20 and
        // 40.
        const float expected = std::min(30.0f, 30.0f / std::sqrt(1.0f + 0.01f * distance * distance));
        EXPECT_NEAR(expected, float(across), 1.5f) << "distance " << distance;
    }
}

// The particle stands where its throw has taken it: the velocity times the
// age, less the fall of 0.8 per second squared.
TEST_F(OneParticle, ParticleFliesAlongItsVelocityAndFalls)
{
    const struct {
        Vector3 velocity;
        float age;
    } cases[] = {{Vector3(20, 10, -30), 1.0f}, {Vector3(-10, 25, -5), 1.5f}, {Vector3(0, 0, 0), 1.9f}};
    for (const auto& c : cases) {
        StartPerspectiveView(0.0f, 2000, Vector3(0, 10, 80), Vector3(0, 10, 0));
        GLdouble modelview[16], projection[16];
        GLint viewport[4];
        glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
        Draw(c.velocity, c.age);
        const std::vector<uint8_t> pixels = testing_gl::ReadPixels(0, 0, 800, 600);
        double sumX = 0, sumY = 0;
        int lit = 0;
        for (int y = 0; y < 600; ++y) {
            for (int x = 0; x < 800; ++x) {
                // The mean of the lit pixels' centres gives the sprite's middle; the 0.5 moves
                // from a pixel's corner to its centre, matching gluProject's coordinates.
                if (pixels[(size_t(y) * 800 + x) * 4] > 10) sumX += x + 0.5, sumY += y + 0.5, ++lit;
            }
        }
        ASSERT_GT(lit, 0) << "the sprite shows";
        // 0.4 is half of the 0.8 fall. The second case, thrown at (-10, 25, -5) for 1.5 s, ends at
        // (-15, 37.5 - 0.9, -7.5).
        const Vector3 at = c.velocity * c.age + Vector3(0, -0.4f * c.age * c.age, 0);
        GLdouble wx, wy, wz;
        gluProject(at.x, at.y, at.z, modelview, projection, viewport, &wx, &wy, &wz);
        EXPECT_NEAR(wx, sumX / lit, 1.5) << "age " << c.age;
        EXPECT_NEAR(wy, sumY / lit, 1.5) << "age " << c.age;
    }
}

// The sprites add their light to what lies behind them: over a grey the
// pixels are the ones over black plus the grey.
TEST_F(OneParticle, SpritesAddTheirLightToTheBackground)
{
    const auto photograph = [&](float grey) {
        StartPerspectiveView(grey, 2000, Vector3(0, 0, 5), Vector3(0, 0, 0));
        Draw(Vector3(), 0.0f);
        // A 40 pixel square around the window's centre holds the whole sprite, about 27 pixels
        // wide at distance 5.
        return testing_gl::ReadPixels(380, 280, 40, 40);
    };
    const std::vector<uint8_t> overBlack = photograph(0.0f);
    const std::vector<uint8_t> overGrey = photograph(0.4f);
    // 0.4 * 255 + 0.5 = 102.5, cut to 102. The sprite adds about 64 at most, so the sum stays
    // below 255 and clamping cannot hide an error.
    const int grey = int(0.4f * 255 + 0.5f);
    int sprite = 0;
    for (size_t i = 0; i < overBlack.size(); i += 4) {
        // Skips pixels outside the sprite, where the sum would hold without proving anything.
        if (overBlack[i] < 20) continue;
        ++sprite;
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(overBlack[i + c] + grey, overGrey[i + c], 2) << "pixel " << i / 4 << " channel " << c;
        }
    }
    EXPECT_GT(sprite, 100) << "the sprite covers the middle";
}

// A sprite's brightness is also its opacity, so dark pictures add little:
// a half-grey sprite adds a quarter of the light of a white one.
TEST_F(OneParticle, AHalfGreySpriteAddsAQuarterOfAWhiteOnesLight)
{
    const auto middle = [&] {
        StartPerspectiveView(0.0f, 2000, Vector3(0, 0, 5), Vector3(0, 0, 0));
        Draw(Vector3(), 0.0f);
        return testing_gl::ReadPixels(400, 300, 1, 1)[0];
    };
    const int grey = middle();
    folder.Paint("data/wonder/smile0.jpg", "white");
    // The running fountain keeps the picture it loaded, so a new one is needed to take up the
    // white one.
    fountain = std::make_unique<CWonder>();
    const int white = middle();
    EXPECT_GT(white, 240);
    // The grey counts twice, as colour and as opacity: 128 / 255 is about 0.502, squared 0.252,
    // which is about 64 of 255.
    EXPECT_NEAR(white / 4.0, grey, 4.0);
}

TEST_F(Wonder, FindsThePlayerAsItsParentsFirstChild)
{
    EXPECT_EQ(player, wonder->trigger);
    // Detached, it finds no player and draws nothing.
    CWonder alone;
    alone.Prepare();
    EXPECT_EQ(nullptr, alone.trigger);
    // With a null trigger there is neither a flag to ask nor a sound to stop, so the device hears
    // nothing.
    alone.Draw(&camera);
    EXPECT_TRUE(device.stops.empty());
}

}  // namespace
