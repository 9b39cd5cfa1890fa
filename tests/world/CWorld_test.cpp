#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

#include "core/CCamera.h"
#include "core/DisplayLists.h"
#include "audio/CMusicAudio.h"
#include "audio/CSoundAudio.h"
#include "effects/CFire.h"
#include "effects/CVolcano.h"
#include "effects/CWall.h"
#include "effects/CWater.h"
#include "effects/CWonder.h"
#include "platform/MessageBox.h"
#include "platform/Random.h"
#include "platform/SoundDevice.h"
#include "resources/C3DSModel.h"
#include "resources/CTexture.h"
#include "entities/CChicken.h"
#include "entities/CGirl.h"
#include "entities/CGlomper.h"
#include "entities/CHobgoblin.h"
#include "entities/CMan.h"
#include "entities/CObstScheangl.h"
#include "entities/CObstWall.h"
#include "entities/CPlayer.h"
#include "testsupport/GameFolder.h"
#include "world/CWorld.h"
#include "scenery/CAltar.h"
#include "scenery/CFir.h"
#include "scenery/CPool.h"
#include "scenery/CSkybox.h"
#include "scenery/CSphere.h"
#include "scenery/CTerrain.h"
#include "testsupport/GLTestContext.h"
#include "testsupport/HeightmapOracle.h"
#include "testsupport/MessageRecorder.h"
#include "testsupport/ScopedGameFolder.h"

