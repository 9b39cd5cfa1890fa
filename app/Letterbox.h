#pragma once

// Where the view goes in a window of any size: the largest rectangle of the
// view's proportions that fits, centred, with bars beside or above and below
// it. The projection is made for those proportions, so the picture is never
// stretched and the display keeps its place in the view.
struct ViewRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const ViewRect& other) const
    {
        return x == other.x && y == other.y && width == other.width && height == other.height;
    }
};

ViewRect LetterboxView(int windowWidth, int windowHeight, int viewWidth, int viewHeight);
