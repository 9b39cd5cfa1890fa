/*
 * Sets up a shader context, two profiles and six programs for each object, and keeps a text for
 * whatever could not be made. The constructor runs InitCg, which stops at a missing context or
 * profile but carries on past a missing program. Derived classes then call CheckPrograms, which
 * turns the kept texts into message boxes.
 */
#include "effects/CCgLoad.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstring>

#include "platform/MessageBox.h"
#include "resources/CTexture.h"

namespace shader = platform::shader;

namespace {

// Creation order of the six programs, which is also the index of their
// error texts.
enum ProgramSlot { kVpWater, kFpWater, kVpWonder, kFpWonder, kVpBump, kFpBump };

// Indexed by ProgramSlot, so the order must match the enum: fp_wonder is 3 in both.
const char* const kProgramNames[6] = {"vp_water", "fp_water", "vp_wonder", "fp_wonder", "vp_bump", "fp_bump"};

int SlotOf(const char* name)
{
    for (int slot = 0; slot < 6; ++slot) {
        if (std::strcmp(kProgramNames[slot], name) == 0) return slot;
    }
    return -1;
}

}  // namespace

CCgLoad::CCgLoad()
{
    if (InitCg()) {
        std::printf("CGfunkt");
        std::fflush(stdout);
    }
}

CCgLoad::~CCgLoad() = default;

void CCgLoad::ContextRelease::operator()(shader::Context* context) const { shader::DestroyContext(context); }

bool CCgLoad::InitCg()
{
    cgContext.reset(shader::CreateContext());
    if (!cgContext) {
        std::printf("Failed To Create Cg Context, no CG");
        return FailSetUp(shader::Error::InvalidContext);
    }
    // The fragment profile is asked for first; either one missing gives the
    // same message.
    fragmentProfile = shader::GetLatestProfile(shader::ProfileClass::Fragment);
    // Returning here leaves all six program pointers null and the vertex profile Unknown.
    if (fragmentProfile == shader::Profile::Unknown) {
        std::printf("Invalid profile type, no CG");
        return FailSetUp(shader::Error::InvalidProfile);
    }
    shader::SetOptimalOptions(fragmentProfile);
    vertexProfile = shader::GetLatestProfile(shader::ProfileClass::Vertex);
    if (vertexProfile == shader::Profile::Unknown) {
        std::printf("Invalid profile type, no CG");
        return FailSetUp(shader::Error::InvalidProfile);
    }
    shader::SetOptimalOptions(vertexProfile);

    // A program that cannot be made stays null; the others go on.
    vpWater = CreateProgram("CG/vp_water.cg", vertexProfile, kVpWater);
    fpWater = CreateProgram("CG/fp_water.cg", fragmentProfile, kFpWater);
    vpWonder = CreateProgram("CG/vp_wonder.cg", vertexProfile, kVpWonder);
    fpWonder = CreateProgram("CG/fp_wonder.cg", fragmentProfile, kFpWonder);
    vpBump = CreateProgram("CG/vp_bump.cg", vertexProfile, kVpBump);
    fpBump = CreateProgram("CG/fp_bump.cg", fragmentProfile, kFpBump);

    shader::Program* const programs[6] = {vpWater, fpWater, vpWonder, fpWonder, vpBump, fpBump};
    for (shader::Program* program : programs) {
        shader::LoadProgram(program);
    }
    // Loading the null ones leaves an error behind that nobody asked about.
    shader::GetError();
    // Set even when some program is null, so the flag alone does not tell whether a particular
    // pair can be used.
    cgReady = true;
    return true;
}

bool CCgLoad::FailSetUp(shader::Error reason)
{
    // Set-up failed before any program was created, so whichever pair a derived class checks, its
    // boxes show this reason.
    for (std::string& text : creationErrors) text = shader::GetErrorString(reason);
    cgReady = false;
    return false;
}

shader::Program* CCgLoad::CreateProgram(const char* path, shader::Profile profile, int slot)
{
    shader::Program* program = shader::CreateProgramFromFile(cgContext.get(), path, profile, "main");
    if (!program) creationErrors[slot] = shader::GetErrorString(shader::GetError());
    return program;
}

// Does nothing for a program that exists. The names must be spelled as in kProgramNames, because
// the text is found by name and not by pointer.
void CCgLoad::CheckPrograms(shader::Program* vertex, const char* vertexName, shader::Program* fragment,
                            const char* fragmentName) const
{
    const struct {
        shader::Program* program;
        const char* name;
    } checks[2] = {{vertex, vertexName}, {fragment, fragmentName}};
    for (const auto& check : checks) {
        if (check.program) continue;
        const int slot = SlotOf(check.name);
        // A name that is not in the table still gets its box, with an empty text.
        const std::string text = slot >= 0 ? creationErrors[slot] : std::string();
        platform::ShowMessageBox(text, std::string("Error at ") + check.name);
    }
}

// Reads the picture before asking GL for a name, then binds that name so that it is current when
// Upload starts. Needs a current GL context; the caller owns the result.
std::unique_ptr<CTexture> CCgLoad::LoadMipmappedTexture(const char* fileName)
{
    auto texture = std::make_unique<CTexture>();
    texture->LoadTexture(fileName);
    glGenTextures(1, &texture->texID);
    glBindTexture(GL_TEXTURE_2D, texture->texID);
    texture->Upload();
    return texture;
}
