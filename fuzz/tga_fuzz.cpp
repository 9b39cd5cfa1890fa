// CTexture's TGA path.
#include "FuzzFile.h"
#include "resources/CTexture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CTexture texture;
    texture.LoadTGATexture(fuzz::WriteInput(data, size, "tga"));
    if (texture.data != nullptr) {
        // The bytes per pixel follow the loaded depth, 24 bits giving 3, and the cast makes the
        // product a size_t.
        fuzz::Touch(texture.data, static_cast<size_t>(texture.width) * texture.height * (texture.bitDepth / 8));
    }
    return 0;
}
