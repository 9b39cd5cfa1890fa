// The engine standing still (paused, behind the start card), the keys of the
// pause panel, the new game and the view's place in a resized window, all on
// the real level in the game's own window.
#include <gtest/gtest.h>

#include <GL/freeglut.h>

#include <algorithm>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "app/CGlompEngine.h"
#include "app/HeldKeys.h"
#include "app/Panels.h"
#include "core/CCamera.h"
#include "effects/CFire.h"
#include "effects/CWater.h"
#include "effects/CWonder.h"
#include "entities/CEntity.h"
#include "entities/CGirl.h"
#include "entities/CGlomper.h"
#include "entities/CPlayer.h"
#include "entities/CStore.h"
#include "entities/GameState.h"
#include "platform/SoundDevice.h"
#include "scenery/CTerrain.h"
#include "testsupport/FakeClock.h"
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

// Everything of the level a frame moves, in a fixed order: where each object
// stands and how it faces, its state and the frame of its animation, the
// frame time it was handed last, the clocks of the water and the fountains,
// the Glomper's height, the fire's clock, the camera, the jump request and
// what the end rule keeps.
std::vector<double> Counters(CGlompEngine& engine)
{
    std::vector<double> values;
    const auto add = [&](const Vector3& v) { values.insert(values.end(), {v.x, v.y, v.z}); };
    std::vector<CObject*> open = {engine.GetWorld()->terrain.get()};
    while (!open.empty()) {
        CObject* first = open.back();
        open.pop_back();
        for (CObject* node = first; node; node = node->IsLastSibling() ? nullptr : node->Next()) {
            add(node->position);
            values.push_back(node->heightOffset);
            if (const auto* entity = dynamic_cast<const CEntity*>(node)) {
                values.insert(values.end(), {entity->heading, double(entity->state), double(entity->currentFrame),
                                             entity->interpolation, entity->lastDeltaTime});
            }
            if (const auto* water = dynamic_cast<const CWater*>(node)) values.push_back(water->seconds);
            if (const auto* wonder = dynamic_cast<const CWonder*>(node)) values.push_back(wonder->seconds);
            if (node->FirstChild()) open.push_back(node->FirstChild());
        }
    }
    const CCamera& camera = *engine.GetCamera();
    add(camera.position);
    values.insert(values.end(), {camera.yaw, camera.pitch, camera.velocity.z, double(camera.jumping),
                                 double(CFire::fireClock), double(GetHeldKeys().jumpRequested)});
    const GameState& state = *engine.GetGameState();
    values.insert(values.end(), {double(state.lossSuppressed), double(state.endShown)});
    return values;
}

// The first index at which two lists of counters differ, or -1.
int FirstMoved(const std::vector<double>& before, const std::vector<double>& after)
{
    if (before.size() != after.size()) return 0;
    for (size_t i = 0; i < before.size(); ++i) {
        if (before[i] != after[i]) return int(i);
    }
    return -1;
}

// The rows at the bottom of the view that no panel covers.
constexpr size_t kRowsBelowThePanels = 80;

// Distinct colours in the rows below the panels: the level shows many, a
// blank picture one or two.
size_t ColoursAtTheBottom(const std::vector<unsigned char>& rgb)
{
    std::set<int> colours;
    for (size_t i = 0; i < 800 * kRowsBelowThePanels * 3; i += 3) {
        colours.insert(rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2]);
    }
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
        if (engine->ShowsStartCard()) engine->KeyPressed('x');
        engine->SetPaused(false);
        GetHeldKeys() = HeldKeys{};
        // On the home plateau, clear of the men and the slopes that would hold it.
        engine->GetCamera()->position = {200.0f, 150.0f, 190.0f};
        engine->GetCamera()->yaw = 0.0f;
        engine->UseSettings(Settings{});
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

