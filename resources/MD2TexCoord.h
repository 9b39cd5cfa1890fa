#pragma once

// A texture coordinate of an MD2 model divided by the skin image's size.
struct MD2TexCoord {
    float s;
    float t;
};
