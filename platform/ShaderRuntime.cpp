#include "platform/ShaderRuntime.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/GLProc.h"
#include "platform/LoadFailure.h"

namespace platform::shader {
namespace {

// OpenGL 2.0 entry points, looked up on the first context.
struct GLSLEntryPoints {
    PFNGLCREATESHADERPROC createShader = nullptr;
    PFNGLSHADERSOURCEPROC shaderSource = nullptr;
    PFNGLCOMPILESHADERPROC compileShader = nullptr;
    PFNGLGETSHADERIVPROC getShaderiv = nullptr;
    PFNGLGETSHADERINFOLOGPROC getShaderInfoLog = nullptr;
    PFNGLCREATEPROGRAMPROC createProgram = nullptr;
    PFNGLATTACHSHADERPROC attachShader = nullptr;
    PFNGLLINKPROGRAMPROC linkProgram = nullptr;
    PFNGLGETPROGRAMIVPROC getProgramiv = nullptr;
    PFNGLGETPROGRAMINFOLOGPROC getProgramInfoLog = nullptr;
    PFNGLUSEPROGRAMPROC useProgram = nullptr;
    PFNGLGETACTIVEUNIFORMPROC getActiveUniform = nullptr;
    PFNGLGETUNIFORMLOCATIONPROC getUniformLocation = nullptr;
    PFNGLUNIFORM1IPROC uniform1i = nullptr;
    PFNGLUNIFORM1FVPROC uniform1fv = nullptr;
    PFNGLUNIFORM2FVPROC uniform2fv = nullptr;
    PFNGLUNIFORM3FVPROC uniform3fv = nullptr;
    PFNGLUNIFORM4FVPROC uniform4fv = nullptr;
    PFNGLUNIFORMMATRIX4FVPROC uniformMatrix4fv = nullptr;
    // Set once the lookup has run, whatever its outcome; complete tells whether the entry points
    // can be used.
    bool fetched = false;
    bool complete = false;
};

GLSLEntryPoints gl;

// One missing entry point turns complete false, and later successes cannot turn it back.
template <typename Function>
void Fetch(Function& pointer, const char* name, bool& complete)
{
    pointer = reinterpret_cast<Function>(platform::GetGLProcAddress(name));
    complete = complete && pointer != nullptr;
}

// The first call needs a current context, because its outcome, good or bad, is kept for the run.
void FetchEntryPoints()
{
    if (gl.fetched) return;
    bool complete = true;
    Fetch(gl.createShader, "glCreateShader", complete);
    Fetch(gl.shaderSource, "glShaderSource", complete);
    Fetch(gl.compileShader, "glCompileShader", complete);
    Fetch(gl.getShaderiv, "glGetShaderiv", complete);
    Fetch(gl.getShaderInfoLog, "glGetShaderInfoLog", complete);
    Fetch(gl.createProgram, "glCreateProgram", complete);
    Fetch(gl.attachShader, "glAttachShader", complete);
    Fetch(gl.linkProgram, "glLinkProgram", complete);
    Fetch(gl.getProgramiv, "glGetProgramiv", complete);
    Fetch(gl.getProgramInfoLog, "glGetProgramInfoLog", complete);
    Fetch(gl.useProgram, "glUseProgram", complete);
    Fetch(gl.getActiveUniform, "glGetActiveUniform", complete);
    Fetch(gl.getUniformLocation, "glGetUniformLocation", complete);
    Fetch(gl.uniform1i, "glUniform1i", complete);
    Fetch(gl.uniform1fv, "glUniform1fv", complete);
    Fetch(gl.uniform2fv, "glUniform2fv", complete);
    Fetch(gl.uniform3fv, "glUniform3fv", complete);
    Fetch(gl.uniform4fv, "glUniform4fv", complete);
    Fetch(gl.uniformMatrix4fv, "glUniformMatrix4fv", complete);
    // An old driver may hand out entry points it cannot run; its version says.
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // atoi stops at the dot, so "2.1" gives 2 and passes while "1.4" gives 1 and fails.
    gl.complete = complete && version != nullptr && std::atoi(version) >= 2;
    gl.fetched = true;
}

// A compiled source file, shared by every program made from it.
struct CompiledSource {
    // 0 until Compile has run; a failed compilation keeps its shader number too, which stops a
    // second attempt.
    GLuint shader = 0;
    bool compiled = false;
    std::string log;
};

// A linked vertex and fragment pair (either may be 0: fixed-function).
struct LinkedPair {
    // 0 until the first link attempt, then non-zero even if linking failed; linked tells the two
    // apart.
    GLuint program = 0;
    bool linked = false;
    // Filled once after a successful link, with array names stored without their "[0]".
    std::map<std::string, GLint> locations;
};

}  // namespace

// A handle to one uniform of one program. It belongs to that program and dies with it.
struct Parameter {
    Program* owner = nullptr;
    std::string name;
    GLenum type = 0;
    // Room for a 4 x 4 matrix; smaller types use the first elements. The zeros count as values, so
    // a parameter that was never set is uploaded as zeros when its program becomes active.
    float value[16] = {};
    // The uniform's location in each linked pair the value has gone to (-1
    // where the pair has none), found by name once: values are set many
    // times a frame, and pairs live for the run.
    std::vector<std::pair<const LinkedPair*, GLint>> locations;
};

struct Program {
    Context* context = nullptr;
    Profile profile = Profile::Unknown;
    // Points into the map of sources, whose entries keep their address and are not erased.
    const CompiledSource* source = nullptr;
    bool loaded = false;
    // Held by pointer so that handles given to callers stay valid when the vector grows.
    std::vector<std::unique_ptr<Parameter>> parameters;
};

struct Context {
    std::vector<std::unique_ptr<Program>> programs;
};

namespace {

struct RuntimeState {
    // Every live context, by the handle its creator was given.
    std::map<Context*, std::unique_ptr<Context>> contexts;
    // Keyed by the file's absolute path and the profile; kept for the run.
    std::map<std::pair<std::string, Profile>, CompiledSource> sources;
    // Keyed by the vertex and fragment shader numbers, 0 for a stage without a program. The map
    // keeps its entries in place, so activePair and the parameters may point at them.
    std::map<std::pair<GLuint, GLuint>, LinkedPair> pairs;
    int compilations = 0;
    Error error = Error::None;
    // Survives GetError and errors recorded without a text, until another text replaces it.
    std::string errorText;
    bool profilesHidden = false;

