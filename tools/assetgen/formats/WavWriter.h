#pragma once
#include <string>
#include <vector>

namespace assetgen {

// Writes a PCM WAV file, 16 bits per sample, from interleaved samples in
// [-1, 1] (frames of `channels` samples). Values are rounded to the nearest
// step and limited to +-32767. Creates missing parent folders; returns false
// when the file cannot be written.
bool WriteWav(const std::string& path, const std::vector<float>& samples, int rate, int channels);

}  // namespace assetgen
