#include "app/CGlompEngine.h"

#include <GL/glut.h>

#include <utility>

#include "app/FrameClock.h"
#include "app/GamepadSticks.h"
#include "app/HeldKeys.h"
#include "app/Hud.h"
#include "app/Letterbox.h"
#include "app/Panels.h"
#include "app/StateHash.h"
#include "core/CCamera.h"
#include "entities/CGlomper.h"
#include "entities/CPlayer.h"
#include "entities/GameEnd.h"
#include "entities/GameState.h"
#include "platform/Random.h"
#include "platform/SoundDevice.h"
#include "world/CWorld.h"

namespace {

constexpr unsigned char kEscape = 27;
constexpr unsigned char kPauseKey = 'p';
constexpr unsigned char kJumpKey = ' ';

bool IsPauseKey(unsigned char key) { return key == kPauseKey || key == 'P' || key == kEscape; }
bool IsNewGameKey(unsigned char key) { return key == '\r' || key == '\n'; }
bool IsQuitKey(unsigned char key) { return key == 'q' || key == 'Q'; }
bool IsPaceKey(unsigned char key) { return key == 'g' || key == 'G'; }
// Keys that change the window, not the game.
bool IsWindowKey(int key) { return key == GLUT_KEY_F10 || key == GLUT_KEY_F11; }

}  // namespace

CGlompEngine::CGlompEngine(const char* title, int width, int height)
    : CEngine(title, width, height), viewWidth(width), viewHeight(height)
{
    // The base constructor has opened the window by now, so the level build has a GL context.
    BuildLevel();
}

// Out of line, where the owned types are complete.
CGlompEngine::~CGlompEngine() = default;

void CGlompEngine::BuildLevel()
{
    camera = std::make_unique<CCamera>();
    world = std::make_unique<CWorld>(camera.get());
    gameState = std::make_unique<GameState>();
    levelBuilt = true;
}

void CGlompEngine::BeginFrame()
{
    glEnable(GL_DEPTH_TEST);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
}

void CGlompEngine::HandleInput(float)
{
    // The held keys overwrite the camera's velocity every frame, so the sticks must follow; the
    // other way round, the stick's walk would be wiped out.
    ApplyHeldKeys(GetHeldKeys(), *camera);
    ApplyGamepadSticks(pad, GetHeldKeys(), *camera);
}

void CGlompEngine::GameCycle(float deltaTime)
{
    // A swap before the window has shown leaves the driver's memory for it behind.
    if (!backBufferKept) backBufferKept = FrozenPicture::BackBufferKeptAfterSwap();
    pad = gamepad.Poll();
    if (pad.startPressed) KeyPressed(kPauseKey);
    if (pad.aPressed) KeyPressed(kJumpKey);
    if (LevelRuns()) {
        RunLevelFrame(deltaTime);
    } else if (stillInBackBuffer) {
        // The still frame as it was drawn last: shown again as it stands.
        glutSwapBuffers();
    } else if (screen == Screen::kPlaying) {
        DrawEnd();
    } else {
        StillFrame();
    }
}

bool CGlompEngine::LevelRuns() const
{
    // A demo's playback takes the frame after an end from the demo: a new
    // game, or the demo's end.
    const bool endHolds = gameState->endShown && !inputs.Playing();
    return screen == Screen::kPlaying && !endHolds;
}

void CGlompEngine::StillFrame()
{
    // Where the picture was just taken from the back buffer, it is there
    // already for the card or the panel to go over.
    bool pictureInBackBuffer = false;
    if (!frozen.Taken() && levelBuilt) {
        // Not run yet: drawn as it stands, which moves none of its objects,
        // with no end judged.
        BeginFrame();
        camera->LoadView();
        DrawLevel(GameEnd{});
        frozen.Take();
        pictureInBackBuffer = true;
    } else if (!frozen.Taken() && levelInBackBuffer) {
        frozen.Take();
        pictureInBackBuffer = true;
    }
    if (!pictureInBackBuffer) {
        BeginFrame();
        // Without a picture the cleared frame is the background.
        if (frozen.Taken()) frozen.Draw();
    }
    DrawPanel();
    PresentStill();
    levelInBackBuffer = false;
}

