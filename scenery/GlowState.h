#pragma once

// What a glow drawn in the world needs, for the lifetime of the object: the
// enable, colour, depth, current and lighting state pushed, then no lighting,
// texturing, culling or alpha test, blending by the colour's alpha, no depth
// written (the glow hides nothing drawn after it) and smooth shading, so that
// vertex colours fade it. The destructor puts everything back.
class GlowState {
public:
    GlowState();
    ~GlowState();
    GlowState(const GlowState&) = delete;
    GlowState& operator=(const GlowState&) = delete;
};
