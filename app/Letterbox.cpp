#include "app/Letterbox.h"

#include <cstdint>

ViewRect LetterboxView(int windowWidth, int windowHeight, int viewWidth, int viewHeight)
{
    ViewRect rect;
    // Compared in 64 bits: a window as wide as the view is tall, or wider.
    if (int64_t(windowWidth) * viewHeight >= int64_t(windowHeight) * viewWidth) {
        rect.height = windowHeight;
        rect.width = int(int64_t(windowHeight) * viewWidth / viewHeight);
    } else {
        rect.width = windowWidth;
        rect.height = int(int64_t(windowWidth) * viewHeight / viewWidth);
    }
    rect.x = (windowWidth - rect.width) / 2;
    rect.y = (windowHeight - rect.height) / 2;
    return rect;
}
