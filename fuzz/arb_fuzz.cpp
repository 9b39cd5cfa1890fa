// LoadARBProgram's read of the text file (cut at its buffer, line ends
// converted). Without a context the ARB entry points are missing, so nothing
// reaches a driver.
#include "FuzzFile.h"
#include "resources/Extensions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    LoadARBProgram(GL_FRAGMENT_PROGRAM_ARB, fuzz::WriteInput(data, size, "pso"));
    return 0;
}
