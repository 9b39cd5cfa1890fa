#include "world/CWorld.h"

#include "audio/CMusicAudio.h"
#include "audio/CSoundAudio.h"
#include "audio/CSoundSystem.h"
#include "core/CCamera.h"
#include "core/CFrustum.h"
#include "core/DisplayLists.h"
#include "core/LevelFacts.h"
#include "core/Toggles.h"
#include "core/TreePasses.h"
#include "effects/CWall.h"
#include "entities/CPlayer.h"
#include "platform/AssetPath.h"
#include "platform/BackgroundTask.h"
#include "platform/BitmapFont.h"
#include "resources/CTargaTexture.h"
#include "resources/CTexture.h"
#include "resources/Load3DS.h"
#include "scenery/CFir.h"
#include "scenery/CSkybox.h"
#include "scenery/CTerrain.h"
#include "world/CreaturePlacement.h"
#include "world/EffectPlacement.h"
#include "world/SceneryPlacement.h"

namespace {

constexpr int kEffectVolume = 128;
constexpr int kAmbienceVolume = 32;

// Filtered linearly, without mipmaps, which it therefore goes without.
std::unique_ptr<CTexture> LoadLinearTexture(const char* fileName)
{
    auto texture = std::make_unique<CTexture>();
    texture->LoadTexture(platform::AssetPath(fileName).c_str());
    glGenTextures(1, &texture->texID);
    glBindTexture(GL_TEXTURE_2D, texture->texID);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    texture->UploadBaseLevel();
    return texture;
}

// Through one reader, with the texture's default parameters; the pixels go
// once uploaded. With an outline, it is set to where the picture's alpha is
// above alphaAbove.
GLuint LoadTargaTexture(CTargaTexture& reader, const char* fileName, CPictureOutline* outline = nullptr,
                        int alphaAbove = 0)
{
    GLuint name = 0;
    glGenTextures(1, &name);
    reader.Load(fileName, name, 0);
    if (outline) {
        *outline = CPictureOutline(reader.pixels.get(), reader.width, reader.height, reader.bitsPerPixel / 8,
                                   alphaAbove);
    }
    reader.Upload(1);
    return name;
}

}  // namespace

CWorld::CWorld(CCamera* camera_) : camera(camera_)
{
    // Every sound of the level is named first, so that the placements can
    // hand them out; a worker then opens the output and loads them while the
    // level is built, which the sound output alone would hold up for about
    // a tenth of a second (longer when no device answers).
    CSoundAudio* quakeSound = SceneSound("media/earthquake.wav");
    CSoundAudio* riseSound = SceneSound("media/glomper_rise.wav");
    CSoundAudio* eatSound = SceneSound("media/glomper_eat.wav");
    CSoundAudio* wallSound = SceneSound("media/wall_rise.wav");
    CSoundAudio* ballSound = SceneSound("media/ball.wav");
    CSoundAudio* giggleSound = SceneSound("media/giggles6.wav");
    CSoundAudio* cluckSound = SceneSound("media/CHICKEN2.wav");
    CSoundAudio* protestSound = SceneSound("media/BLEHH.wav");
    CSoundAudio* ouchSound = SceneSound("media/au.wav");
    CSoundAudio* curseSound = SceneSound("media/shit.wav");
    CSoundAudio* zapSound = SceneSound("media/ZAP.wav");
    CSoundAudio* sphereSound = SceneSound("media/BEEPARCA.wav");
    CSoundAudio* wonderSound = SceneSound("media/wonder.wav");
    wonSound = SceneSound("media/won.wav");
    lostSound = SceneSound("media/lost.wav");
    ambientSound = std::make_unique<CSoundAudio>("media/summer.wav", true, kAmbienceVolume, CAudio::LoadLater{});
    music = std::make_unique<CMusicAudio>("media/canyon.mid", true, kAmbienceVolume, CAudio::LoadLater{});
    platform::BackgroundTask soundStart([this] { StartSound(); });
    DecodeCreatureModelsAhead();

    LoadPictures();

    // The player starts beside the store, looking along +z.
    camera->yaw = 0.0f;
    camera->position.x = level::kStartX;
    camera->position.z = level::kStartZ;

    // The terrain first: it loads the extensions everything after it uses.
    terrain = std::make_unique<CTerrain>(256, 0.4f);

    // The level, in the order of the terrain's children. The random draws of
    // the placements follow each other in this order; the generator is never
    // seeded, so the layout is the same on every run.
    player = PlacePlayer(terrain.get(), camera);
    LoadFirMesh();
    PlaceFirModels(terrain.get(), firMesh.get());
    glomper = PlaceGlomper(terrain.get(), riseSound, eatSound);
    skybox = std::make_unique<CSkybox>();
    skybox->position = Vector3();
    PlaceFire(terrain.get());
    wall = PlaceWall(terrain.get());
    PlaceObstacles(terrain.get(), wallSound, ballSound);
    PlaceChickens(terrain.get(), cluckSound, giggleSound);
    PlaceGirls(terrain.get(), player, protestSound, ouchSound, giggleSound);
    PlaceMen(terrain.get());
    PlaceHobgoblins(terrain.get());
    PlacePool(terrain.get());
    PlaceWater(terrain.get());
    PlaceAltar(terrain.get(), zapSound);
    PlaceSpheres(terrain.get(), sphereSound);
    PlaceFirs(terrain.get(), firTexture, firOutline, treeTexture, treeOutline);
    player->SetSounds(wonderSound, quakeSound, curseSound);
    PlaceFountain(terrain.get());
    PlaceVolcano(terrain.get());

    SetFixedState();
    platform::BuildBitmapFont(displaylist::kFontBase, 0, 255);
    // Nothing plays a sound before the build is over.
    soundStart.Wait();
}

