// The engine standing still (paused, behind the start card), the keys of the
// pause panel, the new game and the view's place in a resized window, all on
// the real level in the game's own window.
#include <gtest/gtest.h>

#include <GL/glut.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/CGlompEngine.h"
#include "app/HeldKeys.h"
#include "core/CCamera.h"
#include "entities/CGirl.h"
#include "entities/CGlomper.h"
#include "entities/CPlayer.h"
#include "entities/CStore.h"
#include "entities/GameState.h"
#include "platform/SoundDevice.h"
#include "scenery/CTerrain.h"
#include "world/CWorld.h"

namespace {

constexpr float kFrame = 1.0f / 30.0f;

// Plays nothing; records what the engine asks of the output as a whole.
class OutputRecorder : public platform::SoundDevice {
public:
    bool Open(int, int) override { return true; }
    void Close() override {}
    int LoadSample(const std::string& file) override
    {
        samples.push_back(file);
        return int(samples.size());
    }
    void FreeSample(int) override {}
    int PlaySample(int sample, int, bool) override
    {
        played.push_back(samples.at(size_t(sample) - 1));
        return 0;
    }
    void StopChannel(int, int) override {}
    int LoadSong(const std::string&) override { return 1; }
    void SetSongLooping(int, bool) override {}
    void SetSongVolume(int, int) override {}
    void PlaySong(int) override {}
    void SetPaused(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
    void SetVolumeShares(int sample, int song) override
    {
        calls.push_back("shares " + std::to_string(sample) + " " + std::to_string(song));
    }
    std::vector<std::string> calls;
    std::vector<std::string> samples;  // by id, from 1
    std::vector<std::string> played;   // the samples' files, in order
};

// Where every object of the main tree stands.
std::vector<Vector3> Layout(CWorld& world)
{
    std::vector<Vector3> places;
    CObject* node = world.terrain->FirstChild();
    while (node) {
        places.push_back(node->position);
        if (node->IsLastSibling()) break;
        node = node->Next();
    }
    return places;
}

// Distinct colours in the bottom hundred rows, below any panel: the level
// shows many, a blank picture one or two.
size_t ColoursAtTheBottom(const std::vector<unsigned char>& rgb)
{
    std::set<int> colours;
    for (size_t i = 0; i < 800 * 100 * 3; i += 3) colours.insert(rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2]);
    return colours.size();
}

// The picture the last frame drew. Mesa's software renderer copies the back
// buffer to the window at the swap and keeps it, so it is still there.
std::vector<unsigned char> ShownPicture()
{
    glFinish();
    std::vector<unsigned char> pixels(800 * 600 * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 800, 600, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

class EnginePause : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        previousDevice = platform::SetSoundDevice(&output);
        int argc = 1;
        char name[] = "glomper-pause-test";
        char* argv[] = {name, nullptr};
        glutInit(&argc, argv);
        engine = new CGlompEngine("The Glomper", 800, 600);
        startLayout = Layout(*engine->GetWorld());
    }
    static void TearDownTestSuite()
    {
        delete engine;
        engine = nullptr;
        platform::SetSoundDevice(previousDevice);
    }
    void SetUp() override
    {
        engine->SetPaused(false);
        GetHeldKeys() = HeldKeys{};
        // On the home plateau, clear of the men and the slopes that would hold it.
        engine->GetCamera()->position = {200.0f, 150.0f, 190.0f};
        engine->GetCamera()->yaw = 0.0f;
        engine->UseSettings(Settings{}, "");
        output.calls.clear();
    }
    void TearDown() override { GetHeldKeys() = HeldKeys{}; }

    static CGlomper& Glomper() { return *engine->GetWorld()->glomper; }

    static CGlompEngine* engine;
    static OutputRecorder output;
    static platform::SoundDevice* previousDevice;
    static std::vector<Vector3> startLayout;
};

CGlompEngine* EnginePause::engine = nullptr;
OutputRecorder EnginePause::output;
platform::SoundDevice* EnginePause::previousDevice = nullptr;
std::vector<Vector3> EnginePause::startLayout;

TEST_F(EnginePause, WhileStillNothingOfTheLevelMovesAndThePictureStays)
{
    // Paused, and behind the start card, which any key takes away.
    const struct {
        const char* name;
        void (*stop)();
        void (*go)();
    } ways[] = {
        {"pause", [] { engine->KeyPressed('p'); }, [] { engine->KeyPressed('p'); }},
        {"escape", [] { engine->KeyPressed(27); }, [] { engine->KeyPressed(27); }},
        {"start card", [] { engine->ShowStartCard(); }, [] { engine->SpecialKeyPressed(GLUT_KEY_UP); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        engine->GameCycle(kFrame);
        way.stop();
        // The frame under way ends as ever and leaves its picture.
        engine->GameCycle(kFrame);
        GetHeldKeys().up = true;
        const float height = Glomper().heightOffset;
        const Vector3 eye = engine->GetCamera()->position;
        const std::vector<Vector3> layout = Layout(*engine->GetWorld());
        const std::vector<unsigned char> first = ShownPicture();
        for (int frame = 0; frame < 5; ++frame) engine->GameCycle(kFrame);
        EXPECT_EQ(height, Glomper().heightOffset);
        EXPECT_EQ(eye.z, engine->GetCamera()->position.z);
        const std::vector<Vector3> still = Layout(*engine->GetWorld());
        ASSERT_EQ(layout.size(), still.size());
        for (size_t i = 0; i < layout.size(); ++i) {
            ASSERT_EQ(layout[i].x, still[i].x) << "object " << i;
            ASSERT_EQ(layout[i].z, still[i].z) << "object " << i;
        }
        EXPECT_TRUE(first == ShownPicture());
        EXPECT_GT(ColoursAtTheBottom(first), 100u);  // the level's last picture, not a blank one

        way.go();
        engine->GameCycle(kFrame);
        EXPECT_NE(height, Glomper().heightOffset);
        EXPECT_GT(engine->GetCamera()->position.z, eye.z);  // the held key walks again
        GetHeldKeys().up = false;
    }
}

TEST_F(EnginePause, ThePauseHoldsTheSoundsAndLetsThemGoOn)
{
    engine->KeyPressed('P');
    engine->KeyPressed('P');
    engine->SetPaused(true);
    engine->SetPaused(true);  // already paused: nothing more
    engine->SetPaused(false);
    EXPECT_EQ((std::vector<std::string>{"pause", "resume", "pause", "resume"}), output.calls);
}

TEST_F(EnginePause, PanelKeysChangeTheSettingsOnlyWhilePaused)
{
    const struct {
        unsigned char key;
        Settings expected;
        std::string call;
    } cases[] = {
        {'g', [] { Settings s; s.relaxedPace = true; return s; }(), "shares 100 100"},
        {'G', [] { Settings s; s.relaxedPace = true; return s; }(), "shares 100 100"},
        {'s', [] { Settings s; s.soundVolume = 75; return s; }(), "shares 75 100"},
        {'m', [] { Settings s; s.musicVolume = 75; return s; }(), "shares 100 75"},
        {'x', Settings{}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        engine->UseSettings(Settings{}, "");
        // Playing, the key does nothing of the panel's.
        output.calls.clear();
        engine->KeyPressed(c.key);
        EXPECT_TRUE(engine->GetSettings() == Settings{});
        engine->SetPaused(true);
        output.calls.clear();
        engine->KeyPressed(c.key);
        EXPECT_TRUE(engine->GetSettings() == c.expected);
        EXPECT_EQ(c.expected.relaxedPace, Glomper().relaxed);
        EXPECT_EQ(c.call.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.call}, output.calls);
        EXPECT_TRUE(engine->IsPaused());
        engine->SetPaused(false);
    }
}

TEST_F(EnginePause, GOnTheStartCardChangesThePaceAndTheCardStays)
{
    engine->ShowStartCard();
    for (const bool relaxed : {true, false}) {
        engine->KeyPressed(relaxed ? 'g' : 'G');
        EXPECT_TRUE(engine->ShowsStartCard());
        EXPECT_EQ(relaxed, engine->GetSettings().relaxedPace);
        EXPECT_EQ(relaxed, Glomper().relaxed);
    }
    engine->KeyPressed('x');
    EXPECT_FALSE(engine->ShowsStartCard());
}

TEST_F(EnginePause, WASDWalkWhilePlayingAndSIsTheSoundInThePanel)
{
    const struct {
        unsigned char key;
        bool HeldKeys::*flag;
    } cases[] = {{'w', &HeldKeys::up}, {'a', &HeldKeys::left}, {'s', &HeldKeys::down}, {'D', &HeldKeys::right}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        engine->KeyPressed(c.key);
        EXPECT_TRUE(GetHeldKeys().*c.flag);
        engine->KeyReleased(c.key);
        EXPECT_FALSE(GetHeldKeys().*c.flag);
        // In the panel the letters walk nobody; S and only S turns the sound down.
        engine->SetPaused(true);
        engine->KeyPressed(c.key);
        EXPECT_FALSE(GetHeldKeys().up || GetHeldKeys().down || GetHeldKeys().left || GetHeldKeys().right);
        EXPECT_EQ(c.key == 's' ? 75 : 100, engine->GetSettings().soundVolume);
        engine->SetPaused(false);
        engine->UseSettings(Settings{}, "");
    }
    // Held into the panel, a letter let go there stops the walk.
    engine->KeyPressed('w');
    engine->SetPaused(true);
    engine->KeyReleased('w');
    engine->SetPaused(false);
    EXPECT_FALSE(GetHeldKeys().up);
    // A walk letter takes the card away and walks at once.
    engine->ShowStartCard();
    engine->KeyPressed('w');
    EXPECT_FALSE(engine->ShowsStartCard());
    EXPECT_TRUE(GetHeldKeys().up);
}

TEST_F(EnginePause, TheStartCardStaysWhenTheWindowHidesUntilAKey)
{
    engine->ShowStartCard();
    engine->SetPaused(true);
    EXPECT_TRUE(engine->ShowsStartCard());
    EXPECT_FALSE(engine->IsPaused());
    EXPECT_TRUE(output.calls.empty());
    engine->KeyPressed('x');
    EXPECT_FALSE(engine->ShowsStartCard());
    EXPECT_FALSE(engine->IsPaused());
}

TEST_F(EnginePause, SpaceJumpsOnlyWhilePlaying)
{
    engine->SetPaused(true);
    engine->KeyPressed(' ');
    EXPECT_FALSE(GetHeldKeys().jumpRequested);
    engine->SetPaused(false);
    engine->KeyPressed(' ');
    EXPECT_TRUE(GetHeldKeys().jumpRequested);
}

TEST_F(EnginePause, QuitsFromThePanelAndFromTheEndPictureOnly)
{
    engine->KeyPressed('q');
    EXPECT_FALSE(engine->QuitRequested());
    engine->SetPaused(true);
    engine->KeyPressed('q');
    EXPECT_TRUE(engine->QuitRequested());
}

// Pixels of the upper middle of the view, where a loss line shows, that are
// a loss box's dark red.
int LossBoxPixels(const std::vector<unsigned char>& picture)
{
    int red = 0;
    for (int row = 442; row < 478; ++row) {
        for (int column = 300; column < 500; ++column) {
            const unsigned char* p = &picture[(size_t(row) * 800 + column) * 3];
            red += p[0] > p[1] + 40 && p[0] > p[2] + 40;
        }
    }
    return red;
}

TEST_F(EnginePause, ATheftAndAMealShowTheirLinesInTheViewFromTheFrameTheyHappen)
{
    CStore& store = engine->GetWorld()->player->Store();
    CGirl carried;
    carried.id = 99;
    store.CatchGirl(carried);
    engine->GameCycle(kFrame);
    EXPECT_FALSE(engine->GetLossNotice().Shown());
    EXPECT_LT(LossBoxPixels(ShownPicture()), 100);

    store.StealGirl();
    engine->GameCycle(kFrame);
    EXPECT_EQ("A hobgoblin took a girl", engine->GetLossNotice().Line());
    EXPECT_GT(LossBoxPixels(ShownPicture()), 2000);

    // Two of the store's girls in one meal.
    const std::vector<CGirl*> stored = store.StoreGirls();
    ASSERT_GE(stored.size(), 2u);
    store.EatGirl(*stored[0]);
    engine->GameCycle(kFrame);
    store.EatGirl(*stored[1]);
    engine->GameCycle(kFrame);
    EXPECT_EQ("The Glomper ate two girls", engine->GetLossNotice().Line());
    // The pause holds the line; the new game has none.
    engine->SetPaused(true);
    engine->GameCycle(kFrame);
    engine->GameCycle(kFrame);
    EXPECT_EQ("The Glomper ate two girls", engine->GetLossNotice().Line());
    engine->Restart();
    EXPECT_FALSE(engine->GetLossNotice().Shown());
}

// How often the sample of the file played in what was recorded.
int Plays(const std::vector<std::string>& played, const std::string& file)
{
    return int(std::count(played.begin(), played.end(), file));
}

TEST_F(EnginePause, AnEndStopsTheLevelAndHoldsUntilEnterWithItsLineAndSoundOnce)
{
    const struct {
        const char* name;
        void (*end)();
        const char* line;
        const char* sound;
    } ends[] = {
        {"won", [] { Glomper().chickensToEat = 0; }, "YOU WON THE GAME", "media/won.wav"},
        {"lost", [] { engine->GetWorld()->player->Store() = CStore(); }, "YOU LOST THE GAME", "media/lost.wav"},
    };
    for (int round = 0; round < 2; ++round) {
        for (const auto& e : ends) {
            SCOPED_TRACE(testing::Message() << e.name << ", round " << round);
            engine->Restart();
            // The store has held its girls: a loss is judged from now on.
            engine->GameCycle(kFrame);
            output.played.clear();
            e.end();
            testing::internal::CaptureStdout();
            engine->GameCycle(kFrame);
            ASSERT_TRUE(engine->GetGameState()->endShown);

            // The level as the end left it; then keys, a drag, a jump and a
            // girl back in the store, over frames that run nothing of it.
            CWorld& world = *engine->GetWorld();
            CCamera& camera = *engine->GetCamera();
            const float height = Glomper().heightOffset, yaw = camera.yaw;
            const int toEat = Glomper().chickensToEat;
            const Vector3 eye = camera.position;
            const std::vector<Vector3> layout = Layout(world);
            GetHeldKeys().up = true;
            engine->KeyPressed('d');
            engine->KeyPressed(' ');
            engine->MouseMoved(300, 200);
            CGirl returned;
            world.player->Store().StartWithGirl(returned);
            engine->GameCycle(kFrame);
            const std::vector<unsigned char> held = ShownPicture();
            for (int frame = 0; frame < 10; ++frame) engine->GameCycle(kFrame);
            const std::string console = testing::internal::GetCapturedStdout();

            EXPECT_EQ(height, Glomper().heightOffset);
            EXPECT_EQ(toEat, Glomper().chickensToEat);
            EXPECT_EQ(yaw, camera.yaw);
            EXPECT_EQ(eye.x, camera.position.x);
            EXPECT_EQ(eye.z, camera.position.z);
            const std::vector<Vector3> still = Layout(world);
            ASSERT_EQ(layout.size(), still.size());
            for (size_t i = 0; i < layout.size(); ++i) {
                ASSERT_EQ(layout[i].x, still[i].x) << "object " << i;
                ASSERT_EQ(layout[i].z, still[i].z) << "object " << i;
            }
            EXPECT_TRUE(engine->GetGameState()->endShown);
            EXPECT_TRUE(held == ShownPicture());
            // The line once, the sound once, for this end.
            size_t lines = 0;
            for (size_t at = console.find("GAME OVER"); at != std::string::npos; at = console.find("GAME OVER", at + 1))
                ++lines;
            EXPECT_EQ(1u, lines) << console;
            EXPECT_NE(std::string::npos, console.find(e.line));
            EXPECT_EQ(1, Plays(output.played, e.sound));
            EXPECT_EQ(0, Plays(output.played, "media/won.wav") + Plays(output.played, "media/lost.wav") - 1);

            // The pause panel over the end, and back to the end.
            engine->KeyPressed('p');
            engine->GameCycle(kFrame);
            engine->KeyPressed('p');
            engine->GameCycle(kFrame);
            EXPECT_TRUE(engine->GetGameState()->endShown);
            EXPECT_EQ(height, Glomper().heightOffset);
            GetHeldKeys() = HeldKeys{};
            world.player->Store() = CStore();

            // Enter: a new game that runs.
            engine->KeyPressed('\r');
            EXPECT_FALSE(engine->GetGameState()->endShown);
            const float start = Glomper().heightOffset;
            engine->GameCycle(kFrame);
            EXPECT_NE(start, Glomper().heightOffset);
        }
    }
}

TEST_F(EnginePause, EnterAfterTheEndBuildsTheLevelAsAtTheStart)
{
    engine->GameCycle(kFrame);
    const CWorld* before = engine->GetWorld();
    // Enter while the game goes on does nothing.
    engine->KeyPressed('\r');
    EXPECT_EQ(before, engine->GetWorld());

    // Won: the end picture, and Enter plays again.
    Settings relaxed;
    relaxed.relaxedPace = true;
    engine->UseSettings(relaxed, "");
    Glomper().chickensToEat = 0;
    engine->GetWorld()->player->Store() = CStore();
    engine->GameCycle(kFrame);
    ASSERT_TRUE(engine->GetGameState()->endShown);
    // Under the picture, a dark box with the line that says how to go on.
    const std::vector<unsigned char> end = ShownPicture();
    int dark = 0, bright = 0, all = 0;
    for (int row = 30; row < 62; ++row) {
        for (int column = 210; column < 590; ++column, ++all) {
            const unsigned char* p = &end[(size_t(row) * 800 + column) * 3];
            dark += p[0] + p[1] + p[2] < 150;
            bright += p[0] > 200 && p[1] > 200 && p[2] > 200;
        }
    }
    EXPECT_GT(dark, all / 2);
    EXPECT_GT(bright, 100);
    engine->KeyPressed('\r');

    CWorld& world = *engine->GetWorld();
    EXPECT_EQ(5, world.glomper->chickensToEat);
    EXPECT_EQ(4u, world.player->Store().StoreGirls().size());
    EXPECT_TRUE(world.player->Store().StoreChickens().empty());
    EXPECT_TRUE(engine->GetGameState()->lossSuppressed);
    EXPECT_FALSE(engine->GetGameState()->endShown);
    EXPECT_EQ(engine->GetCamera(), world.camera);
    EXPECT_EQ(170.0f, engine->GetCamera()->position.x);
    EXPECT_EQ(60.0f, engine->GetCamera()->position.z);
    EXPECT_TRUE(world.glomper->relaxed);  // the player's pace goes on
    const std::vector<Vector3> layout = Layout(world);
    ASSERT_EQ(startLayout.size(), layout.size());
    for (size_t i = 0; i < layout.size(); ++i) {
        EXPECT_EQ(startLayout[i].x, layout[i].x) << "object " << i;
        EXPECT_EQ(startLayout[i].z, layout[i].z) << "object " << i;
    }
    engine->GameCycle(kFrame);
    EXPECT_FALSE(engine->GetGameState()->endShown);
}

TEST_F(EnginePause, EnterInThePanelStartsANewGameThatRuns)
{
    engine->GameCycle(kFrame);
    engine->SetPaused(true);
    engine->GameCycle(kFrame);
    engine->KeyPressed('\n');
    EXPECT_FALSE(engine->IsPaused());
    EXPECT_EQ((std::vector<std::string>{"pause", "resume", "shares 100 100"}), output.calls);
    const float height = Glomper().heightOffset;
    engine->GameCycle(kFrame);
    EXPECT_EQ(height + 1.0f, Glomper().heightOffset);
}

TEST_F(EnginePause, TheViewKeepsItsProportionsInAResizedWindow)
{
    const struct {
        int width, height;
        GLint viewport[4];
    } sizes[] = {
        {1000, 500, {167, 0, 666, 500}},
        {640, 600, {0, 60, 640, 480}},
        {800, 600, {0, 0, 800, 600}},
    };
    for (const auto& s : sizes) {
        engine->Reshape(s.width, s.height);
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(std::vector<GLint>(s.viewport, s.viewport + 4), std::vector<GLint>(viewport, viewport + 4))
            << s.width << " x " << s.height;
    }
}

}  // namespace