void CGlompEngine::PresentStill()
{
    glutSwapBuffers();
    stillInBackBuffer = *backBufferKept;
}

void CGlompEngine::RunLevelFrame(float measuredDeltaTime)
{
    FrameInput input;
    const bool more = inputs.Take(LevelFrameTime(measuredDeltaTime), GetHeldKeys(), pad, input);
    if (inputs.Playing()) {
        for (const LevelEvent& event : input.events) ApplyLevelEvent(event);
        if (!more) {
            quitRequested = true;
            return;
        }
        HeldKeys& keys = GetHeldKeys();
        keys.up = input.up;
        keys.down = input.down;
        keys.left = input.left;
        keys.right = input.right;
        pad = platform::GamepadState{};
        pad.connected = input.padConnected;
        pad.leftX = input.leftX;
        pad.leftY = input.leftY;
        pad.rightX = input.rightX;
        pad.rightY = input.rightY;
    }
    const FrameClock clock(input.second);
    CEngine::GameCycle(input.deltaTime);
    levelBuilt = false;
    levelInBackBuffer = *backBufferKept;
    stillInBackBuffer = false;
}

void CGlompEngine::ApplyLevelEvent(const LevelEvent& event)
{
    switch (event.kind) {
    case LevelEvent::Kind::kJump: GetHeldKeys().jumpRequested = true; break;
    case LevelEvent::Kind::kMouse: TurnCameraByMouse(*camera, event.x, event.y); break;
    case LevelEvent::Kind::kRestart: Restart(); break;
    case LevelEvent::Kind::kPace: {
        Settings changed = settings;
        changed.relaxedPace = event.x != 0;
        ChangeSettings(changed);
        break;
    }
    }
}

int CGlompEngine::FinishDemo() { return inputs.Finish(StateHash(*world, *camera)); }

void CGlompEngine::UpdateGame()
{
    if (world->player) lossNotice.Update(world->player->Store().GetLosses());
}

void CGlompEngine::DrawEnd()
{
    BeginFrame();
    glDisable(GL_LIGHTING);
    if (gameState->end.lost) DrawEndScreen(*world, false);
    if (gameState->end.won) DrawEndScreen(*world, true);
    glEnable(GL_LIGHTING);
    DrawOverlay();
    PresentStill();
    // What a pause over the end shows.
    levelInBackBuffer = *backBufferKept;
}

void CGlompEngine::DrawOverlay()
{
    if (lossNotice.Shown()) DrawLossLine(lossNotice.Line());
    if (gameState->endShown) DrawPlayAgainLine();
}

void CGlompEngine::DrawPanel() const
{
    if (screen == Screen::kStartCard) {
        DrawStartCard(settings);
    } else {
        DrawPausePanel(settings);
    }
}

void CGlompEngine::KeyPressed(unsigned char key)
{
    if (inputs.Playing()) {
        PlaybackKeyPressed(key);
        return;
    }
    if (screen == Screen::kStartCard && IsPaceKey(key)) {
        // The card stays and shows the pace chosen.
        TogglePace();
        return;
    }
    if (screen == Screen::kStartCard) {
        SetScreen(Screen::kPlaying);
        // Pausing at once would only show the keys the card just showed.
        if (IsPauseKey(key)) return;
    }
    if (IsPauseKey(key)) {
        SetPaused(screen != Screen::kPaused);
        return;
    }
    if (screen == Screen::kPaused) {
        Settings changed = settings;
        if (IsNewGameKey(key)) {
            Restart();
        } else if (IsQuitKey(key)) {
            quitRequested = true;
        } else if (IsPaceKey(key)) {
            changed.relaxedPace = !changed.relaxedPace;
        } else if (key == 's' || key == 'S') {
            changed.soundVolume = NextVolumeDown(changed.soundVolume);
        } else if (key == 'm' || key == 'M') {
            changed.musicVolume = NextVolumeDown(changed.musicVolume);
        }
        ChangeSettings(changed);
        return;
    }
    if (gameState->endShown && IsNewGameKey(key)) {
        Restart();
    } else if (gameState->endShown && IsQuitKey(key)) {
        quitRequested = true;
    } else if (key == kJumpKey) {
        GetHeldKeys().jumpRequested = true;
        inputs.Note({LevelEvent::Kind::kJump, 0, 0});
    } else {
        SetLetterWalkKey(key, true);
    }
}

