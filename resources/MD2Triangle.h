#pragma once
#include <cstdint>

// A triangle of an MD2 model as the file stores it: three vertex indices,
// then the three texture-coordinate indices of the same corners.
struct MD2Triangle {
    uint16_t meshIndex[3];
    uint16_t stIndex[3];
};
