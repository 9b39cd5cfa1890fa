// Load3DS's chunk walk into the fixed record, then a draw of whatever it read
// (no GL context: the calls do nothing, the record is still indexed).
#include <memory>

#include "FuzzFile.h"
#include "resources/C3DSModel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto mesh = std::make_unique<Mesh3DS>();
    Load3DS(mesh.get(), fuzz::WriteInput(data, size, "3ds"));
    C3DSModel model(mesh.get());
    model.Draw(nullptr);
    return 0;
}
