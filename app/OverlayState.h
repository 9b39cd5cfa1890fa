#pragma once

// What the drawing over the finished frame needs, for the lifetime of the
// object: every GL state pushed, then no depth test, lighting, fog,
// blending, alpha test, culling or texturing, filled polygons, and the given
// rectangle of units over the viewport with an identity modelview matrix.
// The destructor puts everything back as it found it.
class OverlayState {
public:
    OverlayState(double left, double right, double bottom, double top);
    ~OverlayState();
    OverlayState(const OverlayState&) = delete;
    OverlayState& operator=(const OverlayState&) = delete;
};
