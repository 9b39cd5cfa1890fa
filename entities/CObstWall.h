#pragma once
#include <memory>

#include "core/DisplayLists.h"
#include "entities/CObstacle.h"

class CSoundAudio;
class CTexture;

// A textured stone wall, sunk under the ground until the player comes within
// 100. It blocks a walking player; a jumping one passes over it (the
// player's reaction). Its faces are compiled once into display list 4.
class CObstWall : public CObstacle {
public:
    // Loads the stone texture and builds the wall's plane.
    CObstWall();
    ~CObstWall() override;
    CObstWall(const CObstWall&) = delete;
    CObstWall& operator=(const CObstWall&) = delete;

    void SetLength(float value) { length = value; }
    void SetHeight(float value) { height = value; }
    void SetWidth(float value) { width = value; }

    // Up at the ground when the player is within 100, 60 below otherwise,
    // sounding riseSound in the frame it comes up; then the collision walk.
    void Prepare() override;
    // Turned along world x; from display list 4 when display lists are on.
    void Draw(CCamera* camera) override;
    ObjectKind Kind() const override { return ObjectKind::Wall; }
    // The vertical plane z = 425 the wall stands in.
    void BuildPlanes() override;
    // Two sides and the top, in the wall's own frame: x 0 to width, y 0 to
    // height, z width to length.
    void DrawGeometry();

    // The fixed display-list name of the wall's faces.
    static constexpr GLuint kDisplayList = displaylist::kWallObstacle;
    static constexpr float kRiseDistance = 100.0f;
    static constexpr float kSunkDepth = 60.0f;

    float baseHeight = 0.0f;  // height the wall is drawn at
    float length = 0.0f;
    float height = 0.0f;
    float width = 0.0f;
    bool listBuilt = false;
    bool raised = false;  // stood at the ground in the last Prepare
    std::unique_ptr<CTexture> wallTexture;
    CSoundAudio* riseSound = nullptr;  // not owned
};
