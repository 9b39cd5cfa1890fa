#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/ShaderRuntime.h"
#include "testsupport/ScopedGameFolder.h"
#include "testsupport/GLTestContext.h"
#include "testsupport/StderrCapture.h"

namespace shader = platform::shader;

namespace {

// A vertex program that places the vertex with a matrix and passes a colour.
const char* kPlaceVertex = R"(#version 120
uniform mat4 placement;
void main()
{
    gl_Position = placement * gl_Vertex;
    gl_FrontColor = gl_Color;
    gl_PointSize = 1.0;
}
)";

// A fragment program that paints one uniform colour.
const char* kPaintFragment = R"(#version 120
uniform vec3 paint;
void main() { gl_FragColor = vec4(paint, 1.0); }
)";

// Writes the normal (0, 0, 1) through the inverse transpose as a colour.
const char* kNormalVertex = R"(#version 120
uniform mat4 normalMatrix;
void main()
{
    gl_Position = gl_Vertex;
    vec3 n = (normalMatrix * vec4(0.0, 0.0, 1.0, 0.0)).xyz;
    gl_FrontColor = vec4(n * 0.5 + 0.5, 1.0);
    gl_PointSize = 1.0;
}
)";

const char* kStructVertex = R"(#version 120
struct Input { vec3 wave; vec3 wind; };
uniform Input IN;
uniform mat4 ModelViewProj;
void main()
{
    gl_Position = ModelViewProj * (gl_Vertex + vec4(IN.wave + IN.wind, 0.0));
    gl_PointSize = 1.0;
}
)";

// Three uniforms of its own, so that in a pair with it a fragment program's
// uniform lies at another location than in the fragment program alone.
const char* kShiftVertex = R"(#version 120
uniform vec2 a1;
uniform vec2 a2;
uniform vec2 a3;
void main()
{
    gl_Position = vec4(gl_Vertex.xy + a1 + a2 + a3, gl_Vertex.zw);
    gl_FrontColor = gl_Color;
    gl_PointSize = 1.0;
}
)";

std::vector<uint8_t> text(const char* source) { return std::vector<uint8_t>(source, source + std::strlen(source)); }

// A runtime context with its programs made from sources written to a fresh folder.
class ShaderRuntime : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing_gl::StartIdentityView();
        shader::GetError();
        context = shader::CreateContext();
        vertex = shader::GetLatestProfile(shader::ProfileClass::Vertex);
        fragment = shader::GetLatestProfile(shader::ProfileClass::Fragment);
    }
    void TearDown() override
    {
        shader::DisableProfile(vertex);
        shader::DisableProfile(fragment);
        shader::DestroyContext(context);
    }

    shader::Program* Make(const std::string& name, const char* source, shader::Profile profile)
    {
        folder.WriteFile(name, text(source));
        shader::Program* program = shader::CreateProgramFromFile(context, name.c_str(), profile, "main");
        shader::LoadProgram(program);
        return program;
    }

    // Clears to black, draws a quad over the whole window and reads its centre.
    std::vector<uint8_t> DrawCentre()
    {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_LIGHTING);
        glDisable(GL_TEXTURE_2D);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glColor3f(0.0f, 1.0f, 0.0f);
        glBegin(GL_QUADS);
        glVertex3f(-1, -1, 0);
        glVertex3f(1, -1, 0);
        glVertex3f(1, 1, 0);
        glVertex3f(-1, 1, 0);
        glEnd();
        return testing_gl::ReadPixels(400, 300, 1, 1);
    }

    ScopedGameFolder folder;
    shader::Context* context = nullptr;
    shader::Profile vertex = shader::Profile::Unknown;
    shader::Profile fragment = shader::Profile::Unknown;
};

TEST_F(ShaderRuntime, OffersTheGLSLProfilesUnlessHidden)
{
    EXPECT_EQ(shader::Profile::GLSLVertex, vertex);
    EXPECT_EQ(shader::Profile::GLSLFragment, fragment);
    shader::HideProfiles(true);
    EXPECT_EQ(shader::Profile::Unknown, shader::GetLatestProfile(shader::ProfileClass::Vertex));
    EXPECT_EQ(shader::Profile::Unknown, shader::GetLatestProfile(shader::ProfileClass::Fragment));
    shader::HideProfiles(false);
    EXPECT_EQ(shader::Profile::GLSLFragment, shader::GetLatestProfile(shader::ProfileClass::Fragment));
}

