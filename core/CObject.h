#pragma once
#include <cstdint>
#include <memory>

#include "core/CNode.h"
#include "core/ObjectKind.h"
#include "core/Vector3.h"

class CCamera;
class CPlane;

// The base of every drawn or colliding thing: the state the tree passes and
// the game classes share, and the scene-object protocol.
class CObject : public CNode {
public:
    CObject();
    ~CObject() override;

    // Default: position += velocity * deltaTime (seconds).
    virtual void Animate(float deltaTime);
    virtual void Draw(CCamera* camera);
    virtual void OnCollision(CObject* other);
    // Default: the collision walk of this object against its whole tree.
    virtual void Prepare();
    virtual void BuildPlanes();
    virtual void Unload();
    // What this object is to what touches it.
    virtual ObjectKind Kind() const { return ObjectKind::Other; }

    // Tests self against start, start's later siblings and all their subtrees
    // (pre-order). On a touch, self's OnCollision runs and the touch spreads to
    // self's children and later siblings. Touching spheres count.
    void CheckCollisions(CObject* self, CObject* start);

    CObject* FirstChild() const { return static_cast<CObject*>(child); }
    CObject* Next() const { return static_cast<CObject*>(next); }
    CObject* Parent() const { return static_cast<CObject*>(parent); }

    bool isDead = false;
    int32_t id = 0;
    Vector3 position;
    Vector3 velocity;  // units per second
    float radius = 0.0f;
    bool isCaught = false;
    bool inStore = false;
    bool doubleVision = false;  // the root's value is the world-wide one
    float heightOffset = 0.0f;
    float angleToPlayer = 0.0f;  // degrees
    std::unique_ptr<CPlane> plane;
    bool hasPlane = false;
};