    // What callers asked for. The active fields below hold what UpdatePipeline last applied, and
    // differ from these while a profile is disabled.
    Program* boundVertex = nullptr;
    Program* boundFragment = nullptr;
    bool vertexEnabled = false;
    bool fragmentEnabled = false;
    // The programs that drive the pipeline now, and their linked pair.
    Program* activeVertex = nullptr;
    Program* activeFragment = nullptr;
    // Null while no program is active or the active ones do not link; Upload then sends nothing.
    LinkedPair* activePair = nullptr;
};

RuntimeState state;

// The newest error replaces one that has not been read yet.
void RecordError(Error error, std::string text = std::string())
{
    state.error = error;
    if (!text.empty()) state.errorText = std::move(text);
}

GLenum StageOf(Profile profile)
{
    // Anything but the vertex profile counts as fragment, so Unknown must be ruled out beforehand,
    // as CreateProgramFromFile does through ProfileUsable.
    return profile == Profile::GLSLVertex ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER;
}

bool ProfileUsable(Profile profile)
{
    FetchEntryPoints();
    return profile != Profile::Unknown && gl.complete;
}

std::string ShaderLog(GLuint shader)
{
    GLint length = 0;
    gl.getShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The length OpenGL reports includes the terminating zero and is 0 without a log, so the
    // buffer gets at least one byte. A log of "error" reports 6, and the resize below cuts the
    // string back to 5.
    std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
    gl.getShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    log.resize(std::strlen(log.c_str()));
    return log;
}

std::string ProgramLog(GLuint program)
{
    GLint length = 0;
    gl.getProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
    gl.getProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
    log.resize(std::strlen(log.c_str()));
    return log;
}

// The texture unit a sampler reads: the number its name ends in.
GLint SamplerUnit(const std::string& name)
{
    size_t start = name.size();
    while (start > 0 && std::isdigit(static_cast<unsigned char>(name[start - 1]))) --start;
    // "decal1" gives unit 1 and "map12" gives 12; a name without digits at its end gives unit 0.
    return start == name.size() ? 0 : std::atoi(name.c_str() + start);
}

bool IsSampler(GLenum type)
{
    return type == GL_SAMPLER_1D || type == GL_SAMPLER_2D || type == GL_SAMPLER_3D || type == GL_SAMPLER_CUBE;
}

// Calls visit(name, type) for every active uniform of a linked program that
// is not one of OpenGL's built-ins; array names lose their "[0]".
template <typename Visit>
void ForEachUniform(GLuint program, Visit visit)
{
    GLint count = 0;
    gl.getProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char name[256] = {};
        GLint size = 0;
        GLenum type = 0;
        gl.getActiveUniform(program, static_cast<GLuint>(i), sizeof(name), nullptr, &size, &type, name);
        std::string uniform(name);
        if (uniform.compare(0, 3, "gl_") == 0) continue;
        const size_t bracket = uniform.find('[');
        if (bracket != std::string::npos) uniform.resize(bracket);
        visit(uniform, type);
    }
}

// A missing program gives 0, which LinkPair reads as leaving that stage to the fixed-function
// pipeline.
GLuint ShaderOf(const Program* program) { return program && program->source ? program->source->shader : 0; }

LinkedPair& LinkPair(GLuint vertexShader, GLuint fragmentShader)
{
    // Creates an empty entry for a new combination; its program number of 0 is what marks it as
    // new.
    LinkedPair& pair = state.pairs[{vertexShader, fragmentShader}];
    // A pair that failed to link also returns here, with linked still false and without a second
    // error, so callers must check linked.
    if (pair.program != 0) return pair;
    pair.program = gl.createProgram();
    if (vertexShader) gl.attachShader(pair.program, vertexShader);
    if (fragmentShader) gl.attachShader(pair.program, fragmentShader);
    gl.linkProgram(pair.program);
    GLint linked = GL_FALSE;
    gl.getProgramiv(pair.program, GL_LINK_STATUS, &linked);
    pair.linked = linked == GL_TRUE;
    if (!pair.linked) {
        RecordError(Error::Link, "the programs do not link:\n" + ProgramLog(pair.program));
        return pair;
    }
    // Samplers are fixed for the pair's life: set them once, while it is in use.
    GLint previous = 0;
    // glUniform calls act on the program in use, so this pair is put in use for the loop and the
    // previous one restored. GetNamedParameter can get here while another pair is drawing.
    glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
    gl.useProgram(pair.program);
    ForEachUniform(pair.program, [&pair](const std::string& name, GLenum type) {
        const GLint location = gl.getUniformLocation(pair.program, name.c_str());
        pair.locations[name] = location;
        if (IsSampler(type)) gl.uniform1i(location, SamplerUnit(name));
    });
    gl.useProgram(static_cast<GLuint>(previous));
    return pair;
}

GLint LocationIn(Parameter& parameter, const LinkedPair& pair)
{
    // Pairs are compared by address, which is cheaper than looking up the name on each upload. A
    // result of -1 is remembered too.
    for (const auto& known : parameter.locations) {
        if (known.first == &pair) return known.second;
    }
    const auto found = pair.locations.find(parameter.name);
    const GLint location = found == pair.locations.end() ? -1 : found->second;
    parameter.locations.emplace_back(&pair, location);
    return location;
}

// Sends the stored value to the active pair, which must already be the program in use.
void Upload(Parameter& parameter)
{
    if (!state.activePair) return;
    const GLint location = LocationIn(parameter, *state.activePair);
    // The pair has no such active uniform, for instance because the linker dropped it as unused.
    if (location < 0) return;
    switch (parameter.type) {
    case GL_FLOAT: gl.uniform1fv(location, 1, parameter.value); break;
    case GL_FLOAT_VEC2: gl.uniform2fv(location, 1, parameter.value); break;
    case GL_FLOAT_VEC3: gl.uniform3fv(location, 1, parameter.value); break;
    case GL_FLOAT_VEC4: gl.uniform4fv(location, 1, parameter.value); break;
    // GL_FALSE because the value is already in column order.
    case GL_FLOAT_MAT4: gl.uniformMatrix4fv(location, 1, GL_FALSE, parameter.value); break;
    // Samplers end up here: LinkPair has set their units for good.
    default: break;
    }
}

bool IsActive(const Program* program)
{
    return program && (program == state.activeVertex || program == state.activeFragment);
}

// Puts the pair the enabled profiles and bound programs call for into use,
// with every value its programs hold.
void UpdatePipeline()
{
    Program* vertex = state.vertexEnabled ? state.boundVertex : nullptr;
    Program* fragment = state.fragmentEnabled ? state.boundFragment : nullptr;
    // Rebinding the same programs stops here, which saves a program switch and the upload of all
    // their parameters.
    if (vertex == state.activeVertex && fragment == state.activeFragment) return;
    // Recorded before linking, so that a pair that does not link is not tried again until the
    // binding or a profile changes.
    state.activeVertex = vertex;
    state.activeFragment = fragment;
    state.activePair = nullptr;
    if (!vertex && !fragment) {
        if (gl.useProgram) gl.useProgram(0);
        return;
    }
    LinkedPair& pair = LinkPair(ShaderOf(vertex), ShaderOf(fragment));
    if (!pair.linked) {
        // Without a working pair both stages fall back to fixed-function, even if just one of the
        // programs is at fault.
        gl.useProgram(0);
        return;
    }
    gl.useProgram(pair.program);
    // Must be set before the loop, because Upload takes its target from here.
    state.activePair = &pair;
    // All values are sent again: some may have changed while inactive, and programs made from the
    // same file share the pair's uniforms.
    for (Program* program : {vertex, fragment}) {
        if (!program) continue;
        for (const auto& parameter : program->parameters) Upload(*parameter);
    }
}

// Takes the program out of both stages and updates the pipeline, so that neither the bound nor the
// active pointers refer to it once it is freed.
void Unbind(Program* program)
{
    if (state.boundVertex == program) state.boundVertex = nullptr;
    if (state.boundFragment == program) state.boundFragment = nullptr;
    UpdatePipeline();
}

bool ReadFile(const std::string& path, std::string& text)
{
    std::ifstream file(path, std::ios::binary);
    // Leaves text untouched; the caller takes the reason from errno right after.
    if (!file) return false;
    std::ostringstream content;
    content << file.rdbuf();
    text = content.str();
    return true;
}

// The compiler's first complaint, for a one-line report.
std::string FirstLine(const std::string& log)
{
    // Without a line break find gives npos, and substr then returns the whole log.
    return log.substr(0, log.find('\n'));
}

std::string AbsolutePath(const char* path)
{
    // The result is the cache key, so a relative name still means the right file after the working
    // directory changes. The path is not normalised: "a/../b" and "b" are separate entries.
    if (path[0] == '/') return path;
    // With a null buffer getcwd allocates the string, hence the free below; if it fails, the path
    // stays relative and free gets null, which is allowed.
    char* cwd = getcwd(nullptr, 0);
    std::string absolute = cwd ? std::string(cwd) + "/" + path : std::string(path);
    std::free(cwd);
    return absolute;
}

// Returns the entry even if compilation failed, with the log in it; the caller has to look at
// compiled.
const CompiledSource* Compile(const std::string& path, Profile profile, const std::string& text)
{
    CompiledSource& source = state.sources[{path, profile}];
    if (source.shader != 0) return &source;
    ++state.compilations;
    source.shader = gl.createShader(StageOf(profile));
    const GLchar* sources[] = {text.c_str()};
    // Null lengths tell OpenGL that the text ends at its zero byte.
    gl.shaderSource(source.shader, 1, sources, nullptr);
    gl.compileShader(source.shader);
    GLint compiled = GL_FALSE;
    gl.getShaderiv(source.shader, GL_COMPILE_STATUS, &compiled);
    source.compiled = compiled == GL_TRUE;
    source.log = ShaderLog(source.shader);
    return &source;
}

// 4 x 4 matrices in OpenGL's column order.
void Multiply(const float a[16], const float b[16], float out[16])
{
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            // Element (row, column) lies at column * 4 + row, so row 1, column 2 is index 9. The
            // product applies b first, then a. out must not overlap a or b, which are still being
            // read.
            for (int k = 0; k < 4; ++k) sum += a[k * 4 + row] * b[column * 4 + k];
            out[column * 4 + row] = sum;
        }
    }
}

