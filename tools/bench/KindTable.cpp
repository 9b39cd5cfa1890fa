#include "KindTable.h"

#include "effects/CFire.h"
#include "effects/CVolcano.h"
#include "effects/CWall.h"
#include "effects/CWater.h"
#include "effects/CWonder.h"
#include "resources/C3DSModel.h"
#include "resources/CMD2Model.h"
#include "scenery/CAltar.h"
#include "scenery/CFir.h"
#include "scenery/CPool.h"
#include "scenery/CSkybox.h"
#include "scenery/CSphere.h"
#include "scenery/CTerrain.h"

namespace bench {

namespace {

template <class T>
bool IsA(const CObject* object)
{
    return dynamic_cast<const T*>(object) != nullptr;
}

// A new kind of object is one more row; the creatures all derive from the
// MD2 model, so a more particular kind of creature goes above that row.
const Kind kKinds[] = {
    {"terrain", IsA<CTerrain>},   {"sky", IsA<CSkybox>},     {"spheres", IsA<CSphere>},
    {"billboards", IsA<CFir>},    {"models_3ds", IsA<C3DSModel>}, {"pool", IsA<CPool>},
    {"altar", IsA<CAltar>},       {"creatures", IsA<CMD2Model>},  {"fire", IsA<CFire>},
    {"lava", IsA<CVolcano>},      {"wall_bump", IsA<CWall>},      {"water", IsA<CWater>},
    {"fountain", IsA<CWonder>},
};

}  // namespace

const Kind* Kinds() { return kKinds; }

size_t KindCount() { return sizeof kKinds / sizeof kKinds[0]; }

int KindOf(const CObject* object)
{
    for (size_t i = 0; i < KindCount(); ++i) {
        if (kKinds[i].matches(object)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace bench