namespace {

// Samples along one side of the square heightmap, which holds one byte per sample: a full map is
// 1024 * 1024 = 1048576 bytes.
constexpr int kSide = 1024;

using testsupport::HeightmapOracle;

// One accepted fir. secondPicture only sorts the firs into two groups by their draw; the tests
// compare texture names within and between the groups and do not say which image belongs to which.
struct FirSpot {
    Vector3 position;
    float size;
    bool secondPicture;
};

// A chicken's start. Its heading is drawn right after its position, whereas the replay keeps no
// heading for girls and hobgoblins.
struct Walker {
    Vector3 position;
    float heading;
};

// The expected outcome of one build. Each vector is filled in build order, which is also sibling
// order in the tree, so the tests pair entry i with the i-th child of that type from ChildrenOf.
struct Layout {
    std::vector<Vector3> firModels;
    std::vector<Walker> chickens;
    std::vector<Vector3> walkingGirls;  // the four that start outside the store
    std::vector<Vector3> hobgoblins;
    std::vector<Vector3> spheres;
    std::vector<FirSpot> firs;
};

// The level build's random draws, replayed in the order the build makes them
// from the generator's start state. A step that joins the build (creatures,
// effects) is mirrored here by its own draws at its place in the sequence.
Layout ReplayLevelBuild(const HeightmapOracle& map)
{
    // The seed must equal the one SetUpTestSuite sets before it makes the world. A draw whose
    // result is thrown away still moves the generator on, so the unused draws below are as
    // necessary as the used ones: leaving one out would shift each later position.
    Layout layout;
    platform::srand(1);
    const auto draw = [](int n) { return platform::rand() % n; };

    // The terrain's colour map: three noise draws per texel.
    for (int i = 0; i < 3 * 128 * 128; ++i) draw(8);

    // Five 3DS firs, x before z, on the grid sample.
    for (int i = 0; i < 5; ++i) {
        // The draws go into named variables one statement at a time because C++ leaves the
        // evaluation order of function arguments open; two draws inside one call could swap x and
        // z. Both end up in 100 to 899.
        const int x = draw(800) + 100;
        const int z = draw(800) + 100;
        layout.firModels.emplace_back(float(x), float(map.At(x, z)), float(z));
    }

    // The fire's prewarm draws a picture for every puff it starts; how many
    // follows from its own clock, so a fire of the same make stands in here.
    {
        // The limit has to match the 30 particles of the level's own fire, since another number of
        // puffs would take another number of draws and move everything placed afterwards. The fire
        // itself is thrown away at the end of the block.
        CFire fire(0, 0, 0);
        fire.SetMaxParticles(30);
        fire.Prewarm();
    }

    // Five chickens on the ground plane, z before x, then the heading.
    for (int i = 0; i < 5; ++i) {
        // Spawn coordinates run from 200 to 999, and the heading is a whole number from 0 to 359.
        // The height stays 0 here, unlike the firs and spheres, which stand on the heightmap
        // sample.
        const int z = draw(800) + 200;
        const int x = draw(800) + 200;
        const float heading = float(draw(360));
        layout.chickens.push_back({Vector3(float(x), 0.0f, float(z)), heading});
    }

    // Eight girls, one unused draw each; the last four at a spawn point, z first.
    for (int k = 1; k <= 8; ++k) {
        // Girls 1 to 4 take this single draw and girls 5 to 8 take three, so the loop uses 4 * 1 +
        // 4 * 3 = 16 draws. The first four have fixed places, which the creature test works out
        // for itself.
        draw(800);
        if (k <= 4) continue;
        const int z = draw(800) + 200;
        const int x = draw(800) + 200;
        layout.walkingGirls.emplace_back(float(x), 0.0f, float(z));
    }

    // Two hobgoblins at a spawn point, then an unused draw.
    for (int i = 0; i < 2; ++i) {
        // Three draws for each hobgoblin. The last one gives no value but must stay, or the first
        // sphere would take its x from it.
        const int z = draw(800) + 200;
        const int x = draw(800) + 200;
        layout.hobgoblins.emplace_back(float(x), 0.0f, float(z));
        draw(800);
    }

    // Eleven spheres; at whole coordinates the interpolated height is the sample.
    for (int i = 0; i < 11; ++i) {
        // Both coordinates lie in 200 to 899. They are whole numbers, so the test can compare
        // heights exactly instead of within a tolerance.
        const int x = draw(700) + 200;
        const int z = draw(700) + 200;
        layout.spheres.emplace_back(float(x), float(map.At(x, z)), float(z));
    }

    // Sixty firs off steep cells and below 181; a rejected spot uses its two draws.
    while (layout.firs.size() < 60) {
        // x lies in 150 to 949 and z in 200 to 999. The loop has no limit on attempts and ends
        // only when sixty spots have passed, so the replay needs a map that offers them, such as
        // the game's own; the flat map of the last test would keep it running.
        const int x = draw(800) + 150;
        const int z = draw(800) + 200;
        const int h = map.At(x, z);
        // The rejection comes before the size and picture draws, so a refused spot costs two draws
        // and an accepted one four. Drawing the size first would put the generator out of step at
        // the first refusal.
        if (map.IsSteepCell(x, z, 20) || h >= 181) continue;
        // Sizes run from 40 to 79. Of the 30 possible picture draws, 0 to 7 choose the second
        // picture, so roughly 27 percent of the firs get it.
        const float size = float(draw(40) + 40);
        const bool second = draw(30) < 8;
        layout.firs.push_back({Vector3(float(x), float(h), float(z)), size, second});
    }
    return layout;
}

// Collects the direct children of root that are a T, in sibling order, without going down to
// grandchildren. The match is by dynamic_cast, so types derived from T count as well, and
// ChildrenOf<CObject> returns all the children. A root without children gives an empty vector.
template <typename T>
std::vector<T*> ChildrenOf(CObject* root)
{
    std::vector<T*> found;
    CObject* node = root->FirstChild();
    while (node) {
        if (T* object = dynamic_cast<T*>(node)) found.push_back(object);
        // The end of the list is told by IsLastSibling and not by a null pointer, so the walk
        // stops here before it asks the last child for its Next.
        if (node->IsLastSibling()) break;
        node = node->Next();
    }
    return found;
}

// Names the kinds of root's children in sibling order, with a run of the same kind folded into one
// entry: five chickens in a row give one "chicken". A kind that turns up again later gets a second
// entry, so an object out of its place shows. The numbers in a run have to be checked separately.
std::vector<std::string> ChildKinds(CObject* root)
{
    std::vector<std::string> kinds;
    CObject* node = root->FirstChild();
    while (node) {
        // The first cast that succeeds decides the name, so a type derived from another in this
        // list has to be tested before its base. A type not listed falls through to its typeid
        // name, which then appears in the failure message.
        const char* kind = dynamic_cast<CPlayer*>(node)          ? "player"
                           : dynamic_cast<CGlomper*>(node)       ? "glomper"
                           : dynamic_cast<CObstWall*>(node)      ? "wall obstacle"
                           : dynamic_cast<CObstScheangl*>(node)  ? "ball"
                           : dynamic_cast<CMan*>(node)           ? "man"
                           : dynamic_cast<CChicken*>(node)   ? "chicken"
                           : dynamic_cast<CGirl*>(node)      ? "girl"
                           : dynamic_cast<CHobgoblin*>(node) ? "hobgoblin"
                           : dynamic_cast<C3DSModel*>(node)  ? "3ds"
                           : dynamic_cast<CPool*>(node)   ? "pool"
                           : dynamic_cast<CAltar*>(node)  ? "altar"
                           : dynamic_cast<CSphere*>(node) ? "sphere"
                           : dynamic_cast<CFir*>(node)    ? "fir"
                           : dynamic_cast<CFire*>(node)   ? "fire"
                           : dynamic_cast<CWall*>(node)   ? "wall"
                           : dynamic_cast<CWater*>(node)  ? "water"
                           : dynamic_cast<CWonder*>(node) ? "fountain"
                           : dynamic_cast<CVolcano*>(node) ? "volcano"
                                                          : typeid(*node).name();
        if (kinds.empty() || kinds.back() != kind) kinds.push_back(kind);
        if (node->IsLastSibling()) break;
        node = node->Next();
    }
    return kinds;
}

// One world for the suite, built from the game folder as the game builds it.
class World : public ::testing::Test {
protected:
    // The context comes first because the build creates textures and display lists, and the
    // recorder comes before the world so that it catches boxes shown during construction. The seed
    // matches the replay's. Standard output is captured around the constructor alone, so printed
    // holds the build's lines and nothing from the tests.
    static void SetUpTestSuite()
    {
        testing_gl::EnsureContext();
        boxes = new testsupport::MessageRecorder;
        camera = new CCamera;
        platform::srand(1);
        testing::internal::CaptureStdout();
        world = new CWorld(camera);
        printed = testing::internal::GetCapturedStdout();
    }
    // The world goes before the camera because its player holds a pointer to that camera, and the
    // recorder stays in place until both are gone.
    static void TearDownTestSuite()
    {
        delete world;
        delete camera;
        delete boxes;
    }