// The inverse transpose by Gauss-Jordan elimination in double precision; a
// singular matrix gives the identity rather than infinities.
void InverseTranspose(const float m[16], float out[16])
{
    // The left half starts as m in row order and the right half as the identity; the steps that
    // turn the left half into the identity turn the right half into the inverse.
    double a[4][8];
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            a[row][column] = m[column * 4 + row];
            a[row][column + 4] = row == column ? 1.0 : 0.0;
        }
    }
    for (int column = 0; column < 4; ++column) {
        // Taking the row with the largest entry as pivot avoids dividing by zero or by a
        // needlessly small number.
        int pivot = column;
        for (int row = column + 1; row < 4; ++row) {
            if (std::abs(a[row][column]) > std::abs(a[pivot][column])) pivot = row;
        }
        if (std::abs(a[pivot][column]) < 1e-12) {
            // Indices 0, 5, 10 and 15 are the diagonal.
            for (int i = 0; i < 16; ++i) out[i] = (i % 5 == 0) ? 1.0f : 0.0f;
            return;
        }
        std::swap(a[pivot], a[column]);
        const double scale = 1.0 / a[column][column];
        for (double& v : a[column]) v *= scale;
        for (int row = 0; row < 4; ++row) {
            if (row == column) continue;
            // Copied first, since the loop overwrites a[row][column] on its way.
            const double factor = a[row][column];
            for (int k = 0; k < 8; ++k) a[row][k] -= factor * a[column][k];
        }
    }
    // inverse(row, column) = a[row][column + 4]; its transpose in column order
    // puts (row, column) of the transpose, inverse(column, row), at column * 4 + row.
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            // For a translation by 5 along x, the inverse holds -5 at row 0, column 3, which lands
            // in out[3].
            out[column * 4 + row] = static_cast<float>(a[column][row + 4]);
        }
    }
}

