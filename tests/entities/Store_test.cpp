// The store's verbs, one case each: what the verb says it did, and what it
// leaves in every list, count and slot. Without GL: the victims are made in
// an empty folder, where they load no model.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "entities/CChicken.h"
#include "entities/CGirl.h"
#include "entities/CStore.h"
#include "testsupport/ScopedGameFolder.h"

namespace {

// Everything the store holds, the victims by id.
struct Contents {
    int carriedChickens = 0;
    int carriedGirls = 0;
    float chickenOffset = 0.0f;
    float girlOffset = 0.0f;
    std::vector<int> carriedGirlList{};
    std::vector<int> storeGirls{};
    std::vector<int> storeChickens{};
    bool atAltar = false;
    bool wonder = false;
    // The losses counted: girls stolen, chickens eaten, girls eaten.
    int stolen = 0;
    int chickensEaten = 0;
    int girlsEaten = 0;

    bool operator==(const Contents& o) const
    {
        return carriedChickens == o.carriedChickens && carriedGirls == o.carriedGirls &&
               chickenOffset == o.chickenOffset && girlOffset == o.girlOffset &&
               carriedGirlList == o.carriedGirlList && storeGirls == o.storeGirls &&
               storeChickens == o.storeChickens && atAltar == o.atAltar && wonder == o.wonder &&
               stolen == o.stolen && chickensEaten == o.chickensEaten && girlsEaten == o.girlsEaten;
    }
};

std::ostream& operator<<(std::ostream& out, const std::vector<int>& ids)
{
    out << "{";
    for (int id : ids) out << " " << id;
    return out << " }";
}

std::ostream& operator<<(std::ostream& out, const Contents& c)
{
    return out << "chickens " << c.carriedChickens << " at slot " << c.chickenOffset << ", girls " << c.carriedGirls
               << " at slot " << c.girlOffset << ", carried " << c.carriedGirlList << ", store girls "
               << c.storeGirls << ", store chickens " << c.storeChickens << (c.atAltar ? ", at the altar" : "")
               << (c.wonder ? ", wonder" : "") << ", lost " << c.stolen << " stolen, " << c.chickensEaten
               << " chickens and " << c.girlsEaten << " girls eaten";
}

template <typename Victim>
std::vector<int> Ids(const std::vector<Victim*>& list)
{
    std::vector<int> ids;
    for (const Victim* victim : list) ids.push_back(victim->id);
    return ids;
}

Contents Of(const CStore& store)
{
    return {store.CarriedChickens(),
            store.CarriedGirls(),
            store.ChickenCarryOffset(),
            store.GirlCarryOffset(),
            Ids(store.CarriedGirlList()),
            Ids(store.StoreGirls()),
            Ids(store.StoreChickens()),
            store.AtAltar(),
            store.WonderActive(),
            store.GetLosses().girlsStolen,
            store.GetLosses().chickensEaten,
            store.GetLosses().girlsEaten};
}

std::string Slot(const std::optional<float>& slot) { return slot ? "slot " + std::to_string(int(*slot)) : "refused"; }
std::string Yes(bool yes) { return yes ? "yes" : "no"; }

// Chickens 1 to 3 and girls 6 to 10, as the level numbers them.
class Store : public ::testing::Test {
public:
    void SetUp() override
    {
        for (int i = 0; i < 3; ++i) chickens[i].id = 1 + i;
        for (int i = 0; i < 5; ++i) girls[i].id = 6 + i;
    }
    CChicken& Chicken(int id) { return chickens[id - 1]; }
    CGirl& Girl(int id) { return girls[id - 6]; }

