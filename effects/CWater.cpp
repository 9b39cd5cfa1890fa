#include "effects/CWater.h"

#include <GL/gl.h>

#include <cmath>

#include "core/Angles.h"
#include "core/CFrustum.h"
#include "resources/CTexture.h"
#include "resources/Extensions.h"

namespace shader = platform::shader;

float CWater::splashStartTime = 0.0f;

namespace {

constexpr float kWindStep = 0.0009f;      // per frame
constexpr float kPhaseStep = 0.00001f;    // per quad sent
constexpr float kTwoPi = float(2.0 * angle::kPi);
// The water program lifts or lowers the flat grid by at most its waves' and
// splash ring's amplitudes together (0.6 + 0.4 + 0.8).
constexpr float kMostWaveHeight = 1.8f;

}  // namespace

CWater::CWater()
{
    texture = LoadMipmappedTexture("data/pool/water.bmp");

    CheckPrograms(vpWater, "vp_water", fpWater, "fp_water");

    waterWave = shader::GetNamedParameter(vpWater, "IN.wave");
    waterWind = shader::GetNamedParameter(vpWater, "IN.wind");
    waterModelView = shader::GetNamedParameter(vpWater, "ModelView");
    waterModelViewIT = shader::GetNamedParameter(vpWater, "ModelViewIT");
    waterModelViewProj = shader::GetNamedParameter(vpWater, "ModelViewProj");
    waterSplashPosition = shader::GetNamedParameter(vpWater, "SplashPosition");
    waterTime = shader::GetNamedParameter(vpWater, "Time");
    waterStartTime = shader::GetNamedParameter(vpWater, "StartTime");
    // Lookups on a missing program leave errors nobody will read.
    shader::GetError();

    splashX = splashZ = 200.0f;
    hasPlane = false;
    wavePhase = wind = 0.0f;
    radius = 10.0f;
}

CWater::~CWater()
{
    if (vpWater) shader::DestroyProgram(vpWater);
    if (fpWater) shader::DestroyProgram(fpWater);
}

// The water never moves and runs no collision walk of its own; its waves
// run on the level's time, which stands still when the level does.
void CWater::Animate(float deltaTime) { seconds += deltaTime; }

void CWater::Prepare() {}

void CWater::BuildGrid()
{
    for (int i = 0; i < kGridSize; ++i) {
        for (int j = 0; j < kGridSize; ++j) {
            grid[i][j][0] = float(32 - i);
            grid[i][j][1] = 0.0f;
            grid[i][j][2] = float(32 - j);
        }
    }
    // Quad (i, j) runs (i, j), (i+1, j), (i+1, j+1), (i, j+1), each corner
    // with texture coordinates (i/64 - 1, j/64 - 1): the image covers the
    // surface once, less its last 1/64, under the default repeat wrapping.
    quadTexCoords.clear();
    quadPoints.clear();
    const int corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < kGridSize - 1; ++i) {
        for (int j = 0; j < kGridSize - 1; ++j) {
            for (const auto& corner : corners) {
                const int ci = i + corner[0];
                const int cj = j + corner[1];
                quadTexCoords.push_back(float(ci) / 64.0f - 1.0f);
                quadTexCoords.push_back(float(cj) / 64.0f - 1.0f);
                quadPoints.insert(quadPoints.end(), grid[ci][cj], grid[ci][cj] + 3);
            }
        }
    }
}

void CWater::Draw(CCamera*)
{
    // A program that did not compile would leave the surface to whatever the
    // fixed-function stage makes of it; the flat quad is the lake then.
    if (!cgReady || !vpWater || !fpWater) {
        DrawFallback();
        return;
    }
    shader::EnableProfile(vertexProfile);
    glEnable(GL_BLEND);
    shader::EnableProfile(fragmentProfile);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    glPushMatrix();
    glTranslatef(position.x, position.y, position.z);
    glScalef(1.0f, 0.6f, 1.4f);
    DrawSurface(vpWater, fpWater);
    glPopMatrix();

    glDisable(GL_BLEND);
    shader::DisableProfile(vertexProfile);
    shader::DisableProfile(fragmentProfile);
}

