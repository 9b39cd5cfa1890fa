#pragma once
#include <memory>
#include <string>

#include "core/CObject.h"
#include "platform/ShaderRuntime.h"

class CTexture;

// The base of the objects that draw through shader programs (the wall, the
// water, the fountain). Each one runs the whole set-up for itself: a context
// of its own, the latest vertex and fragment profiles and the six programs of
// the level, of which it uses its own pair. The runtime compiles each file
// only once, so the later objects get their programs without a compilation.
class CCgLoad : public CObject {
public:
    // Runs InitCg; prints "CGfunkt" when it succeeds.
    CCgLoad();
    // Destroys the context with the programs the object still holds.
    ~CCgLoad() override;

    struct ContextRelease {
        void operator()(platform::shader::Context* context) const;
    };

    platform::shader::Program* vpWater = nullptr;   // "CG/vp_water.cg"
    platform::shader::Program* fpWater = nullptr;   // "CG/fp_water.cg"
    platform::shader::Program* vpWonder = nullptr;  // "CG/vp_wonder.cg"
    platform::shader::Program* fpWonder = nullptr;  // "CG/fp_wonder.cg"
    platform::shader::Program* vpBump = nullptr;    // "CG/vp_bump.cg"
    platform::shader::Program* fpBump = nullptr;    // "CG/fp_bump.cg"
    std::unique_ptr<platform::shader::Context, ContextRelease> cgContext;
    platform::shader::Profile vertexProfile = platform::shader::Profile::Unknown;
    platform::shader::Profile fragmentProfile = platform::shader::Profile::Unknown;
    // The water's parameters; only the water looks them up.
    platform::shader::Parameter* waterModelViewProj = nullptr;
    platform::shader::Parameter* waterModelView = nullptr;
    platform::shader::Parameter* waterModelViewIT = nullptr;
    platform::shader::Parameter* waterTime = nullptr;
    platform::shader::Parameter* waterStartTime = nullptr;
    platform::shader::Parameter* waterSplashPosition = nullptr;
    platform::shader::Parameter* waterWave = nullptr;
    platform::shader::Parameter* waterWind = nullptr;
    bool cgReady = false;  // the context and both profiles exist

protected:
    // A picture for one of the effect's texture units: read by its file
    // extension into a texture of its own, uploaded with mipmaps.
    static std::unique_ptr<CTexture> LoadMipmappedTexture(const char* fileName);

    // Shows a box captioned "Error at <name>" for each of the two programs
    // that is null, the vertex program first, with the reason its creation
    // failed. The derived constructors call it for their own pair.
    void CheckPrograms(platform::shader::Program* vertex, const char* vertexName,
                       platform::shader::Program* fragment, const char* fragmentName) const;

private:
    bool InitCg();
    // Gives every program the reason the set-up failed; returns false.
    bool FailSetUp(platform::shader::Error reason);
    // Creates one program and keeps the runtime's error text when it fails.
    platform::shader::Program* CreateProgram(const char* path, platform::shader::Profile profile, int slot);

    // Why each of the six programs could not be made, in creation order. The
    // runtime's current error names whichever failure came last, so each
    // text is taken right after its program's creation.
    std::string creationErrors[6];
};