    ScopedGameFolder folder;
    CChicken chickens[3];
    CGirl girls[5];
    CStore store;
};

TEST_F(Store, EachVerbSaysWhatItDidAndChangesOnlyWhatItShould)
{
    struct Case {
        const char* name;
        std::function<void(Store&)> before;
        std::function<std::string(Store&)> verb;
        std::string said;
        Contents after;
    };
    const Case cases[] = {
        {"the first chicken caught takes the first slot", [](Store&) {},
         [](Store& t) { return Slot(t.store.CatchChicken(t.Chicken(1))); }, "slot 0", {1, 0, 3.0f, 0.0f}},
        {"the second takes the next",
         [](Store& t) { t.store.CatchChicken(t.Chicken(1)); },
         [](Store& t) { return Slot(t.store.CatchChicken(t.Chicken(2))); }, "slot 3", {2, 0, 6.0f, 0.0f}},
        {"a third is refused",
         [](Store& t) {
             t.store.CatchChicken(t.Chicken(1));
             t.store.CatchChicken(t.Chicken(2));
         },
         [](Store& t) { return Slot(t.store.CatchChicken(t.Chicken(3))); }, "refused", {2, 0, 6.0f, 0.0f}},
        {"a chicken of the store caught leaves the store",
         [](Store& t) {
             t.store.StoreChicken(t.Chicken(1));
             t.store.StoreChicken(t.Chicken(2));
         },
         [](Store& t) { return Slot(t.store.CatchChicken(t.Chicken(1))); }, "slot 0",
         {1, 0, 3.0f, 0.0f, {}, {}, {2}}},
        {"a chicken of the store refused, the hands full, leaves the store too",
         [](Store& t) {
             t.store.StoreChicken(t.Chicken(1));
             t.store.CatchChicken(t.Chicken(2));
             t.store.CatchChicken(t.Chicken(3));
         },
         [](Store& t) { return Slot(t.store.CatchChicken(t.Chicken(1))); }, "refused", {2, 0, 6.0f, 0.0f}},
        {"a girl caught is carried and counted", [](Store&) {},
         [](Store& t) { return Slot(t.store.CatchGirl(t.Girl(6))); }, "slot 0", {0, 1, 0.0f, 3.0f, {6}}},
        {"the third girl starts the wonder",
         [](Store& t) {
             t.store.CatchGirl(t.Girl(6));
             t.store.CatchGirl(t.Girl(7));
         },
         [](Store& t) { return Slot(t.store.CatchGirl(t.Girl(8))); }, "slot 6",
         {0, 3, 0.0f, 9.0f, {6, 7, 8}, {}, {}, false, true}},
        {"a fourth girl is refused",
         [](Store& t) {
             for (int id : {6, 7, 8}) t.store.CatchGirl(t.Girl(id));
         },
         [](Store& t) { return Slot(t.store.CatchGirl(t.Girl(9))); }, "refused",
         {0, 3, 0.0f, 9.0f, {6, 7, 8}, {}, {}, false, true}},
        {"the altar empties the hands and starts the slots again",
         [](Store& t) {
             t.store.StartWithGirl(t.Girl(10));
             t.store.CatchChicken(t.Chicken(1));
             t.store.CatchGirl(t.Girl(6));
         },
         [](Store& t) { return Yes(t.store.DeliverAtAltar()); }, "yes", {0, 0, 0.0f, 0.0f, {}, {10}, {}, true}},
        {"the altar with nothing carried says so", [](Store&) {},
         [](Store& t) { return Yes(t.store.DeliverAtAltar()); }, "no", {0, 0, 0.0f, 0.0f, {}, {}, {}, true}},
        {"the altar keeps the wonder on",
         [](Store& t) {
             for (int id : {6, 7, 8}) t.store.CatchGirl(t.Girl(id));
         },
         [](Store& t) { return Yes(t.store.DeliverAtAltar()); }, "yes",
         {0, 0, 0.0f, 0.0f, {}, {}, {}, true, true}},
        {"any other touch leaves the altar", [](Store& t) { t.store.DeliverAtAltar(); },
         [](Store& t) {
             t.store.LeaveAltar();
             return std::string();
         },
         "", {}},
        {"a chicken stored while there is room",
         [](Store& t) { t.store.StoreChicken(t.Chicken(1)); },
         [](Store& t) { return Yes(t.store.StoreChicken(t.Chicken(2))); }, "yes", {0, 0, 0.0f, 0.0f, {}, {}, {1, 2}}},
        {"a third chicken finds the store full",
         [](Store& t) {
             t.store.StoreChicken(t.Chicken(1));
             t.store.StoreChicken(t.Chicken(2));
         },
         [](Store& t) { return Yes(t.store.StoreChicken(t.Chicken(3))); }, "no", {0, 0, 0.0f, 0.0f, {}, {}, {1, 2}}},
        {"a fifth girl finds the store full",
         [](Store& t) {
             for (int id : {6, 7, 8}) t.store.StartWithGirl(t.Girl(id));
             t.store.StoreGirl(t.Girl(9));
         },
         [](Store& t) { return Yes(t.store.StoreGirl(t.Girl(10))); }, "no",
         {0, 0, 0.0f, 0.0f, {}, {6, 7, 8, 9}, {}}},
        {"a theft takes the last girl caught, frees her slot and ends the wonder",
         [](Store& t) {
             for (int id : {6, 7, 8}) t.store.CatchGirl(t.Girl(id));
         },
         [](Store& t) {
             CGirl* stolen = t.store.StealGirl();
             return stolen ? std::to_string(stolen->id) : "none";
         },
         "8", {0, 3, 0.0f, 6.0f, {6, 7}, {}, {}, false, false, 1}},
        {"a theft from empty hands takes nothing", [](Store&) {},
         [](Store& t) { return t.store.StealGirl() ? "a girl" : "none"; }, "none", {}},
        {"a carried chicken eaten frees its slot",
         [](Store& t) {
             t.store.CatchChicken(t.Chicken(1));
             t.store.CatchChicken(t.Chicken(2));
         },
         [](Store& t) {
             t.store.DropChicken(0.0f);
             return Yes(t.store.EatChicken(t.Chicken(1)));
         },
         "no", {1, 0, 0.0f, 0.0f, {}, {}, {}, false, false, 0, 1}},
        {"the last carried chicken eaten starts the slots again",
         [](Store& t) { t.store.CatchChicken(t.Chicken(1)); },
         [](Store& t) {
             t.store.DropChicken(0.0f);
             return Yes(t.store.EatChicken(t.Chicken(1)));
         },
         "no", {0, 0, 0.0f, 0.0f, {}, {}, {}, false, false, 0, 1}},
        {"a chicken of the store eaten leaves it",
         [](Store& t) {
             t.store.StoreChicken(t.Chicken(1));
             t.store.StoreChicken(t.Chicken(2));
         },
         [](Store& t) { return Yes(t.store.EatChicken(t.Chicken(1))); }, "yes",
         {0, 0, 0.0f, 0.0f, {}, {}, {2}, false, false, 0, 1}},
        {"a chicken of the field eaten counts as well", [](Store&) {},
         [](Store& t) { return Yes(t.store.EatChicken(t.Chicken(3))); }, "no",
         {0, 0, 0.0f, 0.0f, {}, {}, {}, false, false, 0, 1}},
        {"a girl taken out of the store leaves it, the others keep their order",
         [](Store& t) {
             for (int id : {6, 7, 8}) t.store.StartWithGirl(t.Girl(id));
         },
         [](Store& t) { return Yes(t.store.EatGirl(t.Girl(7))); }, "yes",
         {0, 0, 0.0f, 0.0f, {}, {6, 8}, {}, false, false, 0, 0, 1}},
        {"a girl that is not of the store is not taken", [](Store& t) { t.store.StartWithGirl(t.Girl(6)); },
         [](Store& t) { return Yes(t.store.EatGirl(t.Girl(7))); }, "no", {0, 0, 0.0f, 0.0f, {}, {6}}},
        {"the wonder ends", [](Store& t) { for (int id : {6, 7, 8}) t.store.CatchGirl(t.Girl(id)); },
         [](Store& t) {
             t.store.EndWonder();
             return std::string();
         },
         "", {0, 3, 0.0f, 9.0f, {6, 7, 8}}},
    };
    for (const Case& c : cases) {
        store = CStore();
        c.before(*this);
        EXPECT_EQ(c.said, c.verb(*this)) << c.name;
        EXPECT_EQ(c.after, Of(store)) << c.name;
    }
}

TEST_F(Store, TheNextGirlAfterATheftTakesTheFreedSlot)
{
    for (int id : {6, 7, 8}) store.CatchGirl(Girl(id));
    store.StealGirl();
    EXPECT_EQ(6.0f, *store.CatchGirl(Girl(9))) << "the third slot, not the first";
    EXPECT_TRUE(store.WonderActive()) << "three carried again";
}

TEST_F(Store, TheAltarLinesTheStoreUpBesideIt)
{
    for (int id : {6, 7, 8}) store.StartWithGirl(Girl(id));
    store.StoreChicken(Chicken(1));
    store.StoreChicken(Chicken(2));
    for (CGirl& girl : girls) girl.velocity = Vector3(1.0f, 2.0f, 3.0f);
    store.DeliverAtAltar();
    const float girlZ[] = {30.0f, 60.0f, 90.0f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Vector3(30.0f, 148.0f, girlZ[i]), girls[i].position) << i;
        EXPECT_EQ(Vector3(), girls[i].velocity) << i;
    }
    EXPECT_EQ(Vector3(30.0f, 148.0f, 150.0f), chickens[0].position);
    EXPECT_EQ(Vector3(30.0f, 148.0f, 180.0f), chickens[1].position);
    EXPECT_EQ(Vector3(1.0f, 2.0f, 3.0f), girls[3].velocity) << "not of the store: left where it is";
}

}  // namespace
