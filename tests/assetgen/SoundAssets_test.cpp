// The generated WAV samples: their names, format, length and loudness, the
// ambience's seamless loop, and that the generator makes the same bytes every run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "assetgen/AssetTree.h"
#include "testsupport/GameFolder.h"
#include "testsupport/TempDir.h"

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> ReadBytes(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

uint32_t U16(const std::vector<uint8_t>& b, size_t at)
{
    return b[at] | b[at + 1] << 8;
}

uint32_t U32(const std::vector<uint8_t>& b, size_t at)
{
    return U16(b, at) | U16(b, at + 2) << 16;
}

struct Wav {
    int rate = 0;
    int channels = 0;
    std::vector<int16_t> samples;  // interleaved
    double Seconds() const { return static_cast<double>(samples.size()) / channels / rate; }
};

// Reads the plain form the game's samples use: RIFF/WAVE with a 16-byte PCM
// "fmt " chunk and a "data" chunk that runs exactly to the end of the file.
bool ParseWav(const std::vector<uint8_t>& b, Wav& wav, std::string& why)
{
    auto tag = [&](size_t at, const char* t) { return b.size() >= at + 4 && std::equal(t, t + 4, b.begin() + at); };
    if (b.size() < 44 || !tag(0, "RIFF") || !tag(8, "WAVE") || !tag(12, "fmt ") || !tag(36, "data")) {
        why = "not a plain RIFF/WAVE file";
        return false;
    }
    if (U32(b, 4) != b.size() - 8) why = "RIFF size differs from the file";
    else if (U32(b, 16) != 16 || U16(b, 20) != 1) why = "not PCM";
    else if (U16(b, 34) != 16) why = "not 16 bits";
    else if (U32(b, 24) != 22050 && U32(b, 24) != 44100) why = "rate is neither 22050 nor 44100";
    else if (U16(b, 32) != U16(b, 22) * 2 || U32(b, 28) != U32(b, 24) * U16(b, 32)) why = "block size or byte rate wrong";
    else if (U32(b, 40) != b.size() - 44 || U32(b, 40) % U16(b, 32) != 0) why = "data size wrong";
    if (!why.empty()) return false;
    wav.channels = static_cast<int>(U16(b, 22));
    wav.rate = static_cast<int>(U32(b, 24));
    wav.samples.resize((b.size() - 44) / 2);
    for (size_t i = 0; i < wav.samples.size(); ++i) wav.samples[i] = static_cast<int16_t>(U16(b, 44 + 2 * i));
    return true;
}

struct SoundCase {
    const char* name;
    int channels;
    double minSeconds, maxSeconds;
    bool oneShot;  // starts and ends in silence
};

const SoundCase kSounds[] = {
    {"earthquake.wav", 1, 4.5, 5.5, true}, {"giggles6.wav", 1, 0.3, 3.0, true}, {"CHICKEN2.wav", 1, 0.3, 3.0, true},
    {"BLEHH.wav", 1, 0.3, 3.0, true},      {"au.wav", 1, 0.2, 3.0, true},       {"shit.wav", 1, 0.3, 3.0, true},
    {"ZAP.wav", 1, 0.2, 3.0, true},        {"BEEPARCA.wav", 1, 0.1, 3.0, true}, {"wonder.wav", 1, 15.0, 17.0, true},
    {"glomper_rise.wav", 1, 0.5, 3.0, true}, {"glomper_eat.wav", 1, 0.3, 3.0, true},
    {"won.wav", 1, 1.0, 4.0, true},          {"lost.wav", 1, 1.0, 4.0, true},
    {"wall_rise.wav", 1, 0.3, 3.0, true},    {"ball.wav", 1, 0.2, 3.0, true},
    {"summer.wav", 2, 10.0, 60.0, false},
};

const fs::path kMedia = fs::path(testsupport::GameFolder()) / "media";

Wav Load(const char* name)
{
    Wav wav;
    std::string why;
    EXPECT_TRUE(ParseWav(ReadBytes(kMedia / name), wav, why)) << name << ": " << why;
    return wav;
}

TEST(SoundAssets, EveryFileExistsUnderItsExactName)
{
    std::set<std::string> present;
    for (const auto& entry : fs::directory_iterator(kMedia)) present.insert(entry.path().filename().string());
    for (const SoundCase& c : kSounds) EXPECT_EQ(present.count(c.name), 1u) << c.name;
    EXPECT_EQ(present.count("canyon.mid"), 1u);
}

TEST(SoundAssets, SamplesHaveTheirFormatLengthAndAFullButUnclippedLevel)
{
    for (const SoundCase& c : kSounds) {
        SCOPED_TRACE(c.name);
        const Wav wav = Load(c.name);
        if (wav.samples.empty()) continue;
        EXPECT_EQ(wav.channels, c.channels);
        EXPECT_GE(wav.Seconds(), c.minSeconds);
        EXPECT_LE(wav.Seconds(), c.maxSeconds);
        int peak = 0;
        for (int16_t s : wav.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_LT(peak, 32767 * 0.95) << "too close to full scale";
        EXPECT_GT(peak, 32767 * 0.3) << "too faint";
        if (c.oneShot) {
            // No click at either end: the sound rises from and falls to silence.
            EXPECT_LT(std::abs(wav.samples.front()), 327);
            EXPECT_LT(std::abs(wav.samples.back()), 327);
            const size_t edge = static_cast<size_t>(wav.rate * 0.0005) * wav.channels;
            for (size_t i = 0; i < edge; ++i) {
                EXPECT_LT(std::abs(wav.samples[i]), 3277) << "sample " << i;
                EXPECT_LT(std::abs(wav.samples[wav.samples.size() - 1 - i]), 3277) << "sample from the end " << i;
            }
        }
    }
}

// Coefficients of the order-p linear predictor of x (least squares): each
// sample as a weighted sum of the p before it.
std::vector<double> FitPredictor(const std::vector<double>& x, int p)
{
    std::vector<std::vector<double>> m(p, std::vector<double>(p + 1, 0.0));
    for (size_t i = p; i < x.size(); i += 3) {
        for (int j = 0; j < p; ++j) {
            for (int k = 0; k < p; ++k) m[j][k] += x[i - 1 - j] * x[i - 1 - k];
            m[j][p] += x[i] * x[i - 1 - j];
        }
    }
    for (int c = 0; c < p; ++c) {  // Gauss-Jordan with partial pivoting
        int pivot = c;
        for (int r = c; r < p; ++r) {
            if (std::fabs(m[r][c]) > std::fabs(m[pivot][c])) pivot = r;
        }
        std::swap(m[c], m[pivot]);
        for (int r = 0; r < p; ++r) {
            if (r == c) continue;
            const double f = m[r][c] / m[c][c];
            for (int k = c; k <= p; ++k) m[r][k] -= f * m[c][k];
        }
    }
    std::vector<double> a(p);
    for (int c = 0; c < p; ++c) a[c] = m[c][p] / m[c][c];
    return a;
}

// The ambience repeats for the whole game: where its end meets its start the
// signal must run on like anywhere inside it. Crickets, birds and filtered
// wind are well predicted from the samples just before; a cut between two
// unrelated moments is not, so the prediction error after the seam must be
// as small as it is at ordinary points of the file.
TEST(SoundAssets, TheAmbienceLoopJoinsWithoutAJump)
{
    const Wav wav = Load("summer.wav");
    ASSERT_EQ(wav.channels, 2);
    const long frames = static_cast<long>(wav.samples.size()) / 2;
    ASSERT_GT(frames, wav.rate);
    for (int ch = 0; ch < 2; ++ch) {
        SCOPED_TRACE(ch == 0 ? "left" : "right");
        std::vector<double> x(frames);
        for (long i = 0; i < frames; ++i) x[i] = wav.samples[i * 2 + ch];
        auto at = [&](long frame) { return x[((frame % frames) + frames) % frames]; };  // the file looped

        const std::vector<double> a = FitPredictor(x, 12);
        auto error = [&](long point) {
            double sum = 0;
            for (long i = point; i < point + 16; ++i) {
                double predicted = 0;
                for (size_t k = 0; k < a.size(); ++k) predicted += a[k] * at(i - 1 - static_cast<long>(k));
                sum += (at(i) - predicted) * (at(i) - predicted);
            }
            return sum;
        };
        std::vector<double> errors, steps;
        for (long i = 100; i + 100 < frames; i += 5) {
            errors.push_back(error(i));
            steps.push_back(std::fabs(at(i) - at(i - 1)));
        }
        std::sort(errors.begin(), errors.end());
        std::sort(steps.begin(), steps.end());
        EXPECT_LE(error(0), errors[errors.size() * 99 / 100]);
        EXPECT_LE(std::fabs(at(0) - at(frames - 1)), steps[steps.size() * 999 / 1000]);

        // The same loudness on both sides of the seam.
        auto rms = [&](long first) {
            double sum = 0;
            for (long k = 0; k < wav.rate / 2; ++k) sum += at(first + k) * at(first + k);
            return std::sqrt(sum / (wav.rate / 2));
        };
        const double head = rms(0), tail = rms(frames - wav.rate / 2);
        EXPECT_GT(head, 100.0);
        EXPECT_LT(std::max(head, tail) / std::min(head, tail), 1.6);
    }
}

TEST(SoundAssets, TheGeneratorWritesTheSameBytesEveryRun)
{
    const testsupport::TempDir folder("glomper-sounds");
    const fs::path& root = folder.Path();
    assetgen::WriteSoundAssets((root / "a").string());
    assetgen::WriteSoundAssets((root / "b").string());
    std::vector<std::string> names = {"canyon.mid"};
    for (const SoundCase& c : kSounds) names.push_back(c.name);
    for (const std::string& name : names) {
        const std::vector<uint8_t> first = ReadBytes(root / "a" / "media" / name);
        EXPECT_FALSE(first.empty()) << name;
        EXPECT_EQ(first, ReadBytes(root / "b" / "media" / name)) << name;
        // The build made its copy in another process.
        EXPECT_EQ(first, ReadBytes(kMedia / name)) << name;
    }
}

}  // namespace
