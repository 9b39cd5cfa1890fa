/*
 * Supplies the scene object's default behaviour: motion by velocity, hooks that do nothing, and
 * collision by bounding spheres. Prepare starts the collision walk at the tree's root, and an
 * object reacts to a touch by overriding OnCollision.
 */
#include "core/CObject.h"

#include <cmath>

#include "core/CPlane.h"

// Out of line, where the plane's type is complete.
CObject::CObject() = default;

CObject::~CObject() = default;

void CObject::Animate(float deltaTime) { position += velocity * deltaTime; }

void CObject::Draw(CCamera*) {}

void CObject::OnCollision(CObject*) {}

void CObject::Prepare() { CheckCollisions(this, static_cast<CObject*>(FindRoot())); }

void CObject::BuildPlanes() {}

void CObject::Unload() {}

void CObject::CheckCollisions(CObject* self, CObject* start)
{
    CObject* other = start;
    while (true) {
        const Vector3 d = other->position - self->position;
        const double distance = std::sqrt(static_cast<double>(d.x) * d.x + static_cast<double>(d.y) * d.y +
                                          static_cast<double>(d.z) * d.z);
        // Radii 2 and 3 at distance 5 touch, as 5 >= 5. Self is excluded because its distance to
        // itself is 0.
        if (other->radius + self->radius >= distance && other != self) {
            self->OnCollision(other);
            if (self->HasChild()) {
                // The spread starts at other, so self's child skips what the walk has already
                // passed.
                CheckCollisions(self->FirstChild(), other);
            }
            if (!self->IsLastSibling()) {
                CheckCollisions(self->Next(), other);
            }
        }
        if (other->HasChild()) {
            CheckCollisions(self, other->FirstChild());
        }
        if (other->IsLastSibling()) {
            break;
        }
        other = other->Next();
    }
}
