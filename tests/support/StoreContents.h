#pragma once
#include <cstddef>

#include "entities/CChicken.h"
#include "entities/CGirl.h"
#include "entities/CStore.h"

// A store that keeps the first girlCount of girls (as many as asked) and the
// first chickenCount of chickens (two at most, as the store takes them),
// carrying nothing.
inline CStore StoreHolding(CGirl* girls, size_t girlCount, CChicken* chickens, size_t chickenCount)
{
    CStore store;
    for (size_t i = 0; i < girlCount; ++i) store.StartWithGirl(girls[i]);
    for (size_t i = 0; i < chickenCount; ++i) store.StoreChicken(chickens[i]);
    return store;
}

// Three girls caught into the store's hands: the wonder is on.
inline void CatchThreeGirls(CStore& store, CGirl (&girls)[3])
{
    for (CGirl& girl : girls) store.CatchGirl(girl);
}
