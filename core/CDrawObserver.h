#pragma once

class CObject;

// Watches the draw pass: told just before and just after each object's own
// Draw (not around its children). The game installs none; the frame-cost
// benchmark times the kinds of objects with one and can keep one kind's
// fragments out of the frame without changing the GL state the others see.
class CDrawObserver {
public:
    virtual ~CDrawObserver() = default;
    virtual void BeforeDraw(CObject* object) = 0;
    virtual void AfterDraw(CObject* object) = 0;
};