void SetValues(Parameter* parameter, int count, const float* values)
{
    // Matrices go through SetStateMatrixParameter, and sampler units are fixed when the pair is
    // linked.
    if (!parameter || parameter->type == GL_FLOAT_MAT4 || IsSampler(parameter->type)) {
        RecordError(Error::InvalidParameter);
        return;
    }
    // count may differ from the type's size but must not exceed 16. Three values given to a vec4
    // leave its old fourth component; a fourth value given to a vec3 is stored but not sent.
    std::copy(values, values + count, parameter->value);
    if (IsActive(parameter->owner)) Upload(*parameter);
}

}  // namespace

Context* CreateContext()
{
    FetchEntryPoints();
    auto context = std::make_unique<Context>();
    Context* handle = context.get();
    state.contexts.emplace(handle, std::move(context));
    return handle;
}

void DestroyContext(Context* context)
{
    if (!state.contexts.count(context)) {
        RecordError(Error::InvalidContext);
        return;
    }
    while (!context->programs.empty()) DestroyProgram(context->programs.back().get());
    state.contexts.erase(context);
}

// Returns Unknown when the profiles are hidden or the driver lacks an entry point, so callers must
// be ready for it.
Profile GetLatestProfile(ProfileClass profileClass)
{
    FetchEntryPoints();
    if (state.profilesHidden || !gl.complete) return Profile::Unknown;
    return profileClass == ProfileClass::Vertex ? Profile::GLSLVertex : Profile::GLSLFragment;
}

