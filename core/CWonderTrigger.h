#pragma once

// What the wonder fountain reads of the one who earns it: whether the wonder
// is on, and the stop of its sound while it is off. The player implements it;
// the fountain, a layer below the creatures, sees nothing else of the player.
class CWonderTrigger {
public:
    virtual bool WonderActive() const = 0;
    virtual void StopWonderSound() = 0;

protected:
    ~CWonderTrigger() = default;
};
