#pragma once
#include <string>
#include <vector>

// The larger pieces of the sound assets, each in its own source file.
namespace assetgen {

// The summer meadow (crickets, birds, a breeze) as interleaved stereo frames
// at rate; the end joins the start without a step, so the file loops cleanly.
std::vector<float> MakeSummerMeadow(int rate);

// The sounds of the Glomper, the game's end and the obstacles, mono at rate
// and not yet scaled: the Glomper's groan as it breaks the ground, its chomp
// and gulp, the won fanfare, the lost lament, the grinding of the rising
// stone wall and the wobbling boing of the ball.
std::vector<float> GlomperRise(int rate);
std::vector<float> GlomperEat(int rate);
std::vector<float> WonFanfare(int rate);
std::vector<float> LostLament(int rate);
std::vector<float> WallRise(int rate);
std::vector<float> BallTouch(int rate);

// The looping background song "canyon" as a standard MIDI file.
bool WriteCanyonSong(const std::string& path);

}  // namespace assetgen
