#pragma once
#include <memory>

#include "app/CEngine.h"
#include "app/FrozenPicture.h"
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
    // Reads the game controller first: Start acts as P, A as space, and the
    // sticks move the camera with the held keys in HandleInput.
    // The game cycle while the level runs. Once it stands still, the picture
    // of its last frame under the card or the panel, and nothing of the level
    // runs: no pass, no key, no clock of its own.
    void GameCycle(float deltaTime) override;
    // The card or the pause panel, or under an end picture how to play again.
    // The first frame that stands still keeps the picture drawn so far.
    void DrawOverlay() override;

    // Space jumps. P and Escape pause and resume; in the pause panel Enter
    // starts a new game, Q quits, G, S and M change the pace and the
    // volumes; under an end picture Enter starts a new game and Q quits.
    void KeyPressed(unsigned char key);
    // Any special key; the arrows are held keys, the others are the caller's.
    void SpecialKeyPressed(int key);
    void SpecialKeyReleased(int key);
    void MouseMoved(int x, int y);
    // The view keeps its proportions, centred in the window.
    void Reshape(int width, int height);

    // The card with the goal and the controls over the first frame; the level
    // waits behind it until the first key, which then acts as ever.
    void ShowStartCard();
    bool ShowsStartCard() const { return screen == Screen::kStartCard; }
    // Pausing holds the sounds at once and the level from the end of the
    // frame under way; resuming lets both go on. The start card stays as it is.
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

private:
    enum class Screen { kPlaying, kStartCard, kPaused };

    void DrawPanel() const;
    void ApplySettings();
    void ChangeSettings(const Settings& changed);
    void BuildLevel();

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
    Settings settings;
    SettingsFile settingsFile;
    bool quitRequested = false;
};
