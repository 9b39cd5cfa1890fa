// Frame cost of the level: builds the real world and engine, drives frames
// without the frame lock along a fixed turn of headings from the plateau, and
// prints one figure per line: name, value, unit. The game's own console lines
// go to the error stream so that the standard output holds the figures alone.
#include <GL/glut.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FragmentObserver.h"
#include "FrameDriver.h"
#include "KindObserver.h"
#include "KindTable.h"
#include "Samples.h"
#include "ThreadTimes.h"
#include "app/CGlompEngine.h"
#include "core/CObject.h"
#include "core/Toggles.h"
#include "core/TreePasses.h"
#include "effects/CVolcano.h"
#include "scenery/CSkybox.h"
#include "scenery/CTerrain.h"
#include "world/CWorld.h"

namespace {

constexpr int kFramesPerHeading = 12;
constexpr int kShareFramesPerHeading = 5;
// Frames each way for a kind's share of the raster threads' CPU at one view.
constexpr int kRasterShareFrames = 12;
constexpr int kFloorFrames = 200;
constexpr int kReportEvery = 3;  // headings between the per-heading lines
constexpr double kLockedSeconds = 10.0;

std::FILE* figures = stdout;

void Figure(const std::string& name, double value, const char* unit)
{
    std::fprintf(figures, "%-32s %10.3f %s\n", name.c_str(), value, unit);
}

double Ms(double seconds) { return seconds * 1000.0; }

void CountKinds(CObject* first, std::vector<int>& counts)
{
    CObject* node = first;
    while (true) {
        const int kind = bench::KindOf(node);
        if (kind >= 0) ++counts[static_cast<size_t>(kind)];
        if (node->HasChild()) CountKinds(node->FirstChild(), counts);
        if (node->IsLastSibling()) break;
        node = node->Next();
    }
}

// Frame times (seconds) of framesPerHeading frames at each heading of the turn.
template <class Frame>
std::vector<std::vector<double>> WalkTurn(int framesPerHeading, Frame frame)
{
    std::vector<std::vector<double>> byHeading;
    for (float yaw : bench::FrameDriver::Turn()) {
        byHeading.emplace_back();
        for (int i = 0; i < framesPerHeading; ++i) byHeading.back().push_back(frame(yaw));
    }
    return byHeading;
}

std::vector<double> Flatten(const std::vector<std::vector<double>>& byHeading)
{
    std::vector<double> all;
    for (const auto& series : byHeading) all.insert(all.end(), series.begin(), series.end());
    return all;
}

template <class Frame>
std::vector<double> Repeat(int count, Frame frame)
{
    std::vector<double> times;
    for (int i = 0; i < count; ++i) times.push_back(frame());
    return times;
}

// The raster threads' CPU time over one frame of the game looking along yaw.
double RasterSeconds(bench::FrameDriver& driver, float yaw)
{
    const bench::ThreadTimes before = bench::ThreadTimes::Now();
    driver.GameFrame(yaw);
    return bench::ThreadTimes::Now().raster - before.raster;
}

// The mean over the headings of what discarding the kind's fragments saves at
// each, in the seconds measure(yaw) gives for a frame (by default the frame
// work); full and discarded frames alternate so that a change of the
// machine's load falls on both alike.
template <class Measure>
double ShareOf(int kind, const std::vector<float>& headings, bench::KindObserver& observer, Measure measure,
               int framesPerHeading = kShareFramesPerHeading)
{
    double saved = 0.0;
    for (float yaw : headings) {
        std::vector<double> with, without;
        for (int i = 0; i < framesPerHeading; ++i) {
            with.push_back(measure(yaw));
            observer.Discard(kind);
            without.push_back(measure(yaw));
            observer.Discard(-1);
        }
        saved += bench::Median(with) - bench::Median(without);
    }
    return saved / static_cast<double>(headings.size());
}

// The plume at the start view: the pixels it changes (the frame with its
// fragments against the frame without), and the share of them at full white,
// where its glow has run out of room in every channel; over a few moments of
// its life, as its puffs come and go. The lava flies on in each drawing, so
// both frames of a moment start from the same drops.
void PlumeFigures(bench::FrameDriver& driver)
{
    constexpr int kMoments = 8;
    constexpr int kFramesBetween = 15;  // a quarter of a second of the game
    // A change of a level or two is rounding of the blend, not the plume.
    constexpr int kLevelsChanged = 2;
    int fire = -1;
    for (size_t k = 0; k < bench::KindCount(); ++k) {
        if (std::string(bench::Kinds()[k].name) == "fire") fire = static_cast<int>(k);
    }
    double pixels = 0.0, share = 0.0, worstShare = 0.0;
    for (int moment = 0; moment < kMoments; ++moment) {
        for (int i = 0; i < kFramesBetween; ++i) driver.GameFrame(0.0f);
        bench::KindObserver hider;
        SetDrawObserver(&hider);
        const std::vector<VolcanoParticle> lava(std::begin(CVolcano::particles), std::end(CVolcano::particles));
        const std::vector<unsigned char> with = driver.Picture(0.0f);
        std::copy(lava.begin(), lava.end(), CVolcano::particles);
        hider.Discard(fire);
        const std::vector<unsigned char> without = driver.Picture(0.0f);
        SetDrawObserver(nullptr);
        int plume = 0, white = 0;
        for (size_t i = 0; i < with.size(); i += 4) {
            int changed = 0;
            for (int c = 0; c < 3; ++c) changed = std::max(changed, std::abs(int(with[i + c]) - int(without[i + c])));
            if (changed <= kLevelsChanged) continue;
            ++plume;
            white += with[i] == 255 && with[i + 1] == 255 && with[i + 2] == 255;
        }
        const double whiteShare = plume ? 100.0 * white / plume : 0.0;
        pixels += double(plume) / kMoments;
        share += whiteShare / kMoments;
        worstShare = std::max(worstShare, whiteShare);
    }
    Figure("start_view_plume_pixels", pixels, "pixels");
    Figure("start_view_plume_full_white", share, "%");
    Figure("start_view_plume_full_white_max", worstShare, "%");
}

// The frames that follow the first, as the start's first seconds bring them:
// a second of the start view, then one turn of the headings. Their worst
// frames show the programs the renderer makes after the first frame, which
// it could have made before.
void FirstSecondsFigures(bench::FrameDriver& driver)
{
    constexpr int kStartViewFrames = 60;
    const std::vector<double> standing = Repeat(kStartViewFrames, [&] { return driver.GameFrame(0.0f); });
    std::vector<double> turning;
    for (float yaw : bench::FrameDriver::Turn()) turning.push_back(driver.GameFrame(yaw));
    Figure("start_first_second_worst", Ms(*std::max_element(standing.begin(), standing.end())), "ms");
    Figure("start_first_turn_worst", Ms(*std::max_element(turning.begin(), turning.end())), "ms");
}

}  // namespace

