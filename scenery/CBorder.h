#pragma once
#include "core/CObject.h"
#include "core/CPlane.h"

// The four vertical planes around the 1024 x 1024 field, all facing out: a
// point inside gives a negative value for each. It is not part of any tree and
// draws nothing; the creatures' border check reads its planes.
class CBorder : public CObject {
public:
    CBorder();

    void BuildPlanes() override;

    Vector3 corners[4];
    CPlane planes[4];  // the edges x = 0, x = 1024, z = 1024, z = 0
};
