#include "FrameDriver.h"

#include <GL/freeglut.h>

#include <chrono>
#include <memory>

#include "app/CGlompEngine.h"
#include "core/CCamera.h"
#include "core/LevelFacts.h"
#include "core/TreePasses.h"
#include "entities/GameState.h"
#include "resources/CTexture.h"
#include "resources/Extensions.h"
#include "scenery/CTerrain.h"
#include "world/CWorld.h"

namespace bench {

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kTurnStep = 15;  // degrees between headings

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    // Blocks until GL has carried out the commands issued so far; without it the clock would be
    // read while rendering is still queued.
    glFinish();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

FrameDriver::FrameDriver(CGlompEngine& engine_) : engine(engine_) {}

FrameDriver::~FrameDriver() = default;

std::vector<float> FrameDriver::Turn()
{
    std::vector<float> headings;
    // Stops short of 360, which would repeat heading 0: the turn is 0, 15 and so on up to 345, 24
    // headings.
    for (int yaw = 0; yaw < 360; yaw += kTurnStep) {
        headings.push_back(float(yaw));
    }
    return headings;
}

void FrameDriver::KeepPlaying()
{
    if (engine.GetGameState()->endShown) engine.Restart();
}

void FrameDriver::PlaceEye(float yaw)
{
    KeepPlaying();
    CCamera* camera = engine.GetCamera();
    camera->position = {level::kStartX, GetTerrainHeight(level::kStartX, level::kStartZ), level::kStartZ};
    camera->yaw = yaw;
    camera->pitch = 0.0f;
    camera->velocity = {};
}

double FrameDriver::GameFrame(float yaw)
{
    PlaceEye(yaw);
    const auto start = std::chrono::steady_clock::now();
    // The step is fixed, however long the frame really takes.
    engine.GameCycle(kFrameSeconds);
    return SecondsSince(start);
}

double FrameDriver::TerrainFrame(float yaw)
{
    PlaceEye(yaw);
    const auto start = std::chrono::steady_clock::now();
    engine.BeginFrame();
    engine.GetCamera()->Update(0.0f);
    glPushMatrix();
    DrawObject(engine.GetWorld()->terrain.get(), engine.GetCamera());
    glPopMatrix();
    glutSwapBuffers();
    return SecondsSince(start);
}

double FrameDriver::LockedFramesPerSecond(double seconds)
{
    PlaceEye(0.0f);
    // The loop draws the frames; a window expose needs no drawing of its own.
    glutDisplayFunc([] {});
    const auto start = std::chrono::steady_clock::now();
    int frames = 0;
    double elapsed = 0.0;
    while (elapsed < seconds) {
        KeepPlaying();
        glutMainLoopEvent();
        engine.LockedFrame();
        ++frames;
        elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    return frames / elapsed;
}

std::vector<unsigned char> FrameDriver::Picture(float yaw)
{
    PlaceEye(yaw);
    engine.BeginFrame();
    engine.GetCamera()->Update(0.0f);
    engine.GetWorld()->Draw(engine.GetCamera());
    glFinish();
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    std::vector<unsigned char> pixels(size_t(viewport[2]) * viewport[3] * 4);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(viewport[0], viewport[1], viewport[2], viewport[3], GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

double FrameDriver::BareFrame()
{
    const auto start = std::chrono::steady_clock::now();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glutSwapBuffers();
    return SecondsSince(start);
}

double FrameDriver::LayerFrame()
{
    // Loaded, untimed, at the first layer rather than before the first frame:
    // the start's figures count the game's own work, in the state it leaves.
    if (!detail) {
        detail = std::make_unique<CTexture>();
        detail->LoadTexture("data/terrain/tile.tga");
        glGenTextures(1, &detail->texID);
        glBindTexture(GL_TEXTURE_2D, detail->texID);
        detail->Upload();
    }
    const auto start = std::chrono::steady_clock::now();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Eye space, the layer 500 units away so that the fog has its usual weight.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(-1.0, 1.0, -1.0, 1.0, 1.0, 1000.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();

    glEnable(GL_DEPTH_TEST);
    glEnable(GL_FOG);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glext::glActiveTexture(GL_TEXTURE0);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBindTexture(GL_TEXTURE_2D, GetTerrainColorMap()->texID);
    glext::glActiveTexture(GL_TEXTURE1);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    glTexEnvi(GL_TEXTURE_ENV, GL_RGB_SCALE, 2);
    glBindTexture(GL_TEXTURE_2D, detail->texID);

    // The detail repeats about as often across the view as on the near ground.
    constexpr float kRepeats = 32.0f;
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    glBegin(GL_QUADS);
    for (const auto& c : corners) {
        glext::glMultiTexCoord2f(GL_TEXTURE0, (c[0] + 1) / 2, (c[1] + 1) / 2);
        glext::glMultiTexCoord2f(GL_TEXTURE1, (c[0] + 1) / 2 * kRepeats, (c[1] + 1) / 2 * kRepeats);
        glVertex3f(c[0], c[1], -500.0f);
    }
    glEnd();

    glDisable(GL_TEXTURE_2D);
    glext::glActiveTexture(GL_TEXTURE0);
    glDisable(GL_TEXTURE_2D);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glutSwapBuffers();
    return SecondsSince(start);
}

}  // namespace bench