    // Static because GoogleTest makes a new fixture object for each test while the world is built
    // once. A change one test makes to the world or the camera is therefore seen by the tests that
    // run after it.
    static testsupport::MessageRecorder* boxes;
    static CCamera* camera;
    static CWorld* world;
    static std::string printed;
};

CCamera* World::camera = nullptr;
CWorld* World::world = nullptr;
testsupport::MessageRecorder* World::boxes = nullptr;
std::string World::printed;

TEST_F(World, MainTreeIsTheTerrainWithTheSceneryInBuildOrder)
{
    ASSERT_NE(nullptr, world->terrain.get());
    EXPECT_FALSE(world->terrain->HasParent());
    const std::vector<std::string> expected = {
        "player", "3ds",       "glomper", "fire",  "wall",  "wall obstacle", "ball",     "chicken", "girl",
        "man",    "hobgoblin", "pool",    "water", "altar", "sphere",        "fir",      "fountain", "volcano"};
    EXPECT_EQ(expected, ChildKinds(world->terrain.get()));
    // The fire is the eighth child; the volcano follows the fountain at the end.
    EXPECT_EQ(111u, ChildrenOf<CObject>(world->terrain.get()).size());
    // One player, five 3DS firs and the Glomper come before the fire, which puts it at index 7.
    // ChildKinds would not notice a missing fir, but this index and the counts around it do.
    EXPECT_EQ(ChildrenOf<CFire>(world->terrain.get())[0], ChildrenOf<CObject>(world->terrain.get())[7]);
    EXPECT_EQ(5u, ChildrenOf<C3DSModel>(world->terrain.get()).size());
    EXPECT_EQ(11u, ChildrenOf<CSphere>(world->terrain.get()).size());
    EXPECT_EQ(60u, ChildrenOf<CFir>(world->terrain.get()).size());
    // Everything hangs directly below the terrain.
    for (CObject* child : ChildrenOf<CObject>(world->terrain.get())) {
        EXPECT_FALSE(child->HasChild());
    }
}

// With no parent of its own, the sky hangs outside the terrain's tree, so a walk over the
// terrain's children does not meet it.
TEST_F(World, SkyIsASeparateTreeAtTheOrigin)
{
    ASSERT_NE(nullptr, world->skybox);
    EXPECT_FALSE(world->skybox->HasParent());
    EXPECT_FALSE(world->skybox->HasChild());
    EXPECT_EQ(Vector3(), world->skybox->position);
}

// Compares each drawn position with the replay. Exact equality is right here because coordinates,
// heights and sizes are whole numbers that a float holds without rounding.
TEST_F(World, SceneryStandsWhereTheGeneratorAndTheHeightmapPutIt)
{
    const Layout layout = ReplayLevelBuild(HeightmapOracle::FromFile("data/terrain/heightmap.raw"));

    const auto models = ChildrenOf<C3DSModel>(world->terrain.get());
    ASSERT_EQ(layout.firModels.size(), models.size());
    for (size_t i = 0; i < models.size(); ++i) {
        EXPECT_EQ(layout.firModels[i], models[i]->position) << "3DS fir " << i;
        EXPECT_EQ(5.0f, models[i]->radius);
        EXPECT_EQ(models[0]->mesh, models[i]->mesh) << "one shared mesh";
    }

    const auto spheres = ChildrenOf<CSphere>(world->terrain.get());
    ASSERT_EQ(layout.spheres.size(), spheres.size());
    for (size_t i = 0; i < spheres.size(); ++i) {
        EXPECT_EQ(layout.spheres[i], spheres[i]->position) << "sphere " << i;
        EXPECT_EQ(4.0f, spheres[i]->size);
        EXPECT_EQ(10.0f, spheres[i]->radius);
        ASSERT_NE(nullptr, spheres[i]->sound);
        EXPECT_EQ(spheres[0]->sound, spheres[i]->sound) << "one shared sound";
    }

    const auto firs = ChildrenOf<CFir>(world->terrain.get());
    ASSERT_EQ(layout.firs.size(), firs.size());
    // The first fir's texture stands for its group, and the first fir with the other draw supplies
    // the second one. Zero can mark "not met yet" because glGenTextures never hands out that name.
    const GLuint first = firs[0]->texture;
    GLuint second = 0;
    for (size_t i = 0; i < firs.size(); ++i) {
        EXPECT_EQ(layout.firs[i].position, firs[i]->position) << "fir " << i;
        EXPECT_EQ(layout.firs[i].size, firs[i]->size) << "fir " << i;
        EXPECT_EQ(3.0f, firs[i]->radius);
        // Firs with the same draw share one picture, the others the other one.
        if (layout.firs[i].secondPicture == layout.firs[0].secondPicture) {
            EXPECT_EQ(first, firs[i]->texture) << "fir " << i;
        } else {
            if (second == 0) second = firs[i]->texture;
            EXPECT_EQ(second, firs[i]->texture) << "fir " << i;
            EXPECT_NE(first, firs[i]->texture) << "fir " << i;
        }
    }
}

// Checks the placing rule on the finished firs without the replay, so it still tells something if
// the build and the replay were changed alike. The casts lose nothing, as the coordinates are
// whole.
TEST_F(World, NoFirStandsOnASteepCellOrAt181AndAbove)
{
    const HeightmapOracle map = HeightmapOracle::FromFile("data/terrain/heightmap.raw");
    for (CFir* fir : ChildrenOf<CFir>(world->terrain.get())) {
        const int x = static_cast<int>(fir->position.x);
        const int z = static_cast<int>(fir->position.z);
        EXPECT_FALSE(map.IsSteepCell(x, z, 20)) << x << ", " << z;
        EXPECT_LT(fir->position.y, 181.0f) << x << ", " << z;
        EXPECT_EQ(float(map.At(x, z)), fir->position.y);
    }
}

TEST_F(World, PoolAndAltarStandAtTheirFixedPlaces)
{
    const auto pools = ChildrenOf<CPool>(world->terrain.get());
    ASSERT_EQ(1u, pools.size());
    EXPECT_EQ(Vector3(69.0f, 148.5f, 75.0f), pools[0]->position);
    const auto altars = ChildrenOf<CAltar>(world->terrain.get());
    ASSERT_EQ(1u, altars.size());
    // The altar's height is looked up in the terrain while the pool's is a constant, so a new
    // heightmap moves the altar but leaves the pool where it is.
    EXPECT_EQ(Vector3(220.0f, GetTerrainHeight(220.0f, 100.0f), 100.0f), altars[0]->position);
    EXPECT_NE(nullptr, altars[0]->sound);
    EXPECT_NE(ChildrenOf<CSphere>(world->terrain.get())[0]->sound, altars[0]->sound);
}

TEST_F(World, CameraStartsBesideTheStoreOnTheGround)
{
    EXPECT_EQ(0.0f, camera->yaw);
    EXPECT_EQ(170.0f, camera->position.x);
    EXPECT_EQ(60.0f, camera->position.z);
    // The first frame already looks from the eye over the plateau.
    EXPECT_EQ(GetTerrainHeight(170.0f, 60.0f), camera->position.y);
    // Guards the comparison above, which would also hold if both sides were 0 because no heights
    // had been loaded.
    EXPECT_GT(camera->position.y, 140.0f);
}

TEST_F(World, PlayerIsTheFirstChildWithTheCameraAndItsSounds)
{
    CPlayer* player = dynamic_cast<CPlayer*>(world->terrain->FirstChild());
    ASSERT_NE(nullptr, player);
    EXPECT_EQ(player, world->player);
    EXPECT_EQ(camera, player->Camera());
    EXPECT_EQ(world->terrain.get(), player->Terrain());
    EXPECT_EQ(10.0f, player->radius);
    const CSoundAudio* sounds[] = {player->QuakeSound(), player->TeleportSound(), player->WonderSound()};
    for (const CSoundAudio* sound : sounds) ASSERT_NE(nullptr, sound);
    EXPECT_NE(sounds[0], sounds[1]);
    EXPECT_NE(sounds[1], sounds[2]);
    EXPECT_NE(sounds[0], sounds[2]);
    EXPECT_TRUE(player->Store().StoreChickens().empty());
}

TEST_F(World, CreaturesStandWhereTheBuildsDrawsPutThem)
{
    const Layout layout = ReplayLevelBuild(HeightmapOracle::FromFile("data/terrain/heightmap.raw"));

    const auto chickens = ChildrenOf<CChicken>(world->terrain.get());
    ASSERT_EQ(layout.chickens.size(), chickens.size());
    for (size_t i = 0; i < chickens.size(); ++i) {
        EXPECT_EQ(layout.chickens[i].position, chickens[i]->position) << "chicken " << i;
        EXPECT_EQ(layout.chickens[i].heading, chickens[i]->heading) << "chicken " << i;
        EXPECT_EQ(int32_t(i + 1), chickens[i]->id);
        EXPECT_EQ(15.0f, chickens[i]->velocity.z);
        EXPECT_EQ(10.0f, chickens[i]->radius);
        EXPECT_EQ(2, chickens[i]->animation);
        EXPECT_NE(nullptr, chickens[i]->caughtSound);
        EXPECT_NE(nullptr, chickens[i]->refusedSound);
        EXPECT_EQ(chickens[0]->caughtSound, chickens[i]->caughtSound);
    }

    // The first four girls are the store, in its line; the others walk.
    const auto girls = ChildrenOf<CGirl>(world->terrain.get());
    ASSERT_EQ(8u, girls.size());
    const std::vector<CGirl*> stored(girls.begin(), girls.begin() + 4);
    EXPECT_EQ(stored, world->player->Store().StoreGirls());
    for (size_t i = 0; i < girls.size(); ++i) {
        EXPECT_EQ(int32_t(i + 6), girls[i]->id);
        EXPECT_EQ(10.0f, girls[i]->radius);
        if (i < 4) {
            EXPECT_EQ(Vector3(30.0f, 148.0f, 30.0f * float(i + 1)), girls[i]->position) << "girl " << i;
            EXPECT_TRUE(girls[i]->inStore);
            EXPECT_EQ(0.0f, girls[i]->velocity.z);
        } else {
            EXPECT_EQ(layout.walkingGirls[i - 4], girls[i]->position) << "girl " << i;
            EXPECT_FALSE(girls[i]->inStore);
            EXPECT_EQ(15.0f, girls[i]->velocity.z);
        }
        ASSERT_NE(nullptr, girls[i]->caughtSound);
        ASSERT_NE(nullptr, girls[i]->hurtSound);
        EXPECT_NE(girls[i]->caughtSound, girls[i]->hurtSound);
        // The giggle of a refused catch is the chickens' too.
        EXPECT_EQ(chickens[0]->refusedSound, girls[i]->refusedSound);
    }

    ASSERT_NE(nullptr, world->glomper);
    EXPECT_EQ(Vector3(-90.0f, 0.0f, 0.0f), world->glomper->position);
    EXPECT_EQ(115.0f, world->glomper->radius);
    EXPECT_EQ(5, world->glomper->chickensToEat);
    EXPECT_EQ(0, world->glomper->animation);

    const auto walls = ChildrenOf<CObstWall>(world->terrain.get());
    ASSERT_EQ(1u, walls.size());
    EXPECT_EQ(Vector3(85.0f, GetTerrainHeight(140.0f, 425.0f), 425.0f), walls[0]->position);
    EXPECT_EQ(90.0f, walls[0]->length);
    EXPECT_EQ(20.0f, walls[0]->height);
    EXPECT_EQ(16.0f, walls[0]->width);
    EXPECT_EQ(90.0f, walls[0]->radius);
    const auto balls = ChildrenOf<CObstScheangl>(world->terrain.get());
    ASSERT_EQ(1u, balls.size());
    EXPECT_EQ(Vector3(580.0f, GetTerrainHeight(580.0f, 166.0f), 166.0f), balls[0]->position);
    EXPECT_EQ(30.0f, balls[0]->radius);

    // A 3 by 3 grid, 9 apart, x in the outer loop.
    const auto men = ChildrenOf<CMan>(world->terrain.get());
    ASSERT_EQ(9u, men.size());
    for (size_t i = 0; i < men.size(); ++i) {
        const Vector3 expected(509.0f + 9.0f * float(i / 3), 148.0f, 509.0f + 9.0f * float(i % 3));
        EXPECT_EQ(expected, men[i]->position) << "man " << i;
        EXPECT_EQ(8.0f, men[i]->velocity.z);
        EXPECT_EQ(5.0f, men[i]->radius);
        EXPECT_EQ(2, men[i]->animation);
    }

    const auto hobgoblins = ChildrenOf<CHobgoblin>(world->terrain.get());
    ASSERT_EQ(layout.hobgoblins.size(), hobgoblins.size());
    for (size_t i = 0; i < hobgoblins.size(); ++i) {
        EXPECT_EQ(layout.hobgoblins[i], hobgoblins[i]->position) << "hobgoblin " << i;
        EXPECT_EQ(10.0f, hobgoblins[i]->radius);
        EXPECT_EQ(nullptr, hobgoblins[i]->caughtSound);
    }
}

TEST_F(World, LeavesTheFixedStateEveryFrameReliesOn)
{
    // Read right after the build: the passes below change some of it, as in the game.
    GLfloat value[4];
    glGetLightfv(GL_LIGHT0, GL_DIFFUSE, value);
    EXPECT_FLOAT_EQ(0.4f, value[0]);
    EXPECT_FLOAT_EQ(1.0f, value[3]);
    glGetLightfv(GL_LIGHT0, GL_AMBIENT, value);
    EXPECT_FLOAT_EQ(0.6f, value[1]);
    glGetLightfv(GL_LIGHT1, GL_SPECULAR, value);
    EXPECT_FLOAT_EQ(1.0f, value[2]);
    EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
    EXPECT_TRUE(glIsEnabled(GL_LIGHT1));
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    GLint i = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &i);
    EXPECT_EQ(GL_LEQUAL, i);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    glGetIntegerv(GL_FOG_MODE, &i);
    EXPECT_EQ(GL_EXP2, i);
    glGetFloatv(GL_FOG_DENSITY, value);
    EXPECT_FLOAT_EQ(0.001f, value[0]);
    glGetFloatv(GL_FOG_COLOR, value);
    EXPECT_FLOAT_EQ(1.0f, value[0]);
    EXPECT_FLOAT_EQ(1.0f, value[1]);
    EXPECT_FLOAT_EQ(1.0f, value[2]);
    EXPECT_TRUE(glIsEnabled(GL_FOG));
    glGetIntegerv(GL_SHADE_MODEL, &i);
    EXPECT_EQ(GL_SMOOTH, i);
    glGetIntegerv(GL_BLEND_SRC, &i);
    EXPECT_EQ(GL_SRC_ALPHA, i);
    glGetIntegerv(GL_BLEND_DST, &i);
    EXPECT_EQ(GL_ONE_MINUS_SRC_ALPHA, i);
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
    glGetIntegerv(GL_ALPHA_TEST_FUNC, &i);
    EXPECT_EQ(GL_GREATER, i);
    glGetIntegerv(GL_CULL_FACE_MODE, &i);
    EXPECT_EQ(GL_BACK, i);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    // The font: lists 1000 + code for the codes 0 to 254, none for 255.
    EXPECT_TRUE(glIsList(1000));
    EXPECT_TRUE(glIsList(1000 + 'A'));
    EXPECT_TRUE(glIsList(1000 + 254));
    EXPECT_FALSE(glIsList(1000 + 255));
    // The terrain's lists, its chunks' and its whole mesh's, are compiled by
    // the frames that first draw them, not by the build.
    EXPECT_FALSE(glIsList(displaylist::kTerrainChunks + 1));
    EXPECT_FALSE(glIsList(displaylist::kTerrain));
}