void SetOptimalOptions(Profile profile)
{
    // There are no options to apply; the call just records an error for a profile that cannot be
    // used.
    if (!ProfileUsable(profile)) RecordError(Error::InvalidProfile);
}

Program* CreateProgramFromFile(Context* context, const char* path, Profile profile, const char* entry)
{
    if (!state.contexts.count(context)) {
        RecordError(Error::InvalidContext);
        return nullptr;
    }
    if (!ProfileUsable(profile)) {
        RecordError(Error::InvalidProfile);
        return nullptr;
    }
    if (!entry || std::strcmp(entry, "main") != 0) {
        RecordError(Error::InvalidEntry);
        return nullptr;
    }
    const std::string absolute = AbsolutePath(path);
    const CompiledSource* source = nullptr;
    // find adds no entry, so a file that cannot be read is tried again next time. Once compiled, a
    // file is not read again during the run, even if it changes or failed to compile.
    const auto cached = state.sources.find({absolute, profile});
    if (cached != state.sources.end()) {
        source = &cached->second;
    } else {
        std::string text;
        if (!ReadFile(absolute, text)) {
            // errno still holds the reason of the failed open, so it is read before other work can
            // overwrite it.
            ReportLoadFailure(path, ErrnoProblem(errno));
            RecordError(Error::FileRead, std::string(path) + ": the file cannot be read");
            return nullptr;
        }
        source = Compile(absolute, profile, text);
    }
    if (!source->compiled) {
        // stderr gets just the first line of the log; the full log goes to the error text. A
        // cached failure is reported again on each attempt.
        ReportLoadFailure(path, "does not compile (" + FirstLine(source->log) + ")");
        RecordError(Error::Compile, std::string(path) + " does not compile:\n" + source->log);
        return nullptr;
    }

    auto program = std::make_unique<Program>();
    program->context = context;
    program->profile = profile;
    program->source = source;
    context->programs.push_back(std::move(program));
    // program is empty after the move, so the handle comes from the vector.
    return context->programs.back().get();
}

