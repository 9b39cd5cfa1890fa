#pragma once
#include <memory>
#include <vector>

#include "effects/CCgLoad.h"

class CTexture;

// The lake: a 64 x 64 grid drawn as textured quads, moved into waves by the
// water programs and blended over what lies under it. Without its programs
// (no shader set-up, or a program that did not compile) it draws one flat
// textured quad instead, so the lake never goes missing.
class CWater : public CCgLoad {
public:
    static constexpr int kGridSize = 64;

    CWater();
    // Destroys the two water programs; the texture is released with it.
    ~CWater() override;

    void Animate(float deltaTime) override;
    void Draw(CCamera* camera) override;
    void Prepare() override;

    // Fills the grid: point (i, j) = (32 - i, 0, 32 - j), and the quads the
    // surface sends. Call once before the first Draw.
    void BuildGrid();
    // The waving surface through the given pair of programs.
    void DrawSurface(platform::shader::Program* vertexProgram, platform::shader::Program* fragmentProgram);

    float grid[kGridSize][kGridSize][3] = {};
    float wavePhase = 0.0f;  // radians, sent as "IN.wave"; wraps at 2 pi
    float wind = 0.0f;       // sent as "IN.wind"; falls by 0.0009 a frame
    std::unique_ptr<CTexture> texture;
    float splashX = 200.0f;  // centre of the splash ring, object space
    float splashZ = 200.0f;
    // Seconds of the level's time the lake has animated: the waves' clock,
    // sent as "Time". Summed in double precision, so that hours of play
    // still step it evenly.
    double seconds = 0.0;

    // Start of the splash ring in seconds, shared by every lake.
    static float splashStartTime;

private:
    void DrawFallback();

    // The 63 x 63 quads of the grid, four corners each, as DrawSurface sends
    // them: texture coordinates (s, t) and points (x, y, z). They never change.
    std::vector<float> quadTexCoords;
    std::vector<float> quadPoints;
};