// Paused (by P, Escape or a hidden window) and behind the start card, no
// frame of the level runs: not at the key, not in the frames after it, not
// for the held keys, a jump, a drag, new window sizes, F10 or F11. The
// picture is the last frame's, redrawn at each size.
TEST_F(EnginePause, NothingOfTheLevelMovesWhileItStandsStill)
{
    const struct {
        const char* name;
        void (*stop)();
        void (*go)();
        bool panel;  // the pause panel, which takes keys of its own
    } ways[] = {
        {"pause", [] { engine->KeyPressed('p'); }, [] { engine->KeyPressed('p'); }, true},
        {"escape", [] { engine->KeyPressed(27); }, [] { engine->KeyPressed(27); }, true},
        {"hidden window", [] { engine->SetPaused(true); }, [] { engine->SetPaused(false); }, true},
        {"start card", [] { engine->ShowStartCard(); }, [] { engine->SpecialKeyPressed(GLUT_KEY_UP); }, false},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        engine->GameCycle(kFrame);
        engine->GameCycle(kFrame);
        const std::vector<unsigned char> last = ShownPicture();
        way.stop();
        const std::vector<double> before = Counters(*engine);
        GetHeldKeys().up = true;
        if (way.panel) engine->KeyPressed(' ');
        engine->GameCycle(kFrame);
        // The last frame's picture under the panel, below which it shows as it was.
        const std::vector<unsigned char> still = ShownPicture();
        EXPECT_TRUE(std::equal(last.begin(), last.begin() + 800 * kRowsBelowThePanels * 3, still.begin()));
        EXPECT_GT(ColoursAtTheBottom(still), 100u);
        for (int frame = 0; frame < 4; ++frame) {
            engine->MouseMoved(300 + 100 * frame, 200 + 50 * frame);
            engine->GameCycle(kFrame);
        }
        EXPECT_TRUE(still == ShownPicture());
        for (const auto& size : {std::pair{1000, 500}, std::pair{640, 600}}) {
            engine->Reshape(size.first, size.second);
            engine->GameCycle(kFrame);
        }
        // The picture fills the letterboxed view of a 640 x 600 window, 480 high from row 60.
        const std::vector<unsigned char> small = ShownPicture();
        EXPECT_EQ(0, *std::max_element(small.begin(), small.begin() + 800 * 60 * 3)) << "the bar under the view";
        int near = 0;
        for (int y = 60; y < 100; y += 4) {
            for (int x = 0; x < 640; x += 8) {
                const unsigned char* shown = &small[(size_t(y) * 800 + x) * 3];
                const unsigned char* was = &still[(size_t((y - 60) * 600 / 480) * 800 + x * 800 / 640) * 3];
                near += std::abs(shown[0] - was[0]) + std::abs(shown[1] - was[1]) < 60;
            }
        }
        EXPECT_GT(near, 10 * 80 * 8 / 10) << "the picture at the new size";
        engine->SpecialKeyPressed(GLUT_KEY_F10);
        engine->KeepFullScreen(true);
        engine->Reshape(1280, 1024);
        engine->GameCycle(kFrame);
        engine->SpecialKeyPressed(GLUT_KEY_F11);
        engine->KeepFullScreen(false);
        engine->Reshape(800, 600);
        engine->GameCycle(kFrame);
        EXPECT_EQ(way.panel, engine->IsPaused());
        EXPECT_EQ(!way.panel, engine->ShowsStartCard());
        EXPECT_EQ(-1, FirstMoved(before, Counters(*engine))) << "counter " << FirstMoved(before, Counters(*engine));
        // Back at its size, the picture as it was.
        EXPECT_TRUE(still == ShownPicture());

        way.go();
        const float z = engine->GetCamera()->position.z;
        engine->GameCycle(kFrame);
        EXPECT_NE(-1, FirstMoved(before, Counters(*engine)));
        EXPECT_GT(engine->GetCamera()->position.z, z);  // the held key walks again
        GetHeldKeys() = HeldKeys{};
    }
}

// A window that changes its size between the pause and its first frame
// leaves no picture of the level: the panel shows over a plain background,
// and still nothing moves.
TEST_F(EnginePause, WithoutAPictureThePanelShowsOverAPlainBackground)
{
    engine->GameCycle(kFrame);
    engine->KeyPressed('p');
    engine->Reshape(800, 600);
    const std::vector<double> before = Counters(*engine);
    for (int frame = 0; frame < 3; ++frame) engine->GameCycle(kFrame);
    EXPECT_EQ(1u, ColoursAtTheBottom(ShownPicture()));
    EXPECT_EQ(-1, FirstMoved(before, Counters(*engine)));
    engine->KeyPressed('p');
    engine->GameCycle(kFrame);
    EXPECT_GT(ColoursAtTheBottom(ShownPicture()), 100u);
}

