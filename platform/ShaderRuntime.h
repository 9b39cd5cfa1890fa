#pragma once
#include <string>

// The shader runtime the effects draw through: contexts, vertex and fragment
// programs compiled from source files, their binding and their named
// parameters. Programs are GLSL (version 1.20 with the compatibility built-ins,
// entry "main"). Every call needs the current GL context of the game's thread.
//
// Vertex and fragment programs are bound separately, as each profile is
// enabled separately; the pair that drives the pipeline is linked the first
// time it is used and kept. A stage whose profile is disabled, or that has no
// program bound, runs the fixed-function pipeline. Disabling a profile also
// unbinds its program, so that no program carries over from one object's
// drawing into another's.
//
// A source file is compiled once for the whole run, whichever context asks
// for it first; every later request gets a program of its own that shares
// the compiled code but keeps its own parameter values.
//
// Rules for the programs' authors: the two stages of a pair share one name
// space of uniforms, so a name declared in both holds one value; a sampler
// reads the texture unit its name ends in ("normalMap1" reads unit 1, a name
// without a final digit reads unit 0); a vertex program writes gl_PointSize
// for the points it draws.
namespace platform::shader {

struct Context;
struct Program;
struct Parameter;

enum class ProfileClass { Vertex, Fragment };
enum class Profile { Unknown, GLSLVertex, GLSLFragment };
enum class StateMatrix { ModelView, ModelViewProjection };
enum class MatrixTransform { Identity, InverseTranspose };

enum class Error {
    None,
    InvalidContext,      // a null or destroyed context
    InvalidProfile,      // the unknown profile, or one the driver lacks
    InvalidEntry,        // an entry other than "main"
    FileRead,            // the source file cannot be read
    Compile,             // the source does not compile
    InvalidProgram,      // a null program where one is needed
    Link,                // a vertex and fragment pair that does not link
    InvalidParameter,    // a null parameter, or a value it cannot take
};

Context* CreateContext();
// Destroys the context and every program still in it.
void DestroyContext(Context* context);

// The best profile of the class the driver offers: the GLSL profiles when it
// has OpenGL 2.0 programmable shading, otherwise Profile::Unknown.
Profile GetLatestProfile(ProfileClass profileClass);
// GLSL compilers take no options; this only checks the profile, so callers
// set up a profile the same way whatever the runtime underneath.
void SetOptimalOptions(Profile profile);

// Reads and compiles the file for the profile. Null when the file cannot be
// read or does not compile; the error text then names the file and carries
// the compiler's log.
Program* CreateProgramFromFile(Context* context, const char* path, Profile profile, const char* entry);
// Makes the program bindable (null records Error::InvalidProgram).
void LoadProgram(Program* program);
// Binds a loaded program to its profile's stage; null (an error) unbinds
// the stage, which then runs fixed-function.
void BindProgram(Program* program);
void DestroyProgram(Program* program);

void EnableProfile(Profile profile);
void DisableProfile(Profile profile);

// A uniform of the program by name, struct members included ("IN.wave");
// null when the program has no such active uniform.
Parameter* GetNamedParameter(Program* program, const char* name);
// The parameter takes the current GL matrix (the projection times the
// modelview for ModelViewProjection), transformed as asked.
void SetStateMatrixParameter(Parameter* parameter, StateMatrix matrix, MatrixTransform transform);
// Values for float, vec2, vec3 or vec4 uniforms; components the uniform does
// not have are dropped, components not given keep their values.
void SetParameter1f(Parameter* parameter, float x);
void SetParameter3f(Parameter* parameter, float x, float y, float z);
void SetParameter4f(Parameter* parameter, float x, float y, float z, float w);

// The latest error, cleared by reading it.
Error GetError();
// What the error means; for a file, compile or link error the text of the
// latest one, with the file and the compiler's or linker's log.
std::string GetErrorString(Error error);

// Source files compiled so far in this run (each file and profile counts once).
int CompilationCount();

// For tests: makes GetLatestProfile answer Profile::Unknown, as a driver
// without programmable shading does.
void HideProfiles(bool hidden);

}  // namespace platform::shader
