/*
 * Gives the fuzz targets what a reader needs around it: input as a file, a GL window, full reads
 * of results and silent message boxes.
 */
#include "FuzzFile.h"

#include <GL/glut.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/MessageBox.h"

namespace fuzz {

const char* WriteInput(const uint8_t* data, size_t size, const std::string& extension)
{
    // Static, so the returned pointer stays valid after the call; the extension counts only in the
    // first call, and each later input overwrites the same file.
    static std::string path;
    if (path.empty()) {
        const char* folder = std::getenv("TMPDIR");
        path = std::string(folder ? folder : "/tmp") + "/glomper-fuzz-" + std::to_string(getpid()) + "." + extension;
        std::atexit([] { std::remove(path.c_str()); });
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);
    return path.c_str();
}

void CreateContext()
{
    int argc = 1;
    char name[] = "glomper-fuzz";
    char* argv[] = {name, nullptr};
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(64, 64);
    glutCreateWindow("glomper-fuzz");
}

void Touch(const unsigned char* bytes, size_t count)
{
    // volatile keeps the compiler from dropping reads whose sum is not used.
    static volatile unsigned char sum;
    for (size_t i = 0; i < count; ++i) sum = sum + bytes[i];
}

void SilenceMessageBoxes()
{
    platform::SetMessageBoxHandler([](const std::string&, const std::string&) {});
}

}  // namespace fuzz