TEST_F(World, EffectsStandInTheirPlacesWithTheirShadersSetUp)
{
    // Each of the three shader effects sets itself up and says so; no box.
    EXPECT_EQ("CGfunktCGfunktCGfunkt", printed);
    EXPECT_TRUE(boxes->shown.empty()) << boxes->shown.front().second;

    const auto fires = ChildrenOf<CFire>(world->terrain.get());
    ASSERT_EQ(1u, fires.size());
    const CFire& fire = *fires[0];
    EXPECT_EQ(Vector3(316.0f, 236.0f, 430.0f), fire.position);
    EXPECT_EQ(Vector3(), fire.origin);
    EXPECT_EQ(40.0f, fire.radius);
    EXPECT_EQ(3, fire.textureCount);
    EXPECT_EQ(0.4f, fire.color[0]);
    EXPECT_EQ(0.25f, fire.color[1]);
    EXPECT_EQ(0.05f, fire.color[2]);
    EXPECT_EQ(Vector3(0.0f, 0.3006f, 0.0f), fire.drift);
    EXPECT_EQ(1.2f, fire.growth);
    EXPECT_EQ(30, fire.maxParticles);
    EXPECT_EQ(30, fire.particleCount) << "prewarmed";

    const auto walls = ChildrenOf<CWall>(world->terrain.get());
    ASSERT_EQ(1u, walls.size());
    EXPECT_EQ(Vector3(0.0f, GetTerrainHeight(1.0f, 1.0f), 0.0f), walls[0]->position);

    const auto waters = ChildrenOf<CWater>(world->terrain.get());
    ASSERT_EQ(1u, waters.size());
    EXPECT_EQ(Vector3(100.0f, 145.0f, 110.0f), waters[0]->position);
    EXPECT_EQ(32.0f, waters[0]->grid[0][0][0]) << "the grid is built";
    EXPECT_EQ(-31.0f, waters[0]->grid[63][63][2]);
    EXPECT_TRUE(waters[0]->cgReady);

    const auto fountains = ChildrenOf<CWonder>(world->terrain.get());
    ASSERT_EQ(1u, fountains.size());
    EXPECT_EQ(Vector3(200.0f, 150.0f, 200.0f), fountains[0]->position);
    const auto volcanoes = ChildrenOf<CVolcano>(world->terrain.get());
    ASSERT_EQ(1u, volcanoes.size());
    EXPECT_EQ(Vector3(316.0f, 250.0f, 430.0f), volcanoes[0]->position);
    EXPECT_EQ(50.0f, volcanoes[0]->radius);
    EXPECT_TRUE(volcanoes[0]->IsLastSibling());

    // After a prepare pass the fountain knows the player.
    world->Prepare();
    EXPECT_EQ(world->player, fountains[0]->trigger);
}

