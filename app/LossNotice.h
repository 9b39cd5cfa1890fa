#pragma once
#include <string>

#include "entities/CStore.h"

// What the player has just lost, for about two seconds: a short line for the
// view ("A hobgoblin took a girl", "The Glomper ate two girls") and the part
// of the display that flashes meanwhile, the carry strip for a theft, the
// store for girls eaten, the Glomper's appetite for a chicken. The game's
// update hands it the store's loss counts once a level frame; it counts
// frames, so it holds still while the level does.
class LossNotice {
public:
    enum class Part { kNone, kCarryStrip, kStore, kAppetite };

    // About two seconds of the level's 30 frames a second; the flash changes
    // every kFlashFrames.
    static constexpr int kShownFrames = 60;
    static constexpr int kFlashFrames = 5;

    // The losses counted so far. A new one starts its line afresh; more of
    // the same kind while the line shows add up on it ("two girls"). Of
    // several kinds in one frame the line names the girls eaten, then the
    // theft, then the chicken.
    void Update(const CStore::Losses& losses);

    bool Shown() const { return framesLeft > 0; }
    // Empty once the line has run its time.
    const std::string& Line() const;
    // The part of the display that flashes in this frame: none between the
    // flashes and after the line.
    Part Flashing() const;

private:
    enum class Kind { kTheft, kGirlsEaten, kChickensEaten };
    void Show(Kind kind, int count);

    CStore::Losses seen;
    Kind kind = Kind::kTheft;
    int count = 0;  // of the kind shown, while it shows
    int framesLeft = 0;
    std::string line;
};