void CGlompEngine::PlaybackKeyPressed(unsigned char key)
{
    if (IsPauseKey(key)) {
        SetPaused(screen != Screen::kPaused);
    } else if (screen == Screen::kPaused && IsQuitKey(key)) {
        quitRequested = true;
    }
}

void CGlompEngine::KeyReleased(unsigned char key)
{
    // Let go anywhere, a walk key stops: one held into the panel does not
    // walk on after it. A demo's playback holds its own keys.
    if (!inputs.Playing()) SetLetterWalkKey(key, false);
}

void CGlompEngine::TogglePace()
{
    Settings changed = settings;
    changed.relaxedPace = !changed.relaxedPace;
    ChangeSettings(changed);
}

void CGlompEngine::SpecialKeyPressed(int key)
{
    if (inputs.Playing()) return;
    if (screen == Screen::kStartCard && !IsWindowKey(key)) SetScreen(Screen::kPlaying);
    SetArrowKey(key, true);
}

void CGlompEngine::SpecialKeyReleased(int key)
{
    if (!inputs.Playing()) SetArrowKey(key, false);
}

void CGlompEngine::MouseMoved(int x, int y)
{
    if (!LevelRuns() || inputs.Playing()) return;
    TurnCameraByMouse(*camera, x, y);
    inputs.Note({LevelEvent::Kind::kMouse, x, y});
}

void CGlompEngine::Reshape(int width, int height)
{
    const ViewRect view = LetterboxView(width, height, viewWidth, viewHeight);
    glViewport(view.x, view.y, view.width, view.height);
    // A new size throws the window's buffers away; a picture taken stays
    // and fills the new view.
    levelInBackBuffer = false;
    stillInBackBuffer = false;
}

void CGlompEngine::ShowStartCard() { SetScreen(Screen::kStartCard); }

void CGlompEngine::SetScreen(Screen next)
{
    if (next != screen) {
        frozen.Forget();
        stillInBackBuffer = false;
    }
    screen = next;
}

void CGlompEngine::SetPaused(bool paused)
{
    // Behind the card the level waits already, and the card stays until a
    // key (a window that starts in full screen can report itself hidden
    // before it first shows).
    if (paused == IsPaused() || screen == Screen::kStartCard) return;
    SetScreen(paused ? Screen::kPaused : Screen::kPlaying);
    platform::GetSoundDevice().SetPaused(paused);
}

void CGlompEngine::Restart()
{
    inputs.Note({LevelEvent::Kind::kRestart, 0, 0});
    SetPaused(false);
    SetScreen(Screen::kPlaying);
    // The world points at the camera, so it goes first.
    world.reset();
    camera.reset();
    gameState.reset();
    lossNotice = LossNotice();
    // The level build draws its layout from the generator's first state.
    platform::srand(1);
    GetHeldKeys().jumpRequested = false;
    BuildLevel();
    ApplySettings();
}

void CGlompEngine::UseSettings(const Settings& chosen, SettingsFile file)
{
    settings = chosen;
    settingsFile = std::move(file);
    ApplySettings();
}

void CGlompEngine::KeepFullScreen(bool fullScreen)
{
    Settings changed = settings;
    changed.fullScreen = fullScreen;
    ChangeSettings(changed);
}

void CGlompEngine::ChangeSettings(const Settings& changed)
{
    if (changed == settings) return;
    if (changed.relaxedPace != settings.relaxedPace) inputs.Note({LevelEvent::Kind::kPace, changed.relaxedPace, 0});
    settings = changed;
    ApplySettings();
    settingsFile.Save(settings);
}

void CGlompEngine::ApplySettings()
{
    // The card and the panel show the settings.
    stillInBackBuffer = false;
    if (world->glomper) world->glomper->relaxed = settings.relaxedPace;
    platform::GetSoundDevice().SetVolumeShares(settings.soundVolume, settings.musicVolume);
}
