#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

class CChicken;
class CGirl;

// What the player carries and what the store beside the altar keeps: the
// carried counts and the carry slots, the carried girls, the two store lists
// the end of the game is judged on, whether the player stands at the altar,
// and the wonder that three carried girls start. The victims change it only
// through the verbs below, each of which says what it did; the victims' own
// state (caught, in the store, where they stand) stays theirs.
class CStore {
public:
    static constexpr int kMostCarriedChickens = 2;
    static constexpr int kMostCarriedGirls = 3;
    static constexpr size_t kMostStoredChickens = 2;
    static constexpr size_t kMostStoredGirls = 4;
    // Each victim caught takes the next slot, this far along.
    static constexpr float kCarrySlotStep = 3.0f;

    // What the player has lost since the game began, counts that only grow:
    // the girls hobgoblins took from the hands, the chickens the Glomper ate
    // (carried, stored or in the field), the girls it took out of the store.
    struct Losses {
        int32_t girlsStolen = 0;
        int32_t chickensEaten = 0;
        int32_t girlsEaten = 0;
    };

    // Catching, when the player touches a victim it does not carry yet.
    // Taken: the victim is counted, takes the returned carry slot and (a
    // chicken) leaves the store if it was one of it; a girl is appended to the
    // carried girls, and the third starts the wonder. Refused, the hands being
    // full: nothing is taken, and a chicken of the store leaves the store, as
    // it is thrown back into the field. Nothing (no slot) means refused.
    std::optional<float> CatchChicken(const CChicken& chicken);
    std::optional<float> CatchGirl(CGirl& girl);

    // The altar touched: the store is lined up beside it, the hands are
    // emptied and the slots start again from the first. Returns whether
    // anything was carried. The carried victims then ask to be stored.
    bool DeliverAtAltar();
    // Any other touch leaves the altar.
    void LeaveAltar() { atAltar = false; }
    // A carried victim at the altar goes into the store while it has room;
    // false when the store is full (the victim then goes back to the field).
    bool StoreChicken(CChicken& chicken);
    bool StoreGirl(CGirl& girl);

    // A hobgoblin takes the last girl caught: she leaves the hands, the
    // wonder ends and the next girl caught takes the slot she had. Null when
    // no girl is carried. The count of girls caught since the last delivery
    // stays.
    CGirl* StealGirl();
    // A carried chicken is gone from the hands (the Glomper ate it): one fewer
    // is carried, and the next chicken caught takes the slot it left.
    void DropChicken(float slot);
    // The risen Glomper eats a chicken or takes a girl out of the store:
    // whether it was one of the store (it then leaves it). Each counts as a
    // loss; a girl only when she was one of the store.
    bool EatChicken(const CChicken& chicken);
    bool EatGirl(const CGirl& girl);

    // The wonder runs its course, or is cut short by a theft.
    void EndWonder() { wonderActive = false; }

    // The girls that start the game in the store, put there as the level is built.
    void StartWithGirl(CGirl& girl) { storeGirls.push_back(&girl); }

    int32_t CarriedChickens() const { return carriedChickens; }
    int32_t CarriedGirls() const { return carriedGirls; }
    float ChickenCarryOffset() const { return chickenCarryOffset; }
    float GirlCarryOffset() const { return girlCarryOffset; }
    const std::vector<CGirl*>& CarriedGirlList() const { return carriedGirlList; }
    const std::vector<CGirl*>& StoreGirls() const { return storeGirls; }
    const std::vector<CChicken*>& StoreChickens() const { return storeChickens; }
    bool AtAltar() const { return atAltar; }
    bool WonderActive() const { return wonderActive; }
    bool IsCarried(const CGirl& girl) const;
    const Losses& GetLosses() const { return losses; }

private:
    int32_t carriedChickens = 0;
    int32_t carriedGirls = 0;          // girls caught since the last delivery
    float girlCarryOffset = 0.0f;      // slot of the next caught girl
    float chickenCarryOffset = 0.0f;   // slot of the next caught chicken
    std::vector<CGirl*> carriedGirlList;   // not owned, in order of catching
    std::vector<CGirl*> storeGirls;        // not owned
    std::vector<CChicken*> storeChickens;  // not owned
    bool atAltar = false;       // the last object the player touched was the altar
    bool wonderActive = false;  // three girls carried: held still, fountain shown
    Losses losses;
};