// Without "CG/fp_bump.cg" only the wall complains, once.
TEST(WorldWithoutAWallProgram, ShowsOneBoxForTheWall)
{
    testing_gl::EnsureContext();
    std::vector<std::string> captions;
    const auto previous = platform::SetMessageBoxHandler(
        [&captions](const std::string&, const std::string& caption) { captions.push_back(caption); });
    CCamera camera;
    CWorld* world = nullptr;
    {
        // The game folder seen through links, less the one file.
        ScopedGameFolder folder;
        const std::filesystem::path game(testsupport::GameFolder());
        for (const auto& entry : std::filesystem::directory_iterator(game)) {
            if (entry.path().filename() != "CG") std::filesystem::create_symlink(entry.path(), folder.Path() / entry.path().filename());
        }
        std::filesystem::create_directory(folder.Path() / "CG");
        for (const auto& entry : std::filesystem::directory_iterator(game / "CG")) {
            if (entry.path().filename() != "fp_bump.cg") {
                std::filesystem::create_symlink(entry.path(), folder.Path() / "CG" / entry.path().filename());
            }
        }
        testing::internal::CaptureStdout();
        platform::srand(1);
        world = new CWorld(&camera);
        EXPECT_EQ("CGfunktCGfunktCGfunkt", testing::internal::GetCapturedStdout());
    }
    EXPECT_EQ(std::vector<std::string>{"Error at fp_bump"}, captions);
    EXPECT_EQ(nullptr, ChildrenOf<CWall>(world->terrain.get())[0]->fpBump);
    delete world;
    platform::SetMessageBoxHandler(previous);
}

