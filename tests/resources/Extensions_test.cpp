/*
 * Checks, in a real OpenGL context, that the extension entry points get filled and that ARB
 * program files reach OpenGL as intended. The fixture writes a text to a temporary file, has it
 * loaded, binds the resulting name and asks OpenGL for the length it received, which shows line
 * end conversion and cutting from outside. Failed loads are judged by the line on stderr, the name
 * returned and the OpenGL error left behind.
 */
#include <GL/gl.h>
#include <GL/glext.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/GLProc.h"
#include "resources/Extensions.h"
#include "testsupport/ReaderFixtures.h"
#include "testsupport/GLTestContext.h"
#include "testsupport/StderrCapture.h"

using namespace reader_test;
using testsupport::LoadFailureLine;
using testsupport::StderrOf;

namespace {

const std::string kProgram =
    "!!ARBfp1.0\n"
    "MOV result.color, fragment.color;\n"
    "END\n";

class ARBProgram : public testing::Test {
protected:
    void SetUp() override
    {
        // The context comes first, since entry points are looked up through it; LoadExtensions
        // then fills the pointers the tests call.
        testing_gl::EnsureContext();
        LoadExtensions();
        getProgramiv = reinterpret_cast<PFNGLGETPROGRAMIVARBPROC>(platform::GetGLProcAddress("glGetProgramivARB"));
        ASSERT_NE(nullptr, getProgramiv);
        // glGetError hands out one recorded error per call, so loop until none is left; an older
        // one would fail the checks below.
        while (glGetError() != GL_NO_ERROR) {
        }
    }

    // Loads text from a file and returns the length OpenGL got.
    GLint LoadedLength(const std::string& text, GLuint* name = nullptr)
    {
        const std::string path = WriteBytes(dir.File("p.pso"), Bytes(text.begin(), text.end()));
        const GLuint program = LoadARBProgram(GL_FRAGMENT_PROGRAM_ARB, path.c_str());
        if (name) *name = program;
        // Holds for faulty text too: the syntax error test also comes through here.
        EXPECT_NE(0u, program);
        EXPECT_FALSE(glIsEnabled(GL_FRAGMENT_PROGRAM_ARB));
        // The length query asks about whichever program is bound to the target, so bind this one
        // first.
        glext::glBindProgramARB(GL_FRAGMENT_PROGRAM_ARB, program);
        GLint length = -1;
        getProgramiv(GL_FRAGMENT_PROGRAM_ARB, GL_PROGRAM_LENGTH_ARB, &length);
        return length;
    }

    TempDir dir;
    PFNGLGETPROGRAMIVARBPROC getProgramiv = nullptr;
};

}  // namespace

TEST(LoadExtensions, FillsAllTenEntryPoints)
{
    testing_gl::EnsureContext();
    LoadExtensions();
    const void* pointers[] = {
        reinterpret_cast<void*>(glext::glBlendEquation),       reinterpret_cast<void*>(glext::glActiveTexture),
        reinterpret_cast<void*>(glext::glClientActiveTexture), reinterpret_cast<void*>(glext::glMultiTexCoord2f),
        reinterpret_cast<void*>(glext::glMultiTexCoord2fv),    reinterpret_cast<void*>(glext::glMultiTexCoord3fv),
        reinterpret_cast<void*>(glext::glMultiTexCoord3f),     reinterpret_cast<void*>(glext::glGenProgramsARB),
        reinterpret_cast<void*>(glext::glBindProgramARB),      reinterpret_cast<void*>(glext::glProgramStringARB),
    };
    for (const void* pointer : pointers) EXPECT_NE(nullptr, pointer);
    EXPECT_EQ(platform::GetGLProcAddress("glActiveTexture"), reinterpret_cast<void*>(glext::glActiveTexture));
    // They work: unit 1 becomes the active one.
    glext::glActiveTexture(GL_TEXTURE1);
    GLint active = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    EXPECT_EQ(GL_TEXTURE1, active);
    // The active unit belongs to the context, so put it back for whatever uses the context next.
    glext::glActiveTexture(GL_TEXTURE0);
}

TEST_F(ARBProgram, ValidProgramIsLoaded)
{
    GLuint name = 0;
    EXPECT_EQ(static_cast<GLint>(kProgram.size()), LoadedLength(kProgram, &name));
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

TEST_F(ARBProgram, WindowsLineEndsArriveAsLineFeeds)
{
    const std::string crlf = "!!ARBfp1.0\r\nMOV result.color, fragment.color;\r\nEND\r\n";
    // Three line ends lose one character each: 52 become 49.
    EXPECT_EQ(static_cast<GLint>(crlf.size() - 3), LoadedLength(crlf));
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
    // A carriage return alone stays, and so does the character after it.
    const std::string cr = "!!ARBfp1.0\nMOV result.color,\r fragment.color;\nEND\n";
    EXPECT_EQ(static_cast<GLint>(cr.size()), LoadedLength(cr));
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

// The cut counts the characters after the line ends are converted, so a long
// file with Windows line ends still hands over the full 16384.
TEST_F(ARBProgram, LongFileIsCutAt16384Characters)
{
    for (const std::string lineEnd : {"\n", "\r\n"}) {
        SCOPED_TRACE(lineEnd.size() == 1 ? "LF" : "CR LF");
        // END stands before the filler, so the cut falls among the comments and leaves the program
        // whole.
        std::string text = "!!ARBfp1.0" + lineEnd + "MOV result.color, fragment.color;" + lineEnd + "END" + lineEnd;
        while (text.size() < 40000) text += "# a comment after the end" + lineEnd;
        // Cutting before the conversion would lose about 600 carriage returns out of the 16384 and
        // report a smaller length.
        EXPECT_EQ(16384, LoadedLength(text));
    }
}

TEST_F(ARBProgram, SyntaxErrorStillGivesAName)
{
    const std::string printed = StderrOf([&] { LoadedLength("!!ARBfp1.0\nMOVE result.color, nothing;\nEND\n"); });
    // One line with OpenGL's word on the text; the error stays for its reader.
    const std::string line = LoadFailureLine(dir.File("p.pso"), "does not compile (");
    // Dropping the last character of the expected line leaves room for OpenGL's own words after
    // the bracket.
    EXPECT_EQ(0u, printed.find(line.substr(0, line.size() - 1))) << printed;
    // The first line feed must also be the last character, so exactly one line was printed.
    EXPECT_EQ(printed.size() - 1, printed.find('\n')) << printed;
    EXPECT_EQ(GLenum(GL_INVALID_OPERATION), glGetError());
    GLint position = -1;
    glGetIntegerv(GL_PROGRAM_ERROR_POSITION_ARB, &position);
    // OpenGL reports -1 when a program text has no error, so any other value marks where it
    // stopped.
    EXPECT_NE(-1, position);
}

TEST_F(ARBProgram, MissingFileGivesANameWithNoProgram)
{
    const std::string path = dir.File("none.pso");
    GLuint name = 0;
    EXPECT_EQ(LoadFailureLine(path, "missing"),
              StderrOf([&] { name = LoadARBProgram(GL_FRAGMENT_PROGRAM_ARB, path.c_str()); }));
    // Even without a file the caller gets a name, so a nonzero result does not prove that a
    // program was loaded.
    EXPECT_NE(0u, name);
    EXPECT_FALSE(glIsEnabled(GL_FRAGMENT_PROGRAM_ARB));
}