void CWater::DrawSurface(shader::Program* vertexProgram, shader::Program* fragmentProgram)
{
    wind -= kWindStep;
    const float now = float(seconds);

    shader::BindProgram(vertexProgram);
    shader::BindProgram(fragmentProgram);

    // Taken after the translation and scale of Draw, so they include both.
    shader::SetStateMatrixParameter(waterModelView, shader::StateMatrix::ModelView, shader::MatrixTransform::Identity);
    shader::SetStateMatrixParameter(waterModelViewIT, shader::StateMatrix::ModelView,
                                    shader::MatrixTransform::InverseTranspose);
    shader::SetStateMatrixParameter(waterModelViewProj, shader::StateMatrix::ModelViewProjection,
                                    shader::MatrixTransform::Identity);
    shader::SetParameter4f(waterTime, now, 0.0f, 0.0f, 0.0f);
    shader::SetParameter4f(waterStartTime, splashStartTime, 0.0f, 0.0f, 0.0f);
    shader::SetParameter3f(waterSplashPosition, splashX, 0.0f, splashZ);
    shader::SetParameter3f(waterWave, wavePhase, 1.0f, 1.0f);
    shader::SetParameter3f(waterWind, wind, 1.0f, 1.0f);

    glBindTexture(GL_TEXTURE_2D, texture->texID);
    // The surface reads its picture's full size only, as every frame has
    // shown it since the pool's and the altar's filter settings first reached
    // the picture left bound after it; set here, the first frame shows it so.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_CULL_FACE);
    glColor4f(0.8f, 0.8f, 1.0f, 0.01f);
    glEnable(GL_COLOR_MATERIAL);

    // The quads in one call from the arrays BuildGrid made, which spares
    // sending 15 876 vertices one by one; none where the whole waving surface
    // lies outside the view or behind the ground, all set up as for a draw.
    const float half = 0.5f * float(kGridSize - 1);
    const Vector3 centre(32.0f - half, 0.0f, 32.0f - half);
    if (!CFrustum::OutOfViewOrHidden(centre, std::sqrt(2.0f * half * half + kMostWaveHeight * kMostWaveHeight))) {
        if (glext::glClientActiveTexture) glext::glClientActiveTexture(GL_TEXTURE0);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, quadPoints.data());
        glTexCoordPointer(2, GL_FLOAT, 0, quadTexCoords.data());
        glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(quadPoints.size() / 3));
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
    }
    // The phase advances per quad sent, 0.03969 per frame at this grid size.
    for (int quad = 0; quad < (kGridSize - 1) * (kGridSize - 1); ++quad) {
        wavePhase += kPhaseStep;
        if (wavePhase > kTwoPi) wavePhase = 0.0f;
    }
    // Culling stays off and colour material on, for what is drawn next.
    glDisable(GL_TEXTURE_2D);
}

void CWater::DrawFallback()
{
    glTranslatef(position.x - 60.0f, position.y, position.z - 60.0f);
    glColor4f(0.0f, 0.5f, 1.0f, 0.5f);
    glEnable(GL_COLOR_MATERIAL);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // These go to the texture bound at this moment, before the water's own.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, texture->texID);
    glEnable(GL_TEXTURE_2D);

    // The normal follows each vertex, so the first corner takes the one
    // current before.
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(64.0f, 0.0f, 0.0f);
    glNormal3f(0.0f, 1.0f, 0.0f);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(0.0f, 0.0f, 0.0f);
    glNormal3f(0.0f, 1.0f, 0.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(0.0f, 0.0f, 64.0f);
    glNormal3f(0.0f, 1.0f, 0.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(64.0f, 0.0f, 64.0f);
    glNormal3f(0.0f, 1.0f, 0.0f);
    glEnd();
}
