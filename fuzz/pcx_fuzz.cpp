// CTexture's PCX path, with the scaling to powers of two (GLU needs a context).
#include "FuzzFile.h"
#include "resources/CTexture.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::CreateContext();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CTexture texture;
    texture.LoadPCXTexture(fuzz::WriteInput(data, size, "pcx"));
    if (texture.data != nullptr) {
        fuzz::Touch(texture.data, static_cast<size_t>(texture.scaledWidth) * texture.scaledHeight * 4);
        fuzz::Touch(texture.palette, 768);
    }
    return 0;
}
