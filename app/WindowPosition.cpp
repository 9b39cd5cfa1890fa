#include "app/WindowPosition.h"

#include <algorithm>

namespace {

constexpr WindowPlace kOwnPlace{100, 270};

}  // namespace

WindowPlace WindowPosition(int screenWidth, int screenHeight, int width, int height)
{
    const bool screenKnown = screenWidth > 0 && screenHeight > 0;
    const bool fits = kOwnPlace.x + width <= screenWidth && kOwnPlace.y + height <= screenHeight;
    if (!screenKnown || fits) return kOwnPlace;
    return {std::max(0, (screenWidth - width) / 2), std::max(0, (screenHeight - height) / 2)};
}