void LoadProgram(Program* program)
{
    if (!program) {
        RecordError(Error::InvalidProgram);
        return;
    }
    // The source is already compiled by now; this flag is what BindProgram insists on.
    program->loaded = true;
}

void BindProgram(Program* program)
{
    if (!program || !program->loaded) {
        // Nothing is bound in its place; the stage keeps what was bound
        // since its profile was enabled, or none (fixed-function).
        RecordError(Error::InvalidProgram);
        return;
    }
    if (program->profile == Profile::GLSLVertex) {
        state.boundVertex = program;
    } else {
        state.boundFragment = program;
    }
    // Has no visible effect while the program's profile is disabled; EnableProfile then puts it
    // into use.
    UpdatePipeline();
}

void DestroyProgram(Program* program)
{
    if (!program) {
        RecordError(Error::InvalidProgram);
        return;
    }
    // Must come before the erase, which frees the program together with its parameters, so handles
    // to either end here. The compiled source and linked pairs remain cached.
    Unbind(program);
    auto& programs = program->context->programs;
    programs.erase(std::find_if(programs.begin(), programs.end(),
                                [program](const std::unique_ptr<Program>& p) { return p.get() == program; }));
}

void EnableProfile(Profile profile)
{
    if (!ProfileUsable(profile)) {
        RecordError(Error::InvalidProfile);
        return;
    }
    if (profile == Profile::GLSLVertex) {
        state.vertexEnabled = true;
        // Lets the vertex shader set the point size through gl_PointSize.
        glEnable(GL_VERTEX_PROGRAM_POINT_SIZE);
    } else {
        state.fragmentEnabled = true;
    }
    UpdatePipeline();
}

void DisableProfile(Profile profile)
{
    if (!ProfileUsable(profile)) {
        RecordError(Error::InvalidProfile);
        return;
    }
    if (profile == Profile::GLSLVertex) {
        state.vertexEnabled = false;
        // Disabling also forgets the program, so it has to be bound again after the profile is
        // next enabled.
        state.boundVertex = nullptr;
        glDisable(GL_VERTEX_PROGRAM_POINT_SIZE);
    } else {
        state.fragmentEnabled = false;
        state.boundFragment = nullptr;
    }
    UpdatePipeline();
}