TEST_F(ShaderRuntime, ProgramsThatCannotBeMadeAreNullWithTheReason)
{
    // Does not compile: the error text carries the compiler's log.
    folder.WriteFile("CG/broken.cg", text("#version 120\nvoid main() { gl_FragColor = undeclared; }\n"));
    const std::string printed = testsupport::StderrOf(
        [&] { EXPECT_EQ(nullptr, shader::CreateProgramFromFile(context, "CG/broken.cg", fragment, "main")); });
    // On stderr one line: the file and the compiler's first complaint.
    const std::string line = testsupport::LoadFailureLine("CG/broken.cg", "does not compile (");
    EXPECT_EQ(0u, printed.find(line.substr(0, line.size() - 1))) << printed;
    EXPECT_EQ(printed.size() - 1, printed.find('\n')) << printed;
    EXPECT_NE(std::string::npos, printed.find("undeclared")) << printed;
    shader::Error error = shader::GetError();
    EXPECT_EQ(shader::Error::Compile, error);
    const std::string log = shader::GetErrorString(error);
    EXPECT_NE(std::string::npos, log.find("CG/broken.cg")) << log;
    EXPECT_NE(std::string::npos, log.find("undeclared")) << log;
    EXPECT_EQ(shader::Error::None, shader::GetError()) << "reading the error clears it";

    // A second request for the broken file fails the same way, without compiling again.
    const int compiled = shader::CompilationCount();
    EXPECT_EQ(nullptr, shader::CreateProgramFromFile(context, "CG/broken.cg", fragment, "main"));
    EXPECT_EQ(shader::Error::Compile, shader::GetError());
    EXPECT_EQ(compiled, shader::CompilationCount());

    // A missing file.
    EXPECT_EQ(testsupport::LoadFailureLine("CG/missing.cg", "missing"), testsupport::StderrOf([&] {
                  EXPECT_EQ(nullptr, shader::CreateProgramFromFile(context, "CG/missing.cg", vertex, "main"));
              }));
    error = shader::GetError();
    EXPECT_EQ(shader::Error::FileRead, error);
    EXPECT_NE(std::string::npos, shader::GetErrorString(error).find("CG/missing.cg"));

    // An entry other than main, the unknown profile, a destroyed context.
    folder.WriteFile("CG/paint.cg", text(kPaintFragment));
    EXPECT_EQ(nullptr, shader::CreateProgramFromFile(context, "CG/paint.cg", fragment, "paint"));
    EXPECT_EQ(shader::Error::InvalidEntry, shader::GetError());
    EXPECT_EQ(nullptr, shader::CreateProgramFromFile(context, "CG/paint.cg", shader::Profile::Unknown, "main"));
    EXPECT_EQ(shader::Error::InvalidProfile, shader::GetError());
    shader::Context* gone = shader::CreateContext();
    shader::DestroyContext(gone);
    EXPECT_EQ(nullptr, shader::CreateProgramFromFile(gone, "CG/paint.cg", fragment, "main"));
    EXPECT_EQ(shader::Error::InvalidContext, shader::GetError());

    // Null programs are reported wherever they are used.
    shader::LoadProgram(nullptr);
    EXPECT_EQ(shader::Error::InvalidProgram, shader::GetError());
    shader::BindProgram(nullptr);
    EXPECT_EQ(shader::Error::InvalidProgram, shader::GetError());
    EXPECT_EQ(nullptr, shader::GetNamedParameter(nullptr, "paint"));
    EXPECT_EQ(shader::Error::InvalidProgram, shader::GetError());
}

TEST_F(ShaderRuntime, NamedParametersIncludeStructMembersAndMatrices)
{
    shader::Program* program = Make("CG/struct.cg", kStructVertex, vertex);
    ASSERT_NE(nullptr, program) << shader::GetErrorString(shader::GetError());
    shader::Parameter* wave = shader::GetNamedParameter(program, "IN.wave");
    EXPECT_NE(nullptr, wave);
    EXPECT_NE(nullptr, shader::GetNamedParameter(program, "IN.wind"));
    shader::Parameter* matrix = shader::GetNamedParameter(program, "ModelViewProj");
    EXPECT_NE(nullptr, matrix);
    EXPECT_EQ(matrix, shader::GetNamedParameter(program, "ModelViewProj")) << "one handle per name";
    EXPECT_EQ(nullptr, shader::GetNamedParameter(program, "IN"));
    EXPECT_EQ(nullptr, shader::GetNamedParameter(program, "absent"));

    // A matrix takes no vector, a vector no matrix.
    shader::GetError();
    shader::SetParameter4f(matrix, 1, 2, 3, 4);
    EXPECT_EQ(shader::Error::InvalidParameter, shader::GetError());
    shader::SetStateMatrixParameter(wave, shader::StateMatrix::ModelView, shader::MatrixTransform::Identity);
    EXPECT_EQ(shader::Error::InvalidParameter, shader::GetError());
}

