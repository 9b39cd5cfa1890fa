#pragma once
#include <memory>
#include <vector>

class CGlompEngine;
class CTexture;

namespace bench {

// Drives frames of the real engine without the frame lock, the eye standing
// on the plateau at the start point. Each frame is timed from its start until
// glFinish returns after the buffer swap: the main thread's work and the wait
// for the rasterizer's threads together.
class FrameDriver {
public:
    explicit FrameDriver(CGlompEngine& engine);
    ~FrameDriver();
    FrameDriver(const FrameDriver&) = delete;
    FrameDriver& operator=(const FrameDriver&) = delete;

    // The fixed turn of headings (degrees) every measured series walks.
    static std::vector<float> Turn();

    // One frame of the game's cycle looking along yaw; seconds.
    double GameFrame(float yaw);
    // The terrain alone, drawn as the game draws it, in an otherwise empty frame.
    double TerrainFrame(float yaw);
    // Clear, swap, finish.
    double BareFrame();
    // The game's own locked frames, window events between them, for about
    // seconds from the start view; the frames per second they reached.
    double LockedFramesPerSecond(double seconds);
    // The world drawn looking along yaw, as the game draws it before the
    // head-up display; the picture read back, RGBA rows from the bottom.
    std::vector<unsigned char> Picture(float yaw);
    // A bare frame with one full-screen layer in the terrain's fragment state:
    // both mipmapped textures, the doubled combine and the fog.
    double LayerFrame();

private:
    void PlaceEye(float yaw);
    // An ended game stands still under its end picture, which would leave
    // nothing of the level to time: a new game takes its place, untimed.
    void KeepPlaying();

    CGlompEngine& engine;
    std::unique_ptr<CTexture> detail;  // the terrain's detail picture, made by the first layer
};

}  // namespace bench