// Behind the card a level just built shows as it stands: drawn, and no
// pass of it run, so that after the card it goes on as a level that never
// waited; and its first frame after the card is handed no time.
TEST_F(EnginePause, TheStartCardShowsTheLevelBeforeItsFirstFrame)
{
    // The fire's clock starts from it and the creatures reseed from it.
    FakeClock clock;
    engine->Restart();
    for (int frame = 0; frame < 3; ++frame) engine->GameCycle(0.1f);
    const std::vector<double> withoutCard = Counters(*engine);

    engine->Restart();
    engine->ShowStartCard();
    engine->GameCycle(0.4f);
    const std::vector<unsigned char> card = ShownPicture();
    EXPECT_GT(ColoursAtTheBottom(card), 100u);
    engine->GameCycle(0.4f);
    EXPECT_TRUE(card == ShownPicture());
    engine->KeyPressed('x');
    const int32_t fire = CFire::fireClock;
    engine->GameCycle(0.1f);
    EXPECT_EQ(fire, CFire::fireClock);
    EXPECT_EQ(0.0f, Glomper().lastDeltaTime);
    engine->GameCycle(0.1f);
    EXPECT_EQ(fire + 100, CFire::fireClock);
    EXPECT_EQ(0.1f, Glomper().lastDeltaTime);
    engine->GameCycle(0.1f);
    EXPECT_EQ(-1, FirstMoved(withoutCard, Counters(*engine))) << "counter " << FirstMoved(withoutCard, Counters(*engine));
}

