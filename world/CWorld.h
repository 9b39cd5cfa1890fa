#pragma once
#include <GL/gl.h>

#include <memory>
#include <vector>

#include "resources/CPictureOutline.h"

class CCamera;
class CGlomper;
class CMusicAudio;
class CPlayer;
class CSkybox;
class CSoundAudio;
class CSoundSystem;
class CTerrain;
class CTexture;
class CWall;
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

    // Released in the reverse order of these lines, after the main tree: the
    // sound system outlives every sound.
    std::unique_ptr<CSoundSystem> soundSystem;
    std::unique_ptr<CSoundAudio> ambientSound;  // looping, from the end of the build on
    std::unique_ptr<CMusicAudio> music;         // looping, from the end of the build on
    std::unique_ptr<CTexture> wonTexture;       // the won screen
    std::unique_ptr<CTexture> lostTexture;      // the lost screen
    std::unique_ptr<CSkybox> skybox;            // root of the sky tree, its only member
    std::unique_ptr<CTerrain> terrain;          // root of the main tree
    CCamera* camera = nullptr;                  // not owned
    CPlayer* player = nullptr;    // the terrain's first child; its store decides the loss
    CGlomper* glomper = nullptr;  // in the main tree; its appetite decides the win
    CWall* wall = nullptr;        // in the main tree; its depth goes before the sky
    CSoundAudio* wonSound = nullptr;            // at the game's end, won; not owned
    CSoundAudio* lostSound = nullptr;           // at the game's end, lost; not owned
    GLuint glomperIcon = 0;                     // beside the Glomper's bar
    GLuint storeIcon = 0;                       // beside the store bar
    GLuint chickenIcon = 0;                     // a carried chicken's slot
    GLuint girlIcon = 0;                        // a carried girl's slot

private:
    void LoadPictures();
    void LoadFirMesh();
    void SetFixedState();
    void DrawSkyBehindTerrain(CCamera* camera);
    // A sound handed to the scenery, loaded by StartSound; the world keeps
    // it until the end.
    CSoundAudio* SceneSound(const char* fileName);
    // Opens the sound output, loads every sound named so far and starts the
    // ambience and the music, the song on a worker of its own. It runs on a
    // worker during the build, and touches nothing but the sound members.
    void StartSound();

    // The two fir pictures the billboards share, and where each shows.
    GLuint firTexture = 0;
    GLuint treeTexture = 0;
    CPictureOutline firOutline;
    CPictureOutline treeOutline;
    // The 3DS fir shared by the five models, and its picture.
    std::unique_ptr<CTexture> firMeshTexture;
    std::unique_ptr<Mesh3DS> firMesh;
    std::vector<std::unique_ptr<CSoundAudio>> sceneSounds;
};
