// CMD2Model's load and a few animated draws over what it accepted. There is
// no GL context: the GL calls do nothing, the array accesses still happen.
#include "FuzzFile.h"
#include "resources/CMD2Model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CMD2Model model;
    model.LoadModel(fuzz::WriteInput(data, size, "md2"), "no-such-skin.pcx");
    const int last = model.shape->numFrames - 1;
    for (int i = 0; i < 6; ++i) {
        model.Render(0, last, 0.6f);
        model.Render(last / 2, last, 0.6f);
    }
    return 0;
}