TEST_F(ShaderRuntime, ValuesSetBeforeOrWhileBoundReachThePixels)
{
    shader::Program* place = Make("CG/place.cg", kPlaceVertex, vertex);
    shader::Program* paint = Make("CG/paint.cg", kPaintFragment, fragment);
    ASSERT_NE(nullptr, place);
    ASSERT_NE(nullptr, paint);
    shader::Parameter* placement = shader::GetNamedParameter(place, "placement");
    shader::Parameter* colour = shader::GetNamedParameter(paint, "paint");
    ASSERT_NE(nullptr, placement);
    ASSERT_NE(nullptr, colour);

    // Set before anything is bound.
    shader::SetParameter3f(colour, 1.0f, 0.0f, 1.0f);
    shader::SetStateMatrixParameter(placement, shader::StateMatrix::ModelViewProjection,
                                    shader::MatrixTransform::Identity);
    shader::EnableProfile(vertex);
    shader::EnableProfile(fragment);
    shader::BindProgram(place);
    shader::BindProgram(paint);
    std::vector<uint8_t> pixel = DrawCentre();
    EXPECT_EQ(255, pixel[0]);
    EXPECT_EQ(0, pixel[1]);
    EXPECT_EQ(255, pixel[2]);

    // Changed while bound.
    shader::SetParameter3f(colour, 0.0f, 0.0f, 1.0f);
    pixel = DrawCentre();
    EXPECT_EQ(0, pixel[0]);
    EXPECT_EQ(255, pixel[2]);

    // The matrix taken while the modelview moved everything off to the right:
    // the centre stays black.
    glPushMatrix();
    glTranslatef(1.5f, 0.0f, 0.0f);
    shader::SetStateMatrixParameter(placement, shader::StateMatrix::ModelViewProjection,
                                    shader::MatrixTransform::Identity);
    glPopMatrix();
    pixel = DrawCentre();
    EXPECT_EQ(0, pixel[2]) << "the placement matrix holds the translation";
    // ... and the projection is part of the modelview-projection matrix.
    glMatrixMode(GL_PROJECTION);
    glTranslatef(-1.5f, 0.0f, 0.0f);
    glMatrixMode(GL_MODELVIEW);
    glTranslatef(1.5f, 0.0f, 0.0f);
    shader::SetStateMatrixParameter(placement, shader::StateMatrix::ModelViewProjection,
                                    shader::MatrixTransform::Identity);
    testing_gl::StartIdentityView();
    pixel = DrawCentre();
    EXPECT_EQ(255, pixel[2]);

    // The fragment stage off: fixed-function colour (green) with the vertex program on.
    shader::DisableProfile(fragment);
    pixel = DrawCentre();
    EXPECT_EQ(0, pixel[0]);
    EXPECT_EQ(255, pixel[1]);
    EXPECT_EQ(0, pixel[2]);
}

TEST_F(ShaderRuntime, InverseTransposeMatrixTurnsNormalsAsTheModelviewDoes)
{
    shader::Program* normals = Make("CG/normals.cg", kNormalVertex, vertex);
    ASSERT_NE(nullptr, normals);
    shader::Parameter* matrix = shader::GetNamedParameter(normals, "normalMatrix");
    ASSERT_NE(nullptr, matrix);

    // A non-uniform scale and a quarter turn about y: the normal (0, 0, 1)
    // becomes (1, 0, 0) (the scale along z must not lengthen it the wrong way).
    glLoadIdentity();
    glRotatef(90.0f, 0.0f, 1.0f, 0.0f);
    glScalef(1.0f, 1.0f, 0.5f);
    shader::SetStateMatrixParameter(matrix, shader::StateMatrix::ModelView, shader::MatrixTransform::InverseTranspose);
    glLoadIdentity();
    shader::EnableProfile(vertex);
    shader::BindProgram(normals);
    const std::vector<uint8_t> pixel = DrawCentre();
    // n = (2, 0, 0): 0.5 + 1 saturates red; green 0.5, blue 0.5.
    EXPECT_EQ(255, pixel[0]);
    EXPECT_NEAR(128, pixel[1], 1);
    EXPECT_NEAR(128, pixel[2], 1);

    // The plain modelview would give n = (0.5, 0, 0): red 0.75.
    glRotatef(90.0f, 0.0f, 1.0f, 0.0f);
    glScalef(1.0f, 1.0f, 0.5f);
    shader::SetStateMatrixParameter(matrix, shader::StateMatrix::ModelView, shader::MatrixTransform::Identity);
    glLoadIdentity();
    EXPECT_NEAR(191, DrawCentre()[0], 1);
}

