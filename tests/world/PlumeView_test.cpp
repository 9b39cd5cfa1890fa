#define GL_GLEXT_PROTOTYPES
#include <gtest/gtest.h>

#include <GL/glut.h>

#include <GL/glext.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "app/CGlompEngine.h"
#include "core/CCamera.h"
#include "core/CDrawObserver.h"
#include "core/LevelFacts.h"
#include "core/TreePasses.h"
#include "effects/CFire.h"
#include "effects/CVolcano.h"
#include "scenery/CTerrain.h"
#include "testsupport/FakeClock.h"
#include "testsupport/GLTestContext.h"
#include "world/CWorld.h"

// The smoke plume as a newcomer first sees it: from the start point along
// heading 0, the volcano ahead, the view behind the start card and the first
// the level runs in. The plume's pixels are
// those its puffs change (the frame with them against the frame without);
// what they add shows whether the plume reads as a glowing column of smoke,
// rather than a white oval where the sum of its puffs runs out of room, or a
// faint haze, or an even smear with no puff to be seen in it.
namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

// Moments a quarter of a second of the game apart, as the puffs come and go.
constexpr int kMoments = 8;
constexpr int kUpdatesBetween = 15;
constexpr float kFrameSeconds = 1.0f / 60.0f;

// The plume grows by the update: the minute of its prewarm in 60 ms steps
// leaves smaller puffs than the game's frames grow, so it stands one way
// when a key takes the start card away and another once it has run for
// longer than a puff lives.
struct Phase {
    const char* name;
    int updatesBefore;  // of the game's frames, before the first moment
};
const Phase kPhases[] = {{"the first seconds after the start card", 0}, {"in play", 600}};
// A change of a level or two is rounding of the blend, not the plume.
constexpr int kLevelsChanged = 2;
// Pixels apart across which the plume's light is compared for its lumps.
constexpr int kLumpStep = 3;

using Picture = std::vector<uint8_t>;

// Counts the fire's fragments that pass the depth test, or keeps them out of
// the frame; every other object is drawn with the GL state it always sees.
class FireWatch : public CDrawObserver {
public:
    explicit FireWatch(bool hide_) : hide(hide_) { glGenQueries(1, &query); }
    ~FireWatch() override { glDeleteQueries(1, &query); }
    void BeforeDraw(CObject* object) override
    {
        if (!dynamic_cast<CFire*>(object)) return;
        if (hide) glEnable(GL_RASTERIZER_DISCARD);
        glBeginQuery(GL_SAMPLES_PASSED, query);
    }
    void AfterDraw(CObject* object) override
    {
        if (!dynamic_cast<CFire*>(object)) return;
        glEndQuery(GL_SAMPLES_PASSED);
        if (hide) glDisable(GL_RASTERIZER_DISCARD);
        GLuint passed = 0;
        glGetQueryObjectuiv(query, GL_QUERY_RESULT, &passed);
        fragments += passed;
    }
    const bool hide;
    GLuint query = 0;
    double fragments = 0.0;
};

// What the plume adds to one picture of the view.
struct PlumeLight {
    double fragments = 0.0;  // the puffs' fragments, drawn or not
    int pixels = 0;
    double fullWhiteShare = 0.0;  // of its pixels, at 255 in all three channels
    int medianAdded = 0;          // levels added, summed over the channels
    // The mean difference of the light added between pixels kLumpStep apart,
    // against the mean light added: near 0 for an even smear.
    double lumpiness = 0.0;
    // How far the plume's light spreads up the view against across it.
    double tallness = 0.0;
};

PlumeLight Measure(const Picture& with, const Picture& without)
{
    PlumeLight light;
    std::vector<int> added(size_t(kWidth) * kHeight, -1);
    std::vector<int> values;
    int white = 0;
    int top = kHeight, bottom = -1;
    std::vector<int> rowWidth(kHeight, 0);
    for (size_t p = 0; p < added.size(); ++p) {
        const uint8_t* w = &with[p * 4];
        const uint8_t* o = &without[p * 4];
        int changed = 0, sum = 0;
        for (int c = 0; c < 3; ++c) {
            changed = std::max(changed, std::abs(int(w[c]) - int(o[c])));
            sum += std::max(0, int(w[c]) - int(o[c]));
        }
        if (changed <= kLevelsChanged) continue;
        added[p] = sum;
        values.push_back(sum);
        white += w[0] == 255 && w[1] == 255 && w[2] == 255;
        const int row = int(p / kWidth);
        top = std::min(top, row);
        bottom = std::max(bottom, row);
        ++rowWidth[size_t(row)];
    }
    light.pixels = int(values.size());
    if (values.empty()) return light;
    light.fullWhiteShare = double(white) / double(values.size());
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    light.medianAdded = values[values.size() / 2];

    double difference = 0.0, total = 0.0;
    for (int y = 0; y + kLumpStep < kHeight; ++y) {
        for (int x = 0; x + kLumpStep < kWidth; ++x) {
            const int here = added[size_t(y) * kWidth + x];
            const int right = added[size_t(y) * kWidth + x + kLumpStep];
            const int up = added[size_t(y + kLumpStep) * kWidth + x];
            if (here < 0 || right < 0 || up < 0) continue;
            difference += std::abs(here - right) + std::abs(here - up);
            total += 2.0 * here;
        }
    }
    light.lumpiness = total > 0.0 ? difference / total : 0.0;
    // The rows it covers against its widest row.
    light.tallness = double(bottom - top + 1) / double(*std::max_element(rowWidth.begin(), rowWidth.end()));
    return light;
}