// Nothing here is skipped on a machine without an audio device, so the sound objects and their
// settings must exist there too.
TEST_F(World, KeepsTheSoundsAndPicturesOfTheDisplay)
{
    EXPECT_NE(nullptr, world->soundSystem);
    ASSERT_NE(nullptr, world->ambientSound);
    EXPECT_TRUE(world->ambientSound->loop);
    EXPECT_EQ(32, world->ambientSound->volume);
    ASSERT_NE(nullptr, world->music);
    EXPECT_TRUE(world->music->loop);
    EXPECT_EQ(32, world->music->volume);
    ASSERT_NE(nullptr, world->wonTexture);
    ASSERT_NE(nullptr, world->lostTexture);
    // Zero is OpenGL's default texture and would mean that no picture was made. The inequalities
    // catch two pictures that ended up under one name.
    EXPECT_NE(0u, world->wonTexture->texID);
    EXPECT_NE(world->wonTexture->texID, world->lostTexture->texID);
    EXPECT_NE(0u, world->glomperIcon);
    EXPECT_NE(0u, world->storeIcon);
    EXPECT_NE(world->glomperIcon, world->storeIcon);
}

TEST_F(World, PassesRunOverBothTreesWithoutLeavingMatricesBehind)
{
    GLint before = 0, after = 0;
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // A push without its pop would leave the stack one deeper after each frame until it
    // overflowed, so the depth must be the same before and after the passes.
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &before);
    const float pulse = CSphere::spherePulse;
    // glGetError reports one recorded error per call, so the loop empties what earlier code left,
    // and the check at the end speaks for the three passes alone.
    while (glGetError() != GL_NO_ERROR) {
    }
    world->Prepare();
    world->Animate(1.0f / 30.0f);
    world->Draw(camera);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &after);
    EXPECT_EQ(before, after);
    EXPECT_NE(pulse, CSphere::spherePulse);  // the spheres were animated
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

