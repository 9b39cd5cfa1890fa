#pragma once
#include <string>
#include <vector>

// The larger pieces of the sound assets, each in its own source file.
namespace assetgen {

// The summer meadow (crickets, birds, a breeze) as interleaved stereo frames
// at rate; the end joins the start without a step, so the file loops cleanly.
std::vector<float> MakeSummerMeadow(int rate);

// The looping background song "canyon" as a standard MIDI file.
bool WriteCanyonSong(const std::string& path);

}  // namespace assetgen