int main(int argc, char** argv)
{
    const auto launched = std::chrono::steady_clock::now();
    figures = fdopen(dup(STDOUT_FILENO), "w");
    dup2(STDERR_FILENO, STDOUT_FILENO);
    std::setvbuf(figures, nullptr, _IOLBF, 0);

    // --start: the start to the first frame of the level alone, then the
    // worst frames of the first seconds, then the end; --start-card: the
    // start to the first frame the game shows at launch, the start card over
    // the level's still picture.
    const std::string last = argc > 1 ? argv[argc - 1] : "";
    const bool startCard = last == "--start-card";
    const bool startOnly = last == "--start" || startCard;
    glutInit(&argc, argv);
    auto engine = std::make_unique<CGlompEngine>("The Glomper", 800, 600);
    SetDisplayLists(true);
    SetWireframe(false);
    SetTransparency(true);
    SetShowFps(false);

    bench::FrameDriver driver(*engine);
    if (startCard) engine->ShowStartCard();
    driver.GameFrame(0.0f);
    Figure(startCard ? "start_to_start_card" : "start_to_first_frame",
           Ms(std::chrono::duration<double>(std::chrono::steady_clock::now() - launched).count()), "ms");
    if (startOnly) {
        if (!startCard) FirstSecondsFigures(driver);
        engine.reset();
        std::fclose(figures);
        return 0;
    }

    // One turn to warm the caches and the driver, then the measured turn.
    WalkTurn(2, [&](float yaw) { return driver.GameFrame(yaw); });
    bench::KindObserver observer;
    SetDrawObserver(&observer);
    std::vector<std::vector<double>> submit(bench::KindCount());
    const auto full = WalkTurn(kFramesPerHeading, [&](float yaw) {
        observer.StartFrame();
        const double seconds = driver.GameFrame(yaw);
        for (size_t k = 0; k < bench::KindCount(); ++k) submit[k].push_back(observer.FrameSeconds()[k]);
        return seconds;
    });
    const std::vector<double> all = Flatten(full);
    const double fullMedian = bench::Median(all);
    Figure("frame_work_median", Ms(fullMedian), "ms");
    double turnMean = 0.0;
    for (const auto& series : full) turnMean += bench::Median(series) / static_cast<double>(full.size());
    Figure("frame_work_turn_mean", Ms(turnMean), "ms");
    Figure("frame_work_p95", Ms(bench::Percentile(all, 0.95)), "ms");
    const std::vector<float> turn = bench::FrameDriver::Turn();
    size_t worst = 0;
    for (size_t h = 0; h < full.size(); ++h) {
        if (bench::Median(full[h]) > bench::Median(full[worst])) worst = h;
        if (h % kReportEvery == 0) {
            Figure("frame_work_heading_" + std::to_string(int(turn[h])), Ms(bench::Median(full[h])), "ms");
        }
    }
    Figure("frame_work_worst_heading", Ms(bench::Median(full[worst])), "ms");
    Figure("worst_heading", turn[worst], "degrees");

    // Each kind's share: the full frame less the frame with that kind's
    // fragments discarded; and its own Draw calls on the main thread.
    CWorld* world = engine->GetWorld();
    const auto frameWork = [&](float yaw) { return driver.GameFrame(yaw); };
    std::vector<int> counts(bench::KindCount(), 0);
    CountKinds(world->skybox.get(), counts);
    CountKinds(world->terrain.get(), counts);
    for (size_t k = 0; k < bench::KindCount(); ++k) {
        const std::string name = bench::Kinds()[k].name;
        Figure("objects_" + name, counts[k], "objects");
        if (counts[k] == 0) continue;
        Figure("share_" + name, Ms(ShareOf(static_cast<int>(k), turn, observer, frameWork)), "ms");
        Figure("submit_" + name, Ms(bench::Median(submit[k])), "ms");
    }
    // What makes the worst heading the worst, and what the start view (the
    // locked game's below) costs: each kind's share at that heading alone, of
    // the frame work and of the raster threads' CPU time. The latter is what
    // the kind's fragments cost wherever the threads run; it moves far less
    // with the machine's load, and shows a lever of a few per cent.
    const std::pair<const char*, float> views[] = {{"worst_heading_", turn[worst]}, {"start_view_", 0.0f}};
    const auto rasterWork = [&](float yaw) { return RasterSeconds(driver, yaw); };
    for (const auto& view : views) {
        for (size_t k = 0; k < bench::KindCount(); ++k) {
            if (counts[k] == 0) continue;
            Figure(view.first + std::string("share_") + bench::Kinds()[k].name,
                   Ms(ShareOf(static_cast<int>(k), {view.second}, observer, frameWork)), "ms");
        }
        for (size_t k = 0; k < bench::KindCount(); ++k) {
            if (counts[k] == 0) continue;
            Figure(view.first + std::string("raster_share_") + bench::Kinds()[k].name,
                   Ms(ShareOf(static_cast<int>(k), {view.second}, observer, rasterWork, kRasterShareFrames)), "ms");
        }
    }
    SetDrawObserver(nullptr);

    // Where those views' frame work goes: the main thread's CPU time (the
    // game's passes and handing GL the frame) against the raster threads'
    // (their fragments), per frame.
    for (const auto& view : {std::make_pair("worst_heading_", turn[worst]), std::make_pair("start_view_", 0.0f)}) {
        std::vector<double> frame, main, raster;
        for (int i = 0; i < kFramesPerHeading; ++i) {
            const bench::ThreadTimes before = bench::ThreadTimes::Now();
            frame.push_back(driver.GameFrame(view.second));
            const bench::ThreadTimes after = bench::ThreadTimes::Now();
            main.push_back(after.main - before.main);
            raster.push_back(after.raster - before.raster);
        }
        Figure(view.first + std::string("frame_work"), Ms(bench::Median(frame)), "ms");
        Figure(view.first + std::string("main_cpu"), Ms(bench::Median(main)), "ms");
        Figure(view.first + std::string("raster_cpu"), Ms(bench::Median(raster)), "ms");
        // What the raster threads fill: each kind's fragments that pass the
        // depth test, against the 480 000 pixels of the picture; and the
        // primitives whose vertices and set-up the main thread works through.
        bench::FragmentObserver counter;
        SetDrawObserver(&counter);
        counter.StartFrame();
        driver.GameFrame(view.second);
        SetDrawObserver(nullptr);
        for (size_t k = 0; k < bench::KindCount(); ++k) {
            if (counts[k] == 0) continue;
            Figure(view.first + std::string("kfragments_") + bench::Kinds()[k].name, counter.Fragments()[k] / 1000.0,
                   "thousand");
        }
        for (size_t k = 0; k < bench::KindCount(); ++k) {
            if (counts[k] == 0) continue;
            Figure(view.first + std::string("kprimitives_") + bench::Kinds()[k].name,
                   counter.Primitives()[k] / 1000.0, "thousand");
        }
    }

    PlumeFigures(driver);

    // The floor: an empty frame, one full-screen layer of the terrain's
    // fragment state, and the terrain alone as the game draws it.
    const double bare = bench::Median(Repeat(kFloorFrames, [&] { return driver.BareFrame(); }));
    Figure("bare_frame", Ms(bare), "ms");
    Figure("full_to_bare", fullMedian / bare, "ratio");
    const double layer = bench::Median(Repeat(kFloorFrames, [&] { return driver.LayerFrame(); }));
    Figure("terrain_state_layer", Ms(layer - bare), "ms");
    const auto terrainAlone = Flatten(WalkTurn(kShareFramesPerHeading, [&](float yaw) { return driver.TerrainFrame(yaw); }));
    Figure("terrain_alone_median", Ms(bench::Median(terrainAlone)), "ms");

    // The game as a player runs it: the frame lock and the level's own clock.
    Figure("locked_fps_start_view", driver.LockedFramesPerSecond(kLockedSeconds), "fps");
    // And as it waits at launch, the start card over the level's still picture.
    engine->ShowStartCard();
    Figure("locked_fps_start_card", driver.LockedFramesPerSecond(kLockedSeconds), "fps");

    engine.reset();
    std::fclose(figures);
    return 0;
}
