#pragma once
#include <memory>
#include <optional>

#include "app/CEngine.h"
#include "app/FrozenPicture.h"
#include "app/LevelInputs.h"
#include "app/Settings.h"
#include "app/SettingsFile.h"
#include "platform/Gamepad.h"

// The game's engine: owns the camera, the world and the game state, turns the
// input events into flags and camera turns, and holds the level still while
// the game is paused or waits behind the start card.
class CGlompEngine : public CEngine {
public:
    // Opens the window, then creates the camera, the world (which builds the
    // whole level) and the game state, in this order.
    CGlompEngine(const char* title, int width, int height);
    ~CGlompEngine() override;

    void BeginFrame() override;
    CCamera* GetCamera() override { return camera.get(); }
    CWorld* GetWorld() override { return world.get(); }
    GameState* GetGameState() override { return gameState.get(); }
    void HandleInput(float deltaTime) override;
    // What the store lost in the frame becomes the loss line and its flash.
    void UpdateGame() override;
    LossNotice::Part FlashingPart() const override { return lossNotice.Flashing(); }
    const LossNotice& GetLossNotice() const { return lossNotice; }
    // Reads the game controller first: Start acts as P, A as space, and the
    // sticks move the camera with the held keys in HandleInput. Then, while
    // the level runs, the game cycle with the level's frame time; while it
    // stands still, the picture it left under the card or the panel, or
    // after an end the end picture, and nothing of the level runs: no pass,
    // no key, no clock of its own. A still frame is drawn once and then only
    // shown again until something it shows changes.
    void GameCycle(float deltaTime) override;
    // The line of a loss just now, and under an end picture how to play again.
    void DrawOverlay() override;

    // Whether a frame of the level runs now: not behind the start card, not
    // while paused, not after an end (the level stands at the frame the end
    // came in until Enter or Q). A frame runs the whole level or nothing of
    // it: its passes, its clocks, and the keys and the mouse that move it.
    bool LevelRuns() const;
    // The frame time the level is given for a frame that measured the given
    // seconds: 0 for the first frame of a level just built, as at launch,
    // so that the time the build took moves nothing.
    float LevelFrameTime(float measured) const { return levelBuilt ? 0.0f : measured; }

    // Space jumps, W, A, S and D walk and turn as the arrows do. P and
    // Escape pause and resume; in the pause panel Enter starts a new game, Q
    // quits, G, S and M change the pace and the volumes; on the start card G
    // changes the pace; under an end picture Enter starts a new game and Q
    // quits.
    void KeyPressed(unsigned char key);
    // A walk letter let go.
    void KeyReleased(unsigned char key);
    // Any special key; the arrows are held keys, the others are the caller's.
    void SpecialKeyPressed(int key);
    void SpecialKeyReleased(int key);
    void MouseMoved(int x, int y);
    // The view keeps its proportions, centred in the window; a level that
    // stands still shows its picture at the new size.
    void Reshape(int width, int height);

    // The card with the goal and the controls over the level as it stands;
    // the level waits behind it until the first key, which then acts as ever
    // (F10 and F11 change the window and leave the card).
    void ShowStartCard();
    bool ShowsStartCard() const { return screen == Screen::kStartCard; }
    // Pausing holds the sounds and the level at once: the next frame shows
    // the last one's picture; resuming lets both go on. The start card stays
    // as it is.
    void SetPaused(bool paused);
    bool IsPaused() const { return screen == Screen::kPaused; }
    // Throws the level away and builds a new one as at start-up: the same
    // layout, a fresh camera and game state, the player's settings.
    void Restart();
    // Q was pressed where it quits; the caller leaves the main loop.
    bool QuitRequested() const { return quitRequested; }

    // The player's settings, applied at once and written to file on every
    // change (no file keeps them for this run only).
    void UseSettings(const Settings& settings, SettingsFile file = SettingsFile{});
    const Settings& GetSettings() const { return settings; }
    // F10 and F11 record the choice; the window itself is the caller's.
    void KeepFullScreen(bool fullScreen);

    // Where each frame of the level takes its input: live, recorded into a
    // demo or played back from one. While a demo plays, the live keys only
    // pause and resume, and Q in the pause panel quits; the demo's end quits.
    LevelInputs& Inputs() { return inputs; }
    // After the last frame: ends the recording or the playback with the
    // level's state (LevelInputs::Finish). Returns the exit status.
    int FinishDemo();

private:
    enum class Screen { kPlaying, kStartCard, kPaused };

    // A frame while the level stands still: the picture it left, taken the
    // first time, or the level drawn without moving it if it has not run yet,
    // or a plain background where neither can be had; the card or the panel over it.
    void StillFrame();
    // Shows the frame drawn into the back buffer; with a driver that keeps
    // the back buffer after the swap, the next still frame can show it again
    // without drawing it.
    void PresentStill();
    void DrawPanel() const;
    // What shows from the next frame on; a picture kept so far is forgotten.
    void SetScreen(Screen next);
    // The end picture that covers the whole view, and what goes over it.
    void DrawEnd();
    void ApplySettings();
    void TogglePace();
    void ChangeSettings(const Settings& changed);
    void BuildLevel();
    // One frame of the level, with its input from the demo or the live game.
    void RunLevelFrame(float measuredDeltaTime);
    // An event of a demo played back, acted on as the live input would.
    void ApplyLevelEvent(const LevelEvent& event);
    void PlaybackKeyPressed(unsigned char key);

    const int viewWidth;
    const int viewHeight;
    // Released in the reverse order: the world goes before the camera it points at.
    std::unique_ptr<CCamera> camera;
    std::unique_ptr<CWorld> world;
    std::unique_ptr<GameState> gameState;
    Screen screen = Screen::kPlaying;
    platform::Gamepad gamepad;
    platform::GamepadState pad;  // as read at the start of the frame
    FrozenPicture frozen;
    // Whether this driver keeps the last frame in the back buffer after the
    // swap; tried at the first frame, in the window as it shows.
    std::optional<bool> backBufferKept;
    // The back buffer holds the picture the game showed last, the level's
    // last frame or its end: since then nothing else was drawn, and no new
    // window size threw it away.
    bool levelInBackBuffer = false;
    // The back buffer holds the still frame as it shows now (the picture with
    // the card or the panel over it, or the end picture with its lines), and
    // nothing it shows has changed since: the next still frame only presents
    // it again, which costs neither the picture's fill nor the text's lines.
    bool stillInBackBuffer = false;
    // The level was built and has run no frame yet.
    bool levelBuilt = false;
    LossNotice lossNotice;
    Settings settings;
    SettingsFile settingsFile;
    bool quitRequested = false;
    LevelInputs inputs;
};
