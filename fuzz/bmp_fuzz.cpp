// CTexture's BMP path: our checks of the header, then the system's BMP loader.
#include "FuzzFile.h"
#include "resources/CTexture.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::SilenceMessageBoxes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CTexture texture;
    texture.LoadBMPTexture(fuzz::WriteInput(data, size, "bmp"));
    if (texture.data != nullptr) fuzz::Touch(texture.data, static_cast<size_t>(texture.width) * texture.height * 3);
    return 0;
}