CWorld::~CWorld()
{
    // The tree first: its objects point at the sounds, the mesh and the
    // pictures the members below hold.
    terrain.reset();
    const GLuint names[] = {firTexture, treeTexture, glomperIcon, storeIcon, chickenIcon, girlIcon};
    glDeleteTextures(GLsizei(sizeof names / sizeof names[0]), names);
}

void CWorld::LoadPictures()
{
    wonTexture = LoadLinearTexture("data/general/won.bmp");
    lostTexture = LoadLinearTexture("data/general/lost.bmp");

    CTargaTexture reader;
    // The billboards cut their trees out with an alpha test.
    const int treeAlpha = static_cast<int>(CFir::kAlphaCut * 255.0f);
    firTexture = LoadTargaTexture(reader, "data/fir.tga", &firOutline, treeAlpha);
    treeTexture = LoadTargaTexture(reader, "data/_tree.tga", &treeOutline, treeAlpha);
    glomperIcon = LoadTargaTexture(reader, "data/hud/glomper.tga");
    storeIcon = LoadTargaTexture(reader, "data/hud/store.tga");
    chickenIcon = LoadTargaTexture(reader, "data/hud/chicken.tga");
    girlIcon = LoadTargaTexture(reader, "data/hud/girl.tga");
}

CSoundAudio* CWorld::SceneSound(const char* fileName)
{
    sceneSounds.push_back(std::make_unique<CSoundAudio>(fileName, false, kEffectVolume, CAudio::LoadLater{}));
    return sceneSounds.back().get();
}

void CWorld::StartSound()
{
    soundSystem = std::make_unique<CSoundSystem>();
    // The song, whose sound font takes about as long to load as the ambience,
    // loads beside the samples.
    platform::BackgroundTask song([this] {
        music->Load();
        music->Play();
    });
    for (const auto& sound : sceneSounds) sound->Load();
    ambientSound->Load();
    ambientSound->Play();
    song.Wait();
}

void CWorld::LoadFirMesh()
{
    firMeshTexture = LoadLinearTexture("data\\green.bmp");
    firMesh = std::make_unique<Mesh3DS>();
    Load3DS(firMesh.get(), platform::AssetPath("data\\fir.3DS").c_str());
    firMesh->textureId = static_cast<int32_t>(firMeshTexture->texID);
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

void CWorld::Prepare() { PrepareTree(terrain.get()); }

void CWorld::Animate(float deltaTime) { AnimateTree(terrain.get(), deltaTime); }

void CWorld::Draw(CCamera* cam)
{
    // The terrain tells what it hides as it draws; nothing is hidden by a
    // ground this frame has not drawn.
    CFrustum::SetGround(nullptr, nullptr);
    if (terrain->doubleVision) {
        DrawTree(skybox.get(), cam);
        DrawTree(terrain.get(), cam);
    } else {
        DrawSkyBehindTerrain(cam);
    }
    CFrustum::SetGround(nullptr, nullptr);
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
    // The wall stands in front of much of the sky and of the far ground at
    // many headings: its depth, in the terrain's frame as the wall's own
    // drawing is, goes first, so that neither is shaded where the wall then
    // covers it. In wireframe the wall covers only its edges, and what lies
    // behind it shows between them.
    if (wall && !GetWireframe()) {
        glPushMatrix();
        CTerrain::EnterFrame();
        wall->DrawDepth();
        glPopMatrix();
    }
    DrawObject(terrain.get(), cam);

    glPushMatrix();
    glLoadMatrixf(view);
    glPushAttrib(GL_CURRENT_BIT | GL_ENABLE_BIT | GL_TEXTURE_BIT);
    DrawTree(skybox.get(), cam);
    glPopAttrib();
    glPopMatrix();
    // A software renderer rasterizes only what it has been handed: the ground
    // and the sky, most of the screen, are filled while the objects are
    // submitted instead of all after the swap (a wide view of the terrain
    // hands over its nearest chunk earlier still). Further flushes between the
    // objects cost more than they overlap once the renderer has many threads.
    glFlush();

    if (terrain->HasChild()) {
        glPushMatrix();
        DrawTree(terrain->FirstChild(), cam);
        glPopMatrix();
    }
    glPopMatrix();
}
