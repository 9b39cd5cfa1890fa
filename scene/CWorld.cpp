#include "scene/CWorld.h"

#include "app/CCamera.h"
#include "audio/CMusicAudio.h"
#include "audio/CSoundAudio.h"
#include "audio/CSoundSystem.h"
#include "platform/AssetPath.h"
#include "platform/BitmapFont.h"
#include "platform/Random.h"
#include "resources/C3DSModel.h"
#include "resources/CTargaTexture.h"
#include "resources/CTexture.h"
#include "resources/Load3DS.h"
#include "scene/TreePasses.h"
#include "scenery/CAltar.h"
#include "scenery/CFir.h"
#include "scenery/CPool.h"
#include "scenery/CSkybox.h"
#include "scenery/CSphere.h"
#include "scenery/CTerrain.h"

namespace {

constexpr int kEffectVolume = 128;
constexpr int kAmbienceVolume = 32;

constexpr int kFirModelCount = 5;
constexpr int kSphereCount = 11;
constexpr int kFirCount = 60;
// Firs keep off slopes of more than 20 per cell and off the heights.
constexpr int kFirSteepness = 20;
constexpr int kFirTreeLine = 181;
// A sound terrain offers the firs their places in a few hundred attempts;
// one that offers none must not hold up the start for ever.
constexpr int kMostFirAttempts = 1000000;

CTexture* LoadLinearTexture(const char* fileName)
{
    CTexture* texture = new CTexture;
    texture->LoadTexture(platform::AssetPath(fileName).c_str());
    glGenTextures(1, &texture->texID);
    glBindTexture(GL_TEXTURE_2D, texture->texID);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    texture->Upload();
    return texture;
}

// Through one reader, with the texture's default parameters; the pixels go
// once uploaded.
GLuint LoadTargaTexture(CTargaTexture& reader, const char* fileName)
{
    GLuint name = 0;
    glGenTextures(1, &name);
    reader.Load(fileName, name, 0);
    reader.Upload(1);
    return name;
}

}  // namespace

CWorld::CWorld(CCamera* camera_) : camera(camera_)
{
    LoadPictures();

    // The player starts beside the store, looking along +z.
    camera->yaw = 0.0f;
    camera->position.x = 170.0f;
    camera->position.z = 60.0f;

    soundSystem = new CSoundSystem;

    // The terrain first: it loads the extensions everything after it uses.
    terrain = new CTerrain(256, 0.4f);

    // The level, in the order of the terrain's children. The random draws of
    // the placements follow each other in this order; the generator is never
    // seeded, so the layout is the same on every run.
    PlaceFirModels();
    skybox = new CSkybox;
    skybox->position = Vector3();
    PlacePool();
    PlaceAltar();
    PlaceSpheres();
    PlaceFirs();

    ambientSound = new CSoundAudio("media/summer.wav", true, kAmbienceVolume);
    ambientSound->Play();
    music = new CMusicAudio("media/canyon.mid", true, kAmbienceVolume);
    music->Play();

    SetFixedState();
    platform::BuildBitmapFont(1000, 0, 255);
}

CWorld::~CWorld()
{
    delete terrain;
    for (CSoundAudio* sound : sceneSounds) {
        delete sound;
    }
    delete music;
    delete ambientSound;
    delete soundSystem;
    delete lostTexture;
    delete wonTexture;
    delete skybox;
    delete firMesh;
    delete firMeshTexture;
    const GLuint names[] = {firTexture, treeTexture, glomperIcon, storeIcon};
    glDeleteTextures(4, names);
}

void CWorld::LoadPictures()
{
    wonTexture = LoadLinearTexture("data/general/won.bmp");
    lostTexture = LoadLinearTexture("data/general/lost.bmp");

    CTargaTexture reader;
    firTexture = LoadTargaTexture(reader, "data/fir.tga");
    treeTexture = LoadTargaTexture(reader, "data/_tree.tga");
    glomperIcon = LoadTargaTexture(reader, "data/hud/glomper.tga");
    storeIcon = LoadTargaTexture(reader, "data/hud/store.tga");
}

CSoundAudio* CWorld::SceneSound(const char* fileName)
{
    sceneSounds.push_back(new CSoundAudio(fileName, false, kEffectVolume));
    return sceneSounds.back();
}

void CWorld::PlaceFirModels()
{
    firMeshTexture = LoadLinearTexture("data\\green.bmp");
    firMesh = new Mesh3DS();
    Load3DS(firMesh, platform::AssetPath("data\\fir.3DS").c_str());
    firMesh->textureId = static_cast<int32_t>(firMeshTexture->texID);

    for (int i = 0; i < kFirModelCount; ++i) {
        C3DSModel* model = new C3DSModel(firMesh);
        const int x = RandomInt(800) + 100;
        const int z = RandomInt(800) + 100;
        // On the grid sample, not the interpolated height.
        model->position = Vector3(float(x), float(GetTerrainGridHeight(x, z)), float(z));
        model->radius = 5.0f;
        model->AttachTo(terrain);
    }
}

