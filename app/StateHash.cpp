#include "app/StateHash.h"

#include <cstring>

#include "core/CCamera.h"
#include "core/CObject.h"
#include "entities/CEntity.h"
#include "entities/CGlomper.h"
#include "entities/CPlayer.h"
#include "scenery/CTerrain.h"
#include "world/CWorld.h"

namespace {

// 64-bit FNV-1a over the bytes of the values fed in.
class Fingerprint {
public:
    template <typename T>
    void Add(const T& value)
    {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char byte : bytes) {
            hash = (hash ^ byte) * 1099511628211ull;
        }
    }
    void Add(const Vector3& v)
    {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
    uint64_t Value() const { return hash; }

private:
    uint64_t hash = 14695981039346656037ull;
};

// The object, then its children, then its later siblings with theirs.
void AddTree(Fingerprint& print, const CObject* first)
{
    const CObject* object = first;
    while (object) {
        print.Add(static_cast<int>(object->Kind()));
        print.Add(object->position);
        if (const auto* entity = dynamic_cast<const CEntity*>(object)) {
            print.Add(entity->heading);
            print.Add(entity->state);
        }
        if (object->FirstChild()) AddTree(print, object->FirstChild());
        object = object->IsLastSibling() ? nullptr : object->Next();
    }
}

}  // namespace

uint64_t StateHash(const CWorld& world, const CCamera& camera)
{
    Fingerprint print;
    if (world.terrain) AddTree(print, world.terrain.get());
    print.Add(camera.position);
    print.Add(camera.yaw);
    print.Add(camera.pitch);
    if (const CPlayer* player = world.player) {
        const CStore& store = player->Store();
        print.Add(store.StoreGirls().size());
        print.Add(store.StoreChickens().size());
        print.Add(store.CarriedChickens());
        print.Add(store.CarriedGirls());
    }
    if (world.glomper) print.Add(world.glomper->chickensToEat);
    return print.Value();
}