// However the level is built anew, its first frame moves nothing for the
// time the build took: it is handed 0 seconds, as at launch.
TEST_F(EnginePause, ARestartsFirstFrameIsHandedNoTime)
{
    const struct {
        const char* name;
        void (*restart)();
    } ways[] = {
        {"Enter in the panel", [] { engine->SetPaused(true); engine->KeyPressed('\r'); }},
        {"Enter under the end picture",
         [] {
             Glomper().chickensToEat = 0;
             engine->GameCycle(kFrame);
             engine->KeyPressed('\n');
         }},
        {"Restart", [] { engine->Restart(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        engine->GameCycle(kFrame);
        // A mark on the level that goes; a new one may lie at the same address.
        Glomper().chickensToEat = 4;
        way.restart();
        ASSERT_EQ(5, Glomper().chickensToEat) << "no new level";
        const int32_t fire = CFire::fireClock;
        const std::vector<double> built = Counters(*engine);
        engine->GameCycle(0.38f);
        EXPECT_EQ(fire, CFire::fireClock);
        EXPECT_EQ(0.0f, Glomper().lastDeltaTime);
        EXPECT_EQ(0.0f, engine->GetWorld()->player->lastDeltaTime);
        EXPECT_NE(-1, FirstMoved(built, Counters(*engine))) << "the frame ran";
        engine->GameCycle(0.38f);
        EXPECT_EQ(fire + 380, CFire::fireClock);
        EXPECT_EQ(0.38f, Glomper().lastDeltaTime);
    }
}

// Every key takes the card away and then acts as it does in the game,
// except G, which sets the pace on the card, and the window's F10 and F11,
// which leave the card; a drag does not reach the level behind it.
TEST_F(EnginePause, EveryKeyOnTheStartCard)
{
    const struct {
        const char* name;
        void (*press)();
        bool cardStays;
        bool jump;
        bool relaxed;
    } keys[] = {
        {"P", [] { engine->KeyPressed('p'); }, false, false, false},
        {"shift P", [] { engine->KeyPressed('P'); }, false, false, false},
        {"Escape", [] { engine->KeyPressed(27); }, false, false, false},
        {"space", [] { engine->KeyPressed(' '); }, false, true, false},
        {"Enter", [] { engine->KeyPressed('\r'); }, false, false, false},
        {"Q", [] { engine->KeyPressed('q'); }, false, false, false},
        {"G", [] { engine->KeyPressed('g'); }, true, false, true},
        {"S", [] { engine->KeyPressed('s'); }, false, false, false},
        {"M", [] { engine->KeyPressed('m'); }, false, false, false},
        {"x", [] { engine->KeyPressed('x'); }, false, false, false},
        {"up", [] { engine->SpecialKeyPressed(GLUT_KEY_UP); }, false, false, false},
        {"F1", [] { engine->SpecialKeyPressed(GLUT_KEY_F1); }, false, false, false},
        {"F2", [] { engine->SpecialKeyPressed(GLUT_KEY_F2); }, false, false, false},
        {"F10", [] { engine->SpecialKeyPressed(GLUT_KEY_F10); }, true, false, false},
        {"F11", [] { engine->SpecialKeyPressed(GLUT_KEY_F11); }, true, false, false},
        {"drag", [] { engine->MouseMoved(700, 500); }, true, false, false},
    };
    for (const auto& key : keys) {
        SCOPED_TRACE(key.name);
        engine->UseSettings(Settings{});
        engine->ShowStartCard();
        // A mark on the level: a new game would not have it.
        Glomper().chickensToEat = 4;
        const float yaw = engine->GetCamera()->yaw;
        key.press();
        EXPECT_EQ(key.cardStays, engine->ShowsStartCard());
        EXPECT_FALSE(engine->IsPaused());
        EXPECT_EQ(!key.cardStays, engine->LevelRuns());
        EXPECT_EQ(key.jump, GetHeldKeys().jumpRequested);
        EXPECT_FALSE(engine->QuitRequested());
        EXPECT_EQ(4, Glomper().chickensToEat) << "no new game";
        Settings expected;
        expected.relaxedPace = key.relaxed;
        EXPECT_TRUE(engine->GetSettings() == expected);
        EXPECT_EQ(yaw, engine->GetCamera()->yaw);
        if (engine->ShowsStartCard()) engine->KeyPressed('x');
        GetHeldKeys() = HeldKeys{};
    }
}

// The panel's keys say the settings as they stand, and in the game's panel
// each change shows on its own key's line: G's above S's above M's.
TEST_F(EnginePause, ThePanelSaysTheSettingsAsTheyStand)
{
    Settings changed;
    changed.relaxedPace = true;
    changed.soundVolume = 25;
    changed.musicVolume = 0;
    const struct {
        Settings settings;
        const char* pace;
        const char* sound;
        const char* music;
    } cases[] = {
        {Settings{}, "pace: the game's own", "sound volume: 100%", "music volume: 100%"},
        {changed, "pace: relaxed, the Glomper rises half as often", "sound volume: 25%", "music volume: 0%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pace);
        std::vector<std::string> lines;
        for (const PanelKey& key : PausePanelKeys(c.settings)) lines.push_back(key.key + ": " + key.does);
        EXPECT_EQ((std::vector<std::string>{"P, Escape: resume", "Enter: new game", "Q: quit",
                                            std::string("G: ") + c.pace, std::string("S: ") + c.sound,
                                            std::string("M: ") + c.music, "F10, F11: full screen, window"}),
                  lines);
    }

    engine->GameCycle(kFrame);
    engine->SetPaused(true);
    engine->GameCycle(kFrame);
    std::vector<unsigned char> before = ShownPicture();
    int below = 600;
    for (const unsigned char key : {'g', 's', 'm'}) {
        SCOPED_TRACE(key);
        engine->KeyPressed(key);
        engine->GameCycle(kFrame);
        const std::vector<unsigned char> after = ShownPicture();
        int lowest = 600, highest = -1;
        for (int row = 0; row < 600; ++row) {
            const auto start = size_t(row) * 800 * 3;
            if (!std::equal(before.begin() + start, before.begin() + start + 800 * 3, after.begin() + start)) {
                lowest = std::min(lowest, row), highest = std::max(highest, row);
            }
        }
        ASSERT_GE(highest, 0) << "the panel did not change";
        EXPECT_LT(highest - lowest, 25) << "rows " << lowest << " to " << highest;
        EXPECT_LT(highest, below);
        below = lowest;
        before = after;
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
        engine->UseSettings(Settings{});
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
        engine->UseSettings(Settings{});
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

// A mark in the middle of the back buffer, where every still frame draws
// the picture or the panel: it stays only where a frame drew nothing.
void MarkTheBackBuffer()
{
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_SCISSOR_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(398, 298, 4, 4);
    glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glPopAttrib();
}

bool TheMarkStays()
{
    const std::vector<unsigned char> shown = ShownPicture();
    const unsigned char* p = &shown[(size_t(299) * 800 + 399) * 3];
    return p[0] == 255 && p[1] == 0 && p[2] == 255;
}

// A still frame whose picture, card, panel or end is as it was only shows
// the back buffer again, which holds it already; whatever changes what it
// shows, or throws the buffers away, has it drawn anew. The picture is the
// same either way.
TEST_F(EnginePause, AStillFrameIsDrawnOnlyWhenWhatItShowsChanged)
{
    enum class Still { kStartCard, kPaused, kEnd };
    const struct {
        const char* name;
        Still still;
        void (*event)();
        bool drawn;
    } cases[] = {
        {"start card, nothing", Still::kStartCard, [] {}, false},
        {"start card, a drag", Still::kStartCard, [] { engine->MouseMoved(500, 400); }, false},
        {"start card, a hidden window", Still::kStartCard, [] { engine->SetPaused(true); }, false},
        {"start card, G", Still::kStartCard, [] { engine->KeyPressed('g'); }, true},
        {"start card, the same size again", Still::kStartCard, [] { engine->Reshape(800, 600); }, true},
        {"start card, F10", Still::kStartCard, [] { engine->KeepFullScreen(true); }, true},
        {"paused, nothing", Still::kPaused, [] {}, false},
        {"paused, a key the panel does not use", Still::kPaused, [] { engine->KeyPressed('x'); }, false},
        {"paused, hidden again", Still::kPaused, [] { engine->SetPaused(true); }, false},
        {"paused, G", Still::kPaused, [] { engine->KeyPressed('g'); }, true},
        {"paused, S", Still::kPaused, [] { engine->KeyPressed('s'); }, true},
        {"paused, M", Still::kPaused, [] { engine->KeyPressed('m'); }, true},
        {"paused, the same size again", Still::kPaused, [] { engine->Reshape(800, 600); }, true},
        {"end, nothing", Still::kEnd, [] {}, false},
        {"end, a drag and a key", Still::kEnd, [] { engine->MouseMoved(500, 400); engine->KeyPressed('d'); }, false},
        {"end, the same size again", Still::kEnd, [] { engine->Reshape(800, 600); }, true},
        {"end, the pause panel over it", Still::kEnd, [] { engine->KeyPressed('p'); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine->Restart();
        engine->GameCycle(kFrame);
        if (c.still == Still::kStartCard) engine->ShowStartCard();
        if (c.still == Still::kPaused) engine->SetPaused(true);
        // An end comes in a frame of the level, which draws that frame.
        if (c.still == Still::kEnd) Glomper().chickensToEat = 0;
        engine->GameCycle(kFrame);
        engine->GameCycle(kFrame);
        ASSERT_FALSE(engine->LevelRuns());
        const std::vector<unsigned char> drawn = ShownPicture();
        MarkTheBackBuffer();
        engine->GameCycle(kFrame);
        ASSERT_TRUE(TheMarkStays()) << "nothing changed, yet the frame was drawn";

        c.event();
        engine->GameCycle(kFrame);
        EXPECT_EQ(!c.drawn, TheMarkStays());
        if (!c.drawn) continue;
        MarkTheBackBuffer();
        engine->GameCycle(kFrame);
        EXPECT_TRUE(TheMarkStays()) << "drawn anew, and then shown as it is";
        engine->KeepFullScreen(false);
        engine->UseSettings(Settings{});
        engine->Reshape(800, 600);
        if (engine->IsPaused() && c.still == Still::kEnd) engine->KeyPressed('p');
        engine->GameCycle(kFrame);
        EXPECT_TRUE(drawn == ShownPicture()) << "back as it was, the picture is the same";
    }
    engine->Restart();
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
    engine->UseSettings(relaxed);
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
