#include "app/LossNotice.h"

namespace {

const std::string kNoLine;

std::string Counted(int count, const char* one, const char* many)
{
    static const char* const kNumbers[] = {"no", "a", "two", "three", "four", "five", "six"};
    const std::string number = count < 7 ? kNumbers[count] : std::to_string(count);
    return number + " " + (count == 1 ? one : many);
}

}  // namespace

void LossNotice::Update(const CStore::Losses& losses)
{
    if (framesLeft > 0) --framesLeft;
    const int chickens = losses.chickensEaten - seen.chickensEaten;
    const int stolen = losses.girlsStolen - seen.girlsStolen;
    const int eaten = losses.girlsEaten - seen.girlsEaten;
    seen = losses;
    if (chickens > 0) Show(Kind::kChickensEaten, chickens);
    if (stolen > 0) Show(Kind::kTheft, stolen);
    if (eaten > 0) Show(Kind::kGirlsEaten, eaten);
}

void LossNotice::Show(Kind shown, int more)
{
    count = Shown() && kind == shown ? count + more : more;
    kind = shown;
    framesLeft = kShownFrames;
    switch (kind) {
    case Kind::kTheft: line = "A hobgoblin took " + Counted(count, "girl", "girls"); break;
    case Kind::kGirlsEaten: line = "The Glomper ate " + Counted(count, "girl", "girls"); break;
    case Kind::kChickensEaten: line = "The Glomper ate " + Counted(count, "chicken", "chickens"); break;
    }
}

const std::string& LossNotice::Line() const { return Shown() ? line : kNoLine; }

LossNotice::Part LossNotice::Flashing() const
{
    // On in the first kFlashFrames of the line, off in the next, and so on.
    if (!Shown() || (kShownFrames - framesLeft) / kFlashFrames % 2 == 1) return Part::kNone;
    switch (kind) {
    case Kind::kTheft: return Part::kCarryStrip;
    case Kind::kGirlsEaten: return Part::kStore;
    case Kind::kChickensEaten: return Part::kAppetite;
    }
    return Part::kNone;
}