TEST_F(ShaderRuntime, EachFileCompilesOnceAndEveryProgramKeepsItsOwnValues)
{
    folder.WriteFile("CG/paint.cg", text(kPaintFragment));
    const int before = shader::CompilationCount();
    shader::Context* other = shader::CreateContext();
    shader::Program* mine = shader::CreateProgramFromFile(context, "CG/paint.cg", fragment, "main");
    shader::Program* theirs = shader::CreateProgramFromFile(other, "CG/paint.cg", fragment, "main");
    EXPECT_EQ(before + 1, shader::CompilationCount());
    ASSERT_NE(nullptr, mine);
    ASSERT_NE(nullptr, theirs);
    EXPECT_NE(mine, theirs);
    shader::LoadProgram(mine);
    shader::LoadProgram(theirs);

    shader::SetParameter3f(shader::GetNamedParameter(mine, "paint"), 1.0f, 0.0f, 0.0f);
    shader::SetParameter3f(shader::GetNamedParameter(theirs, "paint"), 0.0f, 0.0f, 1.0f);
    shader::EnableProfile(fragment);
    shader::BindProgram(mine);
    EXPECT_EQ(255, DrawCentre()[0]);
    shader::BindProgram(theirs);
    std::vector<uint8_t> pixel = DrawCentre();
    EXPECT_EQ(0, pixel[0]);
    EXPECT_EQ(255, pixel[2]);
    shader::BindProgram(mine);
    EXPECT_EQ(255, DrawCentre()[0]);

    // Destroying a program leaves the other one working.
    shader::DestroyProgram(mine);
    shader::BindProgram(theirs);
    EXPECT_EQ(255, DrawCentre()[2]);
    shader::DisableProfile(fragment);
    shader::DestroyContext(other);
}

// One fragment program alone and paired with a vertex program of its own
// uniforms: each value set goes to the uniform of whichever pair is in use.
TEST_F(ShaderRuntime, AValueReachesItsUniformInEveryPairItsProgramJoins)
{
    shader::Program* shift = Make("CG/shift.cg", kShiftVertex, vertex);
    shader::Program* paint = Make("CG/paint.cg", kPaintFragment, fragment);
    ASSERT_NE(nullptr, shift);
    ASSERT_NE(nullptr, paint);
    shader::Parameter* colour = shader::GetNamedParameter(paint, "paint");
    ASSERT_NE(nullptr, colour);
    shader::EnableProfile(fragment);
    shader::BindProgram(paint);
    struct Step {
        bool paired;
        float red, blue;
    };
    const Step kSteps[] = {{false, 1, 0}, {true, 1, 0}, {true, 0, 1}, {false, 0, 1}, {false, 1, 1}, {true, 1, 1}, {true, 1, 0}};
    for (const Step& step : kSteps) {
        if (step.paired) {
            shader::EnableProfile(vertex);
            shader::BindProgram(shift);
        } else {
            shader::DisableProfile(vertex);
        }
        shader::SetParameter3f(colour, step.red, 0.0f, step.blue);
        const std::vector<uint8_t> pixel = DrawCentre();
        EXPECT_EQ(step.red * 255, pixel[0]) << (step.paired ? "paired" : "alone");
        EXPECT_EQ(step.blue * 255, pixel[2]) << (step.paired ? "paired" : "alone");
        EXPECT_EQ(0, pixel[1]);
    }
    EXPECT_EQ(shader::Error::None, shader::GetError());
}

TEST_F(ShaderRuntime, NullBindingsAndDisabledProfilesLeaveTheStageFixedFunction)
{
    shader::Program* paint = Make("CG/paint.cg", kPaintFragment, fragment);
    ASSERT_NE(nullptr, paint);
    shader::SetParameter3f(shader::GetNamedParameter(paint, "paint"), 1.0f, 0.0f, 0.0f);
    shader::EnableProfile(fragment);
    shader::BindProgram(paint);
    EXPECT_EQ(255, DrawCentre()[0]);

    // Disabling unbinds: after enabling again, a null bind must not bring
    // back the red program of the earlier drawing.
    shader::DisableProfile(fragment);
    shader::EnableProfile(fragment);
    shader::BindProgram(nullptr);
    EXPECT_EQ(shader::Error::InvalidProgram, shader::GetError());
    std::vector<uint8_t> pixel = DrawCentre();
    EXPECT_EQ(0, pixel[0]);
    EXPECT_EQ(255, pixel[1]) << "fixed-function colour";

    // A program that was never loaded cannot be bound.
    folder.WriteFile("CG/unloaded.cg", text(kPaintFragment));
    shader::Program* unloaded = shader::CreateProgramFromFile(context, "CG/unloaded.cg", fragment, "main");
    ASSERT_NE(nullptr, unloaded);
    shader::BindProgram(unloaded);
    EXPECT_EQ(shader::Error::InvalidProgram, shader::GetError());
    EXPECT_EQ(255, DrawCentre()[1]);
}

}  // namespace
