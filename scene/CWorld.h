#pragma once
#include <GL/gl.h>

#include <vector>

class CCamera;
class CMusicAudio;
class CSkybox;
class CSoundAudio;
class CSoundSystem;
class CTerrain;
class CTexture;
struct Mesh3DS;

// The level: builds everything at construction in a fixed order, owns the
// main tree (rooted at the terrain) and the sky tree, the sounds and the
// pictures of the display, sets the fixed GL state every frame relies on, and
// runs the per-frame passes over the trees.
class CWorld {
public:
    explicit CWorld(CCamera* camera);
    ~CWorld();
    CWorld(const CWorld&) = delete;
    CWorld& operator=(const CWorld&) = delete;

    // Behaviour and collisions of the main tree; the sky takes no part.
    void Prepare();
    // Motion of the main tree, and deletion of what died.
    void Animate(float deltaTime);
    // The sky tree and the main tree. The sky is drawn behind everything:
    // first under double vision, when the terrain is blended over it, and
    // otherwise just after the opaque terrain (see DrawSkyBehindTerrain).
    void Draw(CCamera* camera);

    CTerrain* terrain = nullptr;  // root of the main tree
    CCamera* camera = nullptr;    // not owned
    CSkybox* skybox = nullptr;    // root of the sky tree, its only member
    CSoundSystem* soundSystem = nullptr;
    CSoundAudio* ambientSound = nullptr;  // looping, from the end of the build on
    CMusicAudio* music = nullptr;         // looping, from the end of the build on
    CTexture* wonTexture = nullptr;       // the won screen
    CTexture* lostTexture = nullptr;      // the lost screen
    GLuint glomperIcon = 0;               // beside the Glomper's bar
    GLuint storeIcon = 0;                 // beside the store bar

private:
    void LoadPictures();
    void PlaceFirModels();
    void PlacePool();
    void PlaceAltar();
    void PlaceSpheres();
    void PlaceFirs();
    void SetFixedState();
    void DrawSkyBehindTerrain(CCamera* camera);
    // A sound handed to the scenery; the world keeps it until the end.
    CSoundAudio* SceneSound(const char* fileName);

    // The two fir pictures the billboards share.
    GLuint firTexture = 0;
    GLuint treeTexture = 0;
    // The 3DS fir shared by the five models, and its picture.
    Mesh3DS* firMesh = nullptr;
    CTexture* firMeshTexture = nullptr;
    std::vector<CSoundAudio*> sceneSounds;
};
