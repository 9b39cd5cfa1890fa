#pragma once
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "testsupport/QuietMessageBoxes.h"
#include "app/CameraSteering.h"
#include "core/CCamera.h"
#include "entities/CPlayer.h"
#include "platform/Random.h"
#include "platform/SoundDevice.h"
#include "world/CWorld.h"
#include "scenery/CTerrain.h"
#include "testsupport/FakeClock.h"
#include "testsupport/GLTestContext.h"

// A sound output that plays nothing and remembers which files were started.
class PlayedSounds : public platform::SoundDevice {
public:
    PlayedSounds() { previous_ = platform::SetSoundDevice(this); }
    ~PlayedSounds() override { platform::SetSoundDevice(previous_); }

    bool Open(int, int) override { return true; }
    void Close() override {}
    int LoadSample(const std::string& path) override
    {
        names_.push_back(path);
        return int(names_.size());
    }
    void FreeSample(int) override {}
    int PlaySample(int sample, int, bool) override
    {
        if (sample > 0 && sample <= int(names_.size())) played.push_back(names_[size_t(sample) - 1]);
        return 1;
    }
    void StopChannel(int, int) override {}
    int LoadSong(const std::string&) override { return 0; }
    void SetSongLooping(int, bool) override {}
    void SetSongVolume(int, int) override {}
    void PlaySong(int) override {}

    // The files started since the last call, in order.
    std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        taken.swap(played);
        return taken;
    }

    std::vector<std::string> played;

private:
    std::vector<std::string> names_;
    platform::SoundDevice* previous_ = nullptr;
};

// The real level, built from the game folder as the game builds it, with the
// clock's seconds fixed so that the reseeded draws repeat from run to run.
// Frames run the passes of the game cycle that move things: prepare, the
// camera, animate.
class LevelScenario : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing_gl::EnsureContext();
        Build();
    }
    void TearDown() override { delete world; }

    // A fresh level and camera, as at the game's start.
    void Build()
    {
        delete world;
        camera = CCamera();
        platform::srand(1);
        world = new CWorld(&camera);
        player = world->player;
        sounds.Take();
    }

    void Frame()
    {
        world->Prepare();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        SteerCamera(camera, player, [] {}, kFrameTime);
        world->Animate(kFrameTime);
    }

    // The children of the terrain of one class, in the order of the tree.
    template <typename T>
    std::vector<T*> All() const
    {
        std::vector<T*> found;
        CObject* node = world->terrain->FirstChild();
        while (node) {
            if (T* object = dynamic_cast<T*>(node)) found.push_back(object);
            if (node->IsLastSibling()) break;
            node = node->Next();
        }
        return found;
    }

    // Puts object on the ground right where the player stands.
    void PutAtPlayer(CObject* object) const
    {
        object->position = camera.position;
        object->position.y = GetTerrainHeight(camera.position.x, camera.position.z);
    }
    void PutCameraAt(float x, float z)
    {
        camera.position = Vector3(x, GetTerrainHeight(x, z), z);
        camera.velocity = Vector3();
    }

    static constexpr float kFrameTime = 1.0f / 30.0f;

    FakeClock clock;
    PlayedSounds sounds;
    CCamera camera;
    CWorld* world = nullptr;
    CPlayer* player = nullptr;
};