// Records every call with the thread that made it; loads always succeed.
class ThreadedCalls : public platform::SoundDevice {
public:
    ThreadedCalls() { previous = platform::SetSoundDevice(this); }
    ~ThreadedCalls() override { platform::SetSoundDevice(previous); }

    bool Open(int, int) override { return Log("Open"), true; }
    void Close() override { Log("Close"); }
    int LoadSample(const std::string& path) override { return Log("LoadSample " + path); }
    void FreeSample(int) override {}
    int PlaySample(int sample, int, bool loop) override
    {
        return Log("PlaySample " + std::to_string(sample) + (loop ? " loop" : " once"));
    }
    void StopChannel(int, int) override {}
    int LoadSong(const std::string& path) override { return Log("LoadSong " + path); }
    void SetSongLooping(int, bool) override {}
    void SetSongVolume(int, int) override {}
    void PlaySong(int song) override { Log("PlaySong " + std::to_string(song)); }

    struct Call {
        std::string what;
        std::thread::id thread;
    };
    std::vector<Call> calls;

private:
    // The call's number, from 1: a load's handle.
    int Log(const std::string& what)
    {
        const std::lock_guard<std::mutex> hold(guard);
        calls.push_back({what, std::this_thread::get_id()});
        return static_cast<int>(calls.size());
    }
    std::mutex guard;
    platform::SoundDevice* previous = nullptr;
};