void CWorld::PlacePool()
{
    // At a fixed height, whatever the ground under it.
    CPool* pool = new CPool;
    pool->position = Vector3(69.0f, 148.5f, 75.0f);
    pool->AttachTo(terrain);
}

void CWorld::PlaceAltar()
{
    CAltar* altar = new CAltar;
    altar->sound = SceneSound("media/ZAP.wav");
    altar->position = Vector3(220.0f, GetTerrainHeight(220.0f, 100.0f), 100.0f);
    altar->AttachTo(terrain);
}

void CWorld::PlaceSpheres()
{
    CSoundAudio* sound = SceneSound("media/BEEPARCA.wav");
    for (int i = 0; i < kSphereCount; ++i) {
        CSphere* sphere = new CSphere;
        sphere->AttachTo(terrain);
        const int x = RandomInt(700) + 200;
        const int z = RandomInt(700) + 200;
        sphere->position = Vector3(float(x), GetTerrainHeight(float(x), float(z)), float(z));
        sphere->SetSize(4.0f);
        sphere->radius = 10.0f;
        sphere->sound = sound;
    }
}

void CWorld::PlaceFirs()
{
    int placed = 0;
    for (int attempt = 0; placed < kFirCount && attempt < kMostFirAttempts; ++attempt) {
        // A rejected spot uses up its two draws.
        const int x = RandomInt(800) + 150;
        const int z = RandomInt(800) + 200;
        const int height = static_cast<int>(GetTerrainHeight(float(x), float(z)));
        if (terrain->IsSteepCell(x, z, kFirSteepness) || height >= kFirTreeLine) {
            continue;
        }
        CFir* fir = new CFir;
        fir->position = Vector3(float(x), float(height), float(z));
        fir->AttachTo(terrain);
        fir->SetSize(float(RandomInt(40) + 40));
        fir->radius = 3.0f;
        // 8 in 30 take the second picture.
        fir->texture = RandomInt(30) < 8 ? treeTexture : firTexture;
        ++placed;
    }
}

void CWorld::SetFixedState()
{
    // No light is placed here: the terrain places light 0 every frame.
    const GLfloat diffuse0[4] = {0.4f, 0.4f, 0.4f, 1.0f};
    const GLfloat ambient0[4] = {0.6f, 0.6f, 0.6f, 1.0f};
    const GLfloat specular1[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse0);
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient0);
    glEnable(GL_LIGHT0);
    glLightfv(GL_LIGHT1, GL_SPECULAR, specular1);
    glEnable(GL_LIGHT1);
    glEnable(GL_LIGHTING);

    glDepthFunc(GL_LEQUAL);
    glEnable(GL_DEPTH_TEST);

    const GLfloat fogColor[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glFogi(GL_FOG_MODE, GL_EXP2);
    glFogfv(GL_FOG_COLOR, fogColor);
    glFogf(GL_FOG_DENSITY, 0.001f);
    glHint(GL_FOG_HINT, GL_DONT_CARE);
    glEnable(GL_FOG);

    glShadeModel(GL_SMOOTH);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    // The function stays set for the objects that switch the test on themselves.
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.0f);
    glDisable(GL_ALPHA_TEST);

    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
}

void CWorld::Prepare() { PrepareTree(terrain); }

void CWorld::Animate(float deltaTime) { AnimateTree(terrain, deltaTime); }

void CWorld::Draw(CCamera* cam)
{
    if (terrain->doubleVision) {
        DrawTree(skybox, cam);
        DrawTree(terrain, cam);
        return;
    }
    DrawSkyBehindTerrain(cam);
}

// The opaque terrain covers most of the view, so the sky goes after it and is
// shaded only where the terrain left the far depth: with the depth test on for
// both, the nearer surface wins in either order and the picture is the same,
// for about a tenth of the frame's work. Everything else sees what sky-first
// drawing gives it: the terrain's texture parameters reach the sky's last
// face, bound as the sky leaves it; the sky is drawn under the view alone, as
// its own tree is; and what the sky changes is put back before the terrain's
// children, which inherit the state the terrain leaves.
void CWorld::DrawSkyBehindTerrain(CCamera* cam)
{
    GLfloat view[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, view);
    skybox->BindLastFace();
    glPushMatrix();
    DrawObject(terrain, cam);

    glPushMatrix();
    glLoadMatrixf(view);
    glPushAttrib(GL_CURRENT_BIT | GL_ENABLE_BIT | GL_TEXTURE_BIT);
    DrawTree(skybox, cam);
    glPopAttrib();
    glPopMatrix();

    if (terrain->HasChild()) {
        glPushMatrix();
        DrawTree(terrain->FirstChild(), cam);
        glPopMatrix();
    }
    glPopMatrix();
}
