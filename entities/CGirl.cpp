#include "entities/CGirl.h"

#include <GL/gl.h>

#include <optional>

#include "core/LevelFacts.h"
#include "entities/CGlomper.h"
#include "entities/CPlayer.h"
#include "entities/CStore.h"

namespace {

// What a state does every frame after its settling and speed; fleeing
// draws at random.
enum class Step { kNone, kRunFromPlayer };

// What each state writes every frame; a state without a speed keeps the one
// it has. Any other state changes nothing.
struct StateSettings {
    int32_t state;
    CVictim::Settling settling;
    std::optional<float> speed;
    Step step;
};
constexpr StateSettings kStateSettings[] = {
    {CGirl::kWandering, CVictim::kRunningSettling, CVictim::kWalkSpeed, Step::kNone},
    {CGirl::kFleeing, CVictim::kRunningSettling, std::nullopt, Step::kRunFromPlayer},
    {CGirl::kCarried, CVictim::kCarriedSettling, std::nullopt, Step::kNone},
    {CGirl::kStored, {false, true, CEntity::kCelebratingAnimation, CVictim::kRadius}, std::nullopt, Step::kNone},
    {CGirl::kTakenFromStore, CVictim::kRunningSettling, std::nullopt, Step::kNone},
    // Left behind, she keeps the room she had in the player's hands.
    {CGirl::kLeftBehind, {false, false, CEntity::kIdleAnimation, std::nullopt}, std::nullopt, Step::kNone},
};

}  // namespace

CGirl::CGirl()
{
    state = kWandering;
    heading = 0.0f;
    startFrame = 0;
    endFrame = 0;
    animationSpeed = 7.0f;
    position = Vector3();
    velocity = Vector3();
    radius = 0.0f;
    id = 0;
    carrySlot = 0.0f;
    isCaught = false;
    LoadModel(kModelFile, kSkinFile);
}

void CGirl::Prepare()
{
    FindPlayer();
    // A girl of the store stays there, even when the player touched her.
    if (inStore) state = kStored;
    Reseed();
    ApplyStateSettings();
    UpdateState();
    CEntity::Prepare();
    KeepInsideBorder();
}

void CGirl::ApplyStateSettings()
{
    for (const StateSettings& settings : kStateSettings) {
        if (settings.state != state) continue;
        Settle(settings.settling);
        if (settings.speed) velocity = Vector3(0.0f, 0.0f, *settings.speed);
        if (settings.step == Step::kRunFromPlayer) RunFromPlayer();
    }
}

void CGirl::UpdateState()
{
    FleeWhenNear();
    if (state == kCarried && player) {
        DeliverOrCarry([this] { return Store()->StoreGirl(*this); });
    }
    if (state == kTakenFromStore) {
        // Put on the border: the border check of this Prepare respawns her.
        inStore = false;
        position = Vector3();
        state = kWandering;
    }
}

void CGirl::OnCollision(CObject* other)
{
    switch (other->Kind()) {
    case ObjectKind::Player:
        TouchPlayer(static_cast<CPlayer*>(other));
        break;
    case ObjectKind::Glomper:
        TakenBy(*static_cast<CGlomper*>(other));
        break;
    default:
        break;
    }
    BumpInto(other);
}

void CGirl::TakenBy(CGlomper& glomper)
{
    // Only the risen Glomper takes a girl, and only out of the store.
    CStore* store = Store();
    if (glomper.heightOffset <= CGlomper::kEatingHeight || !store) return;
    if (!store->EatGirl(*this)) return;
    inStore = false;
    state = kTakenFromStore;
    carrySlot = 0.0f;
    glomper.EatGirl();
}

void CGirl::TouchPlayer(CPlayer* toucher)
{
    // A girl of the store stays there: the touch neither takes nor refuses her.
    if (inStore) return;
    // One already carried is only moved away.
    if (state == kCarried) {
        MoveAway();
        return;
    }
    // The third girl caught starts the wonder.
    const std::optional<float> slot = toucher->Store().CatchGirl(*this);
    if (!slot) {
        Refused();
        return;
    }
    Caught(*slot);
    Play(caughtSound);
}

void CGirl::LeaveBehind()
{
    state = kLeftBehind;
    Play(hurtSound);
    velocity = Vector3();
    // Put on the border, the border check respawns her at a random point,
    // where she stands until the player catches her again.
    position = Vector3();
    KeepInsideBorder();
}

void CGirl::Draw(CCamera*)
{
    static_assert(level::kGirlDraw.scale == 1.0f, "the girl is drawn at her model's own size");
    glTranslatef(0.0f, level::kGirlDraw.lift, 0.0f);
    glTranslatef(position.x, position.y, position.z);
    glRotatef(-heading, 0.0f, 1.0f, 0.0f);
    glRotatef(90.0f, -1.0f, 0.0f, 0.0f);
    const CStore* store = Store();
    if (state == kCarried && store && store->IsCarried(*this)) {
        // Carried: fixed in the view across the lower middle and right.
        glLoadIdentity();
        glTranslatef(0.3f - carrySlot * 0.05f, -0.45f, -1.0f);
        glRotatef(-90.0f, 1.0f, 0.0f, 0.0f);
        glScalef(0.005f, 0.005f, 0.005f);
    }
    RenderWithDoubleVision();
}
