#pragma once

class CCamera;
class CObject;

// The level: owns the main tree (rooted at the terrain) and the sky tree, and
// runs the per-frame passes over them.
class CWorld {
public:
    explicit CWorld(CCamera* camera);
    ~CWorld();
    CWorld(const CWorld&) = delete;
    CWorld& operator=(const CWorld&) = delete;

    void Prepare();
    void Animate(float deltaTime);
    // The sky tree first, so that everything else is drawn over it.
    void Draw(CCamera* camera);

    CObject* terrain = nullptr;  // root of the main tree
    CCamera* camera = nullptr;   // not owned
    CObject* skybox = nullptr;   // root of the sky tree
};