class PlumeView : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        int argc = 1;
        char name[] = "glomper-plume-view";
        char* argv[] = {name, nullptr};
        glutInit(&argc, argv);
        clock = new FakeClock;
        engine = new CGlompEngine("The Glomper", kWidth, kHeight);
        CObject* node = engine->GetWorld()->terrain->FirstChild();
        while (node && !fire) {
            fire = dynamic_cast<CFire*>(node);
            if (node->IsLastSibling()) break;
            node = node->Next();
        }
        // The first drawing of the level sets up what later ones reuse.
        StartView();
        // The plume over the moments of each phase, measured once for every case.
        int updates = 0;
        for (const Phase& phase : kPhases) {
            for (; fire && updates < phase.updatesBefore; ++updates) fire->Animate(kFrameSeconds);
            moments.emplace_back();
            for (int moment = 0; moment < kMoments; ++moment) {
                if (moment > 0) {
                    for (int i = 0; i < kUpdatesBetween && fire; ++i, ++updates) fire->Animate(kFrameSeconds);
                }
                moments.back().push_back(MeasureNow());
            }
        }
    }
    static void TearDownTestSuite()
    {
        delete engine;
        engine = nullptr;
        delete clock;
        fire = nullptr;
        moments.clear();
    }

    // The world from the start point along heading 0, read back.
    static Picture StartView()
    {
        CCamera* camera = engine->GetCamera();
        camera->position = {level::kStartX, GetTerrainHeight(level::kStartX, level::kStartZ), level::kStartZ};
        camera->yaw = 0.0f;
        camera->pitch = 0.0f;
        camera->velocity = {};
        engine->BeginFrame();
        camera->Update(0.0f);
        engine->GetWorld()->Draw(camera);
        glFinish();
        return testing_gl::ReadPixels(0, 0, kWidth, kHeight);
    }

    // The lava flies on in each drawing: both frames start from the same drops.
    static PlumeLight MeasureNow()
    {
        const std::vector<VolcanoParticle> lava(std::begin(CVolcano::particles), std::end(CVolcano::particles));
        FireWatch counter(false);
        CDrawObserver* previous = SetDrawObserver(&counter);
        const Picture with = StartView();
        std::copy(lava.begin(), lava.end(), CVolcano::particles);
        FireWatch hider(true);
        SetDrawObserver(&hider);
        const Picture without = StartView();
        SetDrawObserver(previous);
        PlumeLight light = Measure(with, without);
        light.fragments = counter.fragments;
        return light;
    }

    // Runs check(phase) for each phase, failures naming the phase.
    template <class Check>
    static void InEachPhase(Check check)
    {
        for (size_t phase = 0; phase < moments.size(); ++phase) {
            SCOPED_TRACE(kPhases[phase].name);
            check(phase);
        }
    }

    // The mean of a figure over the moments of a phase.
    template <class Field>
    static double Mean(size_t phase, Field field)
    {
        double sum = 0.0;
        for (const PlumeLight& light : moments[phase]) sum += field(light);
        return sum / double(moments[phase].size());
    }

    static FakeClock* clock;
    static CGlompEngine* engine;
    static CFire* fire;
    static std::vector<std::vector<PlumeLight>> moments;  // by phase
};

FakeClock* PlumeView::clock = nullptr;
CGlompEngine* PlumeView::engine = nullptr;
CFire* PlumeView::fire = nullptr;
std::vector<std::vector<PlumeLight>> PlumeView::moments;

TEST_F(PlumeView, ThePlumeStandsOverTheVolcanoAsAColumn)
{
    ASSERT_NE(fire, nullptr);
    InEachPhase([](size_t phase) {
        for (const PlumeLight& light : moments[phase]) {
            EXPECT_GT(light.pixels, 5000) << "the plume shows";
            EXPECT_GT(light.tallness, 2.5) << "a column rising, not an oval";
        }
    });
}

TEST_F(PlumeView, ItsPuffsSumToAGlowThatDoesNotRunToWhite)
{
    ASSERT_NE(fire, nullptr);
    InEachPhase([](size_t phase) {
        EXPECT_LE(Mean(phase, [](const PlumeLight& l) { return l.fullWhiteShare; }), 0.05)
            << "a twentieth at most at full white";
        EXPECT_GE(Mean(phase, [](const PlumeLight& l) { return double(l.medianAdded); }), 34.0) << "a glow, not a haze";
    });
}

TEST_F(PlumeView, ItsBrightnessVariesWithThePuffsShapes)
{
    ASSERT_NE(fire, nullptr);
    InEachPhase([](size_t phase) {
        EXPECT_GE(Mean(phase, [](const PlumeLight& l) { return l.lumpiness; }), 0.10) << "lumps and gaps, not an even smear";
    });
}

// Each puff is drawn only round where its picture shows: a picture whose
// light spreads wide over its square costs the renderer fragments it blends
// for nothing, thirty times over.
TEST_F(PlumeView, ItsPuffsCostAtMostThreeTenthsOfTheViewInFragments)
{
    ASSERT_NE(fire, nullptr);
    InEachPhase([](size_t phase) {
        EXPECT_LE(Mean(phase, [](const PlumeLight& l) { return l.fragments; }), 0.3 * kWidth * kHeight);
    });
}

}  // namespace