Parameter* GetNamedParameter(Program* program, const char* name)
{
    if (!program) {
        RecordError(Error::InvalidProgram);
        return nullptr;
    }
    // Asking twice gives the same handle, so a name has a single stored value per program.
    for (const auto& parameter : program->parameters) {
        if (parameter->name == name) return parameter.get();
    }
    // The program's own uniforms are those of the program linked alone.
    const bool vertex = program->profile == Profile::GLSLVertex;
    // Linked with the other stage left to fixed-function, so the lookup works before a partner is
    // bound. This pair is cached like the others.
    LinkedPair& alone = LinkPair(vertex ? program->source->shader : 0, vertex ? 0 : program->source->shader);
    if (!alone.linked) return nullptr;
    GLenum found = 0;
    ForEachUniform(alone.program, [&](const std::string& uniform, GLenum type) {
        if (uniform == name) found = type;
    });
    // A name that is unknown or unused in the shader gives null without recording an error.
    if (found == 0) return nullptr;
    auto parameter = std::make_unique<Parameter>();
    parameter->owner = program;
    parameter->name = name;
    parameter->type = found;
    program->parameters.push_back(std::move(parameter));
    return program->parameters.back().get();
}

void SetStateMatrixParameter(Parameter* parameter, StateMatrix matrix, MatrixTransform transform)
{
    if (!parameter || parameter->type != GL_FLOAT_MAT4) {
        RecordError(Error::InvalidParameter);
        return;
    }
    float modelView[16];
    // Reads the matrices as they are now; a later change to them needs another call.
    glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
    float chosen[16];
    if (matrix == StateMatrix::ModelViewProjection) {
        float projection[16];
        glGetFloatv(GL_PROJECTION_MATRIX, projection);
        // The model-view matrix applies first, so it stands on the right.
        Multiply(projection, modelView, chosen);
    } else {
        std::copy(modelView, modelView + 16, chosen);
    }
    if (transform == MatrixTransform::InverseTranspose) {
        InverseTranspose(chosen, parameter->value);
    } else {
        std::copy(chosen, chosen + 16, parameter->value);
    }
    if (IsActive(parameter->owner)) Upload(*parameter);
}

void SetParameter1f(Parameter* parameter, float x)
{
    const float values[1] = {x};
    SetValues(parameter, 1, values);
}

void SetParameter3f(Parameter* parameter, float x, float y, float z)
{
    const float values[3] = {x, y, z};
    SetValues(parameter, 3, values);
}

void SetParameter4f(Parameter* parameter, float x, float y, float z, float w)
{
    const float values[4] = {x, y, z, w};
    SetValues(parameter, 4, values);
}

Error GetError()
{
    const Error error = state.error;
    // Reading clears the code but not its text, so GetErrorString still works afterwards.
    state.error = Error::None;
    return error;
}

std::string GetErrorString(Error error)
{
    switch (error) {
    case Error::None: return "No error.";
    case Error::InvalidContext: return "Invalid context handle.";
    case Error::InvalidProfile: return "The profile is not supported by this driver.";
    case Error::InvalidEntry: return "Programs must have the entry \"main\".";
    case Error::InvalidProgram: return "Invalid program handle.";
    case Error::InvalidParameter: return "Invalid parameter handle, or a value of the wrong kind.";
    case Error::FileRead:
    case Error::Compile:
    // The text is that of the latest such failure, whichever of the three codes is passed.
    case Error::Link: return state.errorText;
    }
    return "Unknown error.";
}

// Counts attempts, failed ones included; programs served from the cache add nothing.
int CompilationCount() { return state.compilations; }

// Affects GetLatestProfile alone; the other calls still accept the profiles.
void HideProfiles(bool hidden) { state.profilesHidden = hidden; }

}  // namespace platform::shader
