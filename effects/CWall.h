#pragma once
#include <memory>

#include "effects/CCgLoad.h"

class CTexture;

// A decorative corner of two upright panels, 200 long and 30 high, lit per
// pixel through a normal map by the bump programs and a light that circles
// over the ground the corner encloses. After each panel it turns OpenGL
// light 1 towards that light, so the specular light of everything drawn
// later follows it.
class CWall : public CCgLoad {
public:
    CWall();
    // Releases the picture and the normal map.
    ~CWall() override;

    void Draw(CCamera* camera) override;
    // The wall never tests itself against other objects.
    void Prepare() override;

    // The depth of both panels alone, no colour, a little behind them and
    // inside their edges: drawn before what lies behind the wall (the ground,
    // the sky), it keeps that from being shaded where the wall covers it,
    // while the wall, nearer, still passes the depth test over it. Leaves the
    // GL state as found.
    void DrawDepth() const;
    // One lit panel in the plane x = 16 of the current frame.
    void DrawPanel();
    // Its four vertices with the picture's coordinates and the basis rows.
    void DrawQuad();
    // The tangent-space rows of a triangle from its corners and texture
    // coordinates; the identity when the coordinates are collinear.
    static void ComputeTangentBasis(const float corners[3][3], const float texCoords[3][2], float basis[3][3]);

    float lightPosition[3] = {};  // the circling light in the panel's object space
    float lightSpeed = 0.2f;      // angle step factor
    float lightAngle = 0.0f;      // radians
    std::unique_ptr<CTexture> imageTexture;
    std::unique_ptr<CTexture> normalMapTexture;
    platform::shader::Parameter* bumpLightDiffuse = nullptr;
    platform::shader::Parameter* bumpModelViewProj = nullptr;
    platform::shader::Parameter* bumpLightPosition = nullptr;
    float basis[2][3][3] = {};
    float corners[2][3][3] = {};
    float texCoords[2][3][2] = {};
};
