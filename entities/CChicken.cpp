#include "entities/CChicken.h"

#include <GL/gl.h>

#include <cstdio>
#include <optional>

#include "core/LevelFacts.h"
#include "core/RandomPoint.h"
#include "entities/CGlomper.h"
#include "entities/CPlayer.h"
#include "entities/CStore.h"
#include "platform/Random.h"

namespace {

// An eaten chicken comes back in 112 <= x, z < 912.
constexpr int kRebirthSpan = 800;
constexpr float kRebirthLow = 112.0f;

// What a state does every frame after its settling; fleeing and coming back
// draw at random.
enum class Step { kNone, kRunFromPlayer, kComeBack };

// What each state writes every frame; any other state changes nothing.
struct StateSettings {
    int32_t state;
    CVictim::Settling settling;
    Step step;
};
constexpr StateSettings kStateSettings[] = {
    {CChicken::kWandering, CVictim::kRunningSettling, Step::kNone},
    {CChicken::kFleeing, CVictim::kRunningSettling, Step::kRunFromPlayer},
    {CChicken::kCarried, CVictim::kCarriedSettling, Step::kNone},
    // Stored, she stays in the store or out of it as she is.
    {CChicken::kStored, {false, std::nullopt, CEntity::kCelebratingAnimation, CVictim::kRadius}, Step::kNone},
    {CChicken::kEaten, {false, false, CEntity::kIdleAnimation, CVictim::kRadius}, Step::kComeBack},
};

}  // namespace

CChicken::CChicken()
{
    state = kWandering;
    position = Vector3();
    carrySlot = 0.0f;
    isCaught = false;
    LoadModel(kModelFile, kSkinFile);
}

void CChicken::Prepare()
{
    FindPlayer();
    Reseed();
    ApplyStateSettings();
    UpdateState();
    CEntity::Prepare();
    KeepInsideBorder();
}

void CChicken::ApplyStateSettings()
{
    for (const StateSettings& settings : kStateSettings) {
        if (settings.state != state) continue;
        Settle(settings.settling);
        switch (settings.step) {
        case Step::kNone:
            break;
        case Step::kRunFromPlayer:
            RunFromPlayer();
            break;
        case Step::kComeBack:
            ComeBack();
            break;
        }
    }
}

void CChicken::ComeBack()
{
    position = RandomPoint(kRebirthLow, kRebirthSpan);
    heading = float(platform::rand() % 90);
    velocity.z = kWalkSpeed;
}

void CChicken::UpdateState()
{
    FleeWhenNear();
    if (state == kCarried && player) {
        DeliverOrCarry([this] { return Store()->StoreChicken(*this); });
    }
    if (state == kEaten) state = kWandering;
}

void CChicken::OnCollision(CObject* other)
{
    BumpInto(other);
    switch (other->Kind()) {
    case ObjectKind::Player:
        TouchPlayer(static_cast<CPlayer*>(other));
        break;
    case ObjectKind::Glomper:
        EatenBy(*static_cast<CGlomper*>(other));
        break;
    default:
        break;
    }
}

void CChicken::EatenBy(CGlomper& glomper)
{
    // Only by the risen Glomper, stored or not.
    if (glomper.heightOffset <= CGlomper::kEatingHeight) return;
    if (CStore* store = Store()) {
        if (state == kCarried) store->DropChicken(carrySlot);
        store->EatChicken(*this);
    }
    state = kEaten;
    carrySlot = 0.0f;
    glomper.EatChicken();
}

void CChicken::TouchPlayer(CPlayer* toucher)
{
    // One already carried is only moved away.
    if (state == kCarried) {
        MoveAway();
        return;
    }
    CStore& store = toucher->Store();
    const std::optional<float> slot = store.CatchChicken(*this);
    if (!slot) {
        // Thrown back into the field, she is no longer one of the store.
        if (inStore) state = kWandering;
        inStore = false;
        Refused();
        return;
    }
    Caught(*slot);
    std::printf("Number of chicks is %i\n\n", store.CarriedChickens());
    Play(caughtSound);
}

void CChicken::Draw(CCamera*)
{
    const level::CreatureDraw& draw = level::kChickenDraw;
    glTranslatef(0.0f, draw.lift, 0.0f);
    glTranslatef(position.x, position.y, position.z);
    // Negated because a positive turn about y swings +x towards -z, while heading 90 means +z.
    glRotatef(-heading, 0.0f, 1.0f, 0.0f);
    glRotatef(90.0f, -1.0f, 0.0f, 0.0f);
    glScalef(draw.scale, draw.scale, draw.scale);
    if (state == kCarried) {
        // Carried: fixed in the view at the lower left, one slot after the other.
        glLoadIdentity();
        // A carrySlot of 0 gives x = -0.3, and 1 gives -0.35, further left.
        glTranslatef(-0.3f - carrySlot * 0.05f, -0.45f, -1.0f);
        glRotatef(heading, 0.0f, 1.0f, 0.0f);
        glRotatef(-90.0f, 1.0f, 0.0f, 0.0f);
        glScalef(0.003f, 0.002f, 0.002f);
    }
    RenderWithDoubleVision();
}
