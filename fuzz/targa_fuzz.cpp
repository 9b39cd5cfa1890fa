// CTargaTexture's read with its header checks and error codes.
#include <cstdlib>

#include "FuzzFile.h"
#include "resources/CTargaTexture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CTargaTexture texture;
    const int result = texture.Load(fuzz::WriteInput(data, size, "tga"));
    if (result == 1) {
        if (texture.pixels == nullptr || texture.errorCode != 0) std::abort();
        fuzz::Touch(texture.pixels.get(), static_cast<size_t>(texture.width) * texture.height * (texture.bitsPerPixel / 8));
    } else if (texture.pixels != nullptr || texture.errorCode < 1000 || texture.errorCode > 1003) {
        std::abort();
    }
    return 0;
}
