// The Glomper: opens the window, builds the level and runs the game cycle from
// GLUT's display and idle events.
#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>

#include "app/CGlompEngine.h"
#include "app/CommandLine.h"
#include "app/DemoReader.h"
#include "app/DemoWriter.h"
#include "app/SettingsFile.h"
#include "app/WindowPosition.h"
#include "core/Toggles.h"
#include "platform/AssetTree.h"
#include "platform/MessageBox.h"
#include "platform/WindowLoss.h"

namespace {

// The engine that main owns; GLUT's callbacks reach it here.
CGlompEngine* engine = nullptr;
// A demo plays back: its frames keep their own pace.
bool playingDemo = false;

// F11 asked for the 800 x 600 window at its place. GLUT leaves full screen
// in a later turn of its loop and then puts back the size the window had
// before, so the size and the place are asked for once it has left.
bool windowToRestore = false;

// Without a window manager GLUT makes the window as large as the screen at
// minus its current place (it takes that for the frame's offset): at (0, 0)
// first, it fills the screen.
void EnterFullScreen()
{
    glutPositionWindow(0, 0);
    glutFullScreen();
}

void OnFrame()
{
    if (windowToRestore && !glutGet(GLUT_FULL_SCREEN)) {
        glutReshapeWindow(800, 600);
        const WindowPlace place = WindowPosition(glutGet(GLUT_SCREEN_WIDTH), glutGet(GLUT_SCREEN_HEIGHT), 800, 600);
        glutPositionWindow(place.x, place.y);
        windowToRestore = false;
    }
    // The pause panel over a demo waits at the locked pace, as in a game.
    if (playingDemo && !engine->IsPaused()) {
        engine->GameCycle(0.0f);
    } else {
        engine->LockedFrame();
    }
    if (engine->QuitRequested()) glutLeaveMainLoop();
}

// A relative name means the folder the game was started in, which it leaves
// for its asset tree.
std::string FromStartFolder(const std::string& file)
{
    if (file.empty() || file[0] == '/') return file;
    char folder[4096];
    if (!getcwd(folder, sizeof folder)) return file;
    return std::string(folder) + "/" + file;
}

void OnKeyboard(unsigned char key, int, int)
{
    engine->KeyPressed(key);
    if (engine->QuitRequested()) glutLeaveMainLoop();
}

void OnKeyboardUp(unsigned char key, int, int) { engine->KeyReleased(key); }

void OnSpecialKey(int key, int, int)
{
    engine->SpecialKeyPressed(key);
    switch (key) {
    case GLUT_KEY_F1: platform::ShowMessageBox("Help", "Das ist die Hilfe"); break;
    case GLUT_KEY_F2: SetShowFps(!GetShowFps()); break;
    case GLUT_KEY_F3: SetWireframe(!GetWireframe()); break;
    case GLUT_KEY_F6: SetLight(!GetLight()); break;
    case GLUT_KEY_F7: SetDisplayLists(!GetDisplayLists()); break;
    case GLUT_KEY_F9: SetTransparency(!GetTransparency()); break;
    case GLUT_KEY_F10:
        EnterFullScreen();
        engine->KeepFullScreen(true);
        break;
    case GLUT_KEY_F11:
        glutLeaveFullScreen();
        windowToRestore = true;
        engine->KeepFullScreen(false);
        break;
    default: break;
    }
}

void OnSpecialKeyUp(int key, int, int) { engine->SpecialKeyReleased(key); }

// GLUT reports motion only while a mouse button is held: a drag.
void OnMouseMotion(int x, int y) { engine->MouseMoved(x, y); }

void OnReshape(int width, int height) { engine->Reshape(width, height); }

// A hidden or minimised window pauses the game; the player resumes it.
void OnWindowStatus(int status)
{
    if (status == GLUT_HIDDEN) engine->SetPaused(true);
}

}  // namespace

int main(int argc, char** argv)
{
    // Console lines appear as they are printed, also when stdout is a pipe.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    int status = 0;
    DemoRequest demo;
    if (HandleCommandLine(argc, argv, stdout, stderr, status, demo) == CommandLineAction::kExit) return status;
    // A demo to play is read before anything else, so that a file that is
    // none is refused at once.
    std::string problem;
    std::unique_ptr<DemoReader> reader;
    playingDemo = demo.mode == DemoRequest::Mode::kPlay || demo.mode == DemoRequest::Mode::kTimedemo;
    if (playingDemo && !(reader = DemoReader::Open(demo.file, problem))) {
        std::fprintf(stderr, "glomper: %s: %s\n", demo.file.c_str(), problem.c_str());
        return EXIT_FAILURE;
    }
    const std::string recordFile = FromStartFolder(demo.file);
    // Every asset path is relative to the asset tree, wherever the game was started.
    if (!platform::EnterAssetTree()) return EXIT_FAILURE;
    SettingsFile settingsFile(SettingsFilePath());
    Settings settings = settingsFile.Load();
    // A demo plays at the pace it was recorded at, and leaves the player's
    // settings as they are.
    if (reader) settings.relaxedPace = reader->StartsRelaxed();
    std::unique_ptr<DemoWriter> writer;
    if (demo.mode == DemoRequest::Mode::kRecord &&
        !(writer = DemoWriter::Create(recordFile, GameVersion(), settings.relaxedPace, problem))) {
        std::fprintf(stderr, "glomper: %s: cannot be written: %s\n", demo.file.c_str(), problem.c_str());
        return EXIT_FAILURE;
    }
    glutInit(&argc, argv);
    const auto game = std::make_unique<CGlompEngine>("The Glomper", 800, 600);
    engine = game.get();
    engine->UseSettings(settings, reader ? SettingsFile{} : std::move(settingsFile));
    if (settings.fullScreen) EnterFullScreen();
    if (writer) engine->Inputs().RecordTo(std::move(writer), demo.file);
    if (reader) {
        const auto pace = demo.mode == DemoRequest::Mode::kPlay ? PlaybackTiming::Pace::kRecorded
                                                                 : PlaybackTiming::Pace::kAsFastAsItDraws;
        engine->Inputs().PlayFrom(std::move(reader), demo.file, pace);
    } else {
        engine->ShowStartCard();
    }

    glutDisplayFunc(OnFrame);
    glutIdleFunc(OnFrame);
    glutIgnoreKeyRepeat(1);
    glutMotionFunc(OnMouseMotion);
    glutKeyboardFunc(OnKeyboard);
    glutKeyboardUpFunc(OnKeyboardUp);
    glutSpecialFunc(OnSpecialKey);
    glutSpecialUpFunc(OnSpecialKeyUp);
    glutReshapeFunc(OnReshape);
    glutWindowStatusFunc(OnWindowStatus);

    SetDisplayLists(true);
    SetWireframe(false);
    SetTransparency(true);
    SetShowFps(false);

    // Closing the window, or its loss to another program, returns from the
    // loop so that the engine's teardown runs, as main returns, before the
    // game ends.
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
    platform::EndLoopWhenWindowIsLost(glutLeaveMainLoop);
    glutMainLoop();
    return engine->FinishDemo();
}
