#pragma once
#include <string>
#include <vector>

// A line of text in the generator's own stroke font: capital letters, digits
// and a few signs drawn as round-ended pen strokes. Lower-case letters are
// drawn as capitals; characters the font lacks leave a gap.
namespace assetgen {

class StrokeText {
public:
    // Lays out text with its baseline at y = baseline and its left edge at x = left,
    // in picture pixels (y grows downwards). Capitals are capHeight tall; xScale
    // narrows (< 1) or widens the letters, for pictures shown stretched.
    StrokeText(const std::string& text, double left, double baseline, double capHeight, double xScale = 1.0);

    // Distance in pixels from (x, y) to the nearest pen stroke.
    double Distance(double x, double y) const;

    // Width of the laid-out line in pixels, from the left edge to the end of the last letter.
    double Width() const { return width; }

    // Width of text at that size without laying it out.
    static double Measure(const std::string& text, double capHeight, double xScale = 1.0);

private:
    struct Segment {
        double x0, y0, x1, y1;
    };
    // The strokes of one letter and their bounds, to skip letters far from a point.
    struct Letter {
        std::vector<Segment> segments;
        double minX, minY, maxX, maxY;
    };
    std::vector<Letter> letters;
    double width = 0;
};

}  // namespace assetgen
