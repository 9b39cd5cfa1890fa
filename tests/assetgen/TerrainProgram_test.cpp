// The ARB fragment program file the terrain loads must be a program the driver accepts.
#include <GL/gl.h>
#include <GL/glext.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/GLProc.h"
#include "testsupport/GLTestContext.h"
#include "testsupport/GameFolder.h"

namespace {

// Reads the file byte for byte. A path that cannot be opened gives an empty string instead of an
// error, which is why the first test asserts that the text is not empty.
std::string ReadText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST(TerrainProgram, IsAFragmentProgramBesideTheGame)
{
    const std::string text = ReadText(testsupport::GameFolder() + "/shader/shader.pso");
    ASSERT_FALSE(text.empty());
    // With a start position of 0, rfind can match only at index 0, so the header must be the very
    // first bytes: even a blank line before it fails.
    EXPECT_EQ(text.rfind("!!ARBfp1.0", 0), 0u);
    EXPECT_NE(text.find("END"), std::string::npos);
}

TEST(TerrainProgram, CompilesWithoutError)
{
    // The GL queries and calls below need a current context, so this comes first.
    testing_gl::EnsureContext();
    const std::string extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (extensions.find("GL_ARB_fragment_program") == std::string::npos) GTEST_SKIP() << "no ARB fragment programs";
    auto genPrograms = reinterpret_cast<PFNGLGENPROGRAMSARBPROC>(platform::GetGLProcAddress("glGenProgramsARB"));
    auto bindProgram = reinterpret_cast<PFNGLBINDPROGRAMARBPROC>(platform::GetGLProcAddress("glBindProgramARB"));
    auto programString = reinterpret_cast<PFNGLPROGRAMSTRINGARBPROC>(platform::GetGLProcAddress("glProgramStringARB"));
    ASSERT_TRUE(genPrograms && bindProgram && programString);
    const std::string text = ReadText(testsupport::GameFolder() + "/shader/shader.pso");
    GLuint program = 0;
    genPrograms(1, &program);
    bindProgram(GL_FRAGMENT_PROGRAM_ARB, program);
    // The length is passed explicitly, so the program text needs no terminating zero.
    programString(GL_FRAGMENT_PROGRAM_ARB, GL_PROGRAM_FORMAT_ASCII_ARB, GLsizei(text.size()), text.data());
    GLint errorAt = 0;
    // GL sets this position to -1 when the program string loads, and otherwise to the offset of
    // the error.
    glGetIntegerv(GL_PROGRAM_ERROR_POSITION_ARB, &errorAt);
    EXPECT_EQ(errorAt, -1) << reinterpret_cast<const char*>(glGetString(GL_PROGRAM_ERROR_STRING_ARB));
}

}  // namespace
