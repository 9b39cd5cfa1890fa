#include "entities/CStore.h"

#include "core/LevelFacts.h"
#include "entities/CChicken.h"
#include "entities/CGirl.h"

namespace {

// Removes the entry with the victim's id; the others keep their order.
// Whether there was one.
template <typename Victim>
bool RemoveById(std::vector<Victim*>& list, int32_t id)
{
    for (auto it = list.begin(); it != list.end(); ++it) {
        if ((*it)->id == id) {
            list.erase(it);
            return true;
        }
    }
    return false;
}

// Takes the next carry slot: the slot of the victim caught now.
float TakeSlot(float& offset)
{
    const float slot = offset;
    offset += CStore::kCarrySlotStep;
    return slot;
}

}  // namespace

std::optional<float> CStore::CatchChicken(const CChicken& chicken)
{
    // Caught or thrown back, a chicken of the store is no longer one of it.
    RemoveById(storeChickens, chicken.id);
    if (carriedChickens >= kMostCarriedChickens) return std::nullopt;
    ++carriedChickens;
    return TakeSlot(chickenCarryOffset);
}

std::optional<float> CStore::CatchGirl(CGirl& girl)
{
    if (int(carriedGirlList.size()) >= kMostCarriedGirls) return std::nullopt;
    ++carriedGirls;
    carriedGirlList.push_back(&girl);
    if (int(carriedGirlList.size()) == kMostCarriedGirls) wonderActive = true;
    return TakeSlot(girlCarryOffset);
}

bool CStore::DeliverAtAltar()
{
    const bool carrying = carriedGirls > 0 || carriedChickens > 0;
    // The store in line beside the altar: the girls first, then the chickens.
    using namespace level;
    for (size_t i = 0; i < storeGirls.size(); ++i) {
        storeGirls[i]->StandStill(Vector3(kStoreLineX, kStoreLineY, kStoreGirlsZ + kStoreLineStep * float(i)));
    }
    for (size_t i = 0; i < storeChickens.size(); ++i) {
        storeChickens[i]->StandStill(
            Vector3(kStoreLineX, kStoreLineY, kStoreChickensZ + kStoreLineStep * float(i)));
    }
    atAltar = true;
    carriedGirls = 0;
    carriedChickens = 0;
    girlCarryOffset = 0.0f;
    chickenCarryOffset = 0.0f;
    carriedGirlList.clear();
    return carrying;
}

bool CStore::StoreChicken(CChicken& chicken)
{
    if (storeChickens.size() >= kMostStoredChickens) return false;
    storeChickens.push_back(&chicken);
    return true;
}

bool CStore::StoreGirl(CGirl& girl)
{
    if (storeGirls.size() >= kMostStoredGirls) return false;
    storeGirls.push_back(&girl);
    return true;
}

CGirl* CStore::StealGirl()
{
    if (carriedGirlList.empty()) return nullptr;
    CGirl* stolen = carriedGirlList.back();
    carriedGirlList.pop_back();
    ++losses.girlsStolen;
    // She was the last caught, so her slot is the last taken.
    girlCarryOffset -= kCarrySlotStep;
    EndWonder();
    return stolen;
}

void CStore::DropChicken(float slot)
{
    --carriedChickens;
    chickenCarryOffset = carriedChickens == 0 ? 0.0f : slot;
}

bool CStore::EatChicken(const CChicken& chicken)
{
    ++losses.chickensEaten;
    return RemoveById(storeChickens, chicken.id);
}

bool CStore::EatGirl(const CGirl& girl)
{
    if (!RemoveById(storeGirls, girl.id)) return false;
    ++losses.girlsEaten;
    return true;
}

bool CStore::IsCarried(const CGirl& girl) const
{
    for (const CGirl* carried : carriedGirlList) {
        if (carried->id == girl.id) return true;
    }
    return false;
}