// The sound output opens and every sound loads on workers while the level
// is built; when the build returns, all of it is done: the sounds the level
// hands out are loaded, and the ambience and the music play.
TEST(WorldSound, OpensAndLoadsBesideTheBuildAndPlaysWhenItEnds)
{
    testing_gl::EnsureContext();
    testsupport::MessageRecorder boxes;
    ThreadedCalls device;
    CCamera camera;
    platform::srand(1);
    testing::internal::CaptureStdout();
    auto world = std::make_unique<CWorld>(&camera);
    testing::internal::GetCapturedStdout();

    std::vector<std::string> calls;
    for (const auto& call : device.calls) {
        EXPECT_NE(std::this_thread::get_id(), call.thread) << call.what;
        calls.push_back(call.what);
    }
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ("Open", calls.front());
    const std::string loaded[] = {"LoadSample media/earthquake.wav", "LoadSample media/glomper_rise.wav",
                                  "LoadSample media/CHICKEN2.wav",   "LoadSample media/wonder.wav",
                                  "LoadSample media/won.wav",        "LoadSample media/lost.wav",
                                  "LoadSong media/canyon.mid"};
    for (const std::string& load : loaded) EXPECT_EQ(1, std::count(calls.begin(), calls.end(), load)) << load;
    const auto at = [&calls](const std::string& what) {
        return std::to_string(std::find(calls.begin(), calls.end(), what) - calls.begin() + 1);
    };
    EXPECT_NE(calls.end(), std::find(calls.begin(), calls.end(), "PlaySample " + at("LoadSample media/summer.wav") + " loop"));
    EXPECT_NE(calls.end(), std::find(calls.begin(), calls.end(), "PlaySong " + at("LoadSong media/canyon.mid")));
    // The song loads on a worker of its own, beside the samples.
    const auto threadOf = [&device](const std::string& what) {
        for (const auto& call : device.calls) {
            if (call.what == what) return call.thread;
        }
        return std::thread::id();
    };
    EXPECT_NE(threadOf("LoadSample media/summer.wav"), threadOf("LoadSong media/canyon.mid"));
    const CPlayer* player = world->player;
    const CSoundAudio* handedOut[] = {player->QuakeSound(), player->TeleportSound(), world->wonSound};
    for (const CSoundAudio* sound : handedOut) {
        ASSERT_NE(nullptr, sound);
        EXPECT_NE(0, sound->sample);
    }
    EXPECT_NE(0, ChildrenOf<CChicken>(world->terrain.get())[0]->caughtSound->sample);
    world.reset();
    EXPECT_EQ("Close", device.calls.back().what);
}

// A terrain with no place for a fir (everything at 200) must not hold up the start.
TEST(WorldOnBareHeights, BuildEndsWithoutFirsWhenNoSpotPasses)
{
    testing_gl::EnsureContext();
    testsupport::MessageRecorder boxes;
    CCamera camera;
    CWorld* world = nullptr;
    {
        ScopedGameFolder folder;
        // A flat map has no steep cells, so it is the height that turns firs away: 200 is not
        // below 181. The generator is not seeded here, because each spot has the same height and
        // the checks do not depend on where things stand.
        folder.WriteFile("data/terrain/heightmap.raw", std::vector<uint8_t>(kSide * kSide, 200));
        world = new CWorld(&camera);
    }
    EXPECT_TRUE(ChildrenOf<CFir>(world->terrain.get()).empty());
    // The spheres have no height limit, so all eleven are still placed, and at 200 whichever spots
    // were drawn. That also shows the flat map was really the one read.
    EXPECT_EQ(11u, ChildrenOf<CSphere>(world->terrain.get()).size());
    EXPECT_EQ(200.0f, ChildrenOf<CSphere>(world->terrain.get())[0]->position.y);
    delete world;
}

}  // namespace
