#include "scenery/CPool.h"

#include <GL/gl.h>

#include <cmath>

#include "core/CFrustum.h"
#include "core/DisplayLists.h"
#include "core/LevelFacts.h"
#include "core/Toggles.h"
#include "resources/CTexture.h"

namespace {

struct PoolQuad {
    float vertices[4][3];
    bool rim;  // the rim lies flat and carries an upward normal
};

const PoolQuad kPoolQuads[] = {
    {{{2, 0, 2}, {0, 0, 2}, {0, 0, 2.2f}, {2, 0, 2.2f}}, true},
    {{{2, 0, -0.2f}, {0, 0, -0.2f}, {0, 0, 0}, {2, 0, 0}}, true},
    {{{0, 0, -0.2f}, {-0.2f, 0, -0.2f}, {-0.2f, 0, 2.2f}, {0, 0, 2.2f}}, true},
    {{{2.2f, 0, -0.2f}, {2, 0, -0.2f}, {2, 0, 2.2f}, {2.2f, 0, 2.2f}}, true},
    {{{0, 0, 2}, {2, 0, 2}, {2, -1, 2}, {0, -1, 2}}, false},    // wall z = 2
    {{{2, 0, 0}, {0, 0, 0}, {0, -1, 0}, {2, -1, 0}}, false},    // wall z = 0
    {{{0, 0, 2}, {0, -1, 2}, {0, -1, 0}, {0, 0, 0}}, false},    // wall x = 0
    {{{2, 0, 0}, {2, -1, 0}, {2, -1, 2}, {2, 0, 2}}, false},    // wall x = 2
    {{{2, -1, 0}, {0, -1, 0}, {0, -1, 2}, {2, -1, 2}}, false},  // bottom
};
constexpr float kQuadTexCoords[4][2] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};

// The sphere around the basin and its rim, in the unit coordinates of the quads.
const Vector3 kBoundCentre(1.0f, -0.5f, 1.0f);
const float kBoundRadius = std::sqrt(1.2f * 1.2f + 0.5f * 0.5f + 1.2f * 1.2f);

}  // namespace

CPool::CPool()
{
    poolTexture = std::make_unique<CTexture>();
    poolTexture->LoadTexture("data/pool/fliesen.bmp");
    glGenTextures(1, &poolTexture->texID);
    glBindTexture(GL_TEXTURE_2D, poolTexture->texID);
    poolTexture->Upload();
}

CPool::~CPool() = default;

void CPool::Prepare() {}

void CPool::Draw(CCamera*)
{
    // Compiled on the first draw whatever the display-list setting, so that
    // switching lists on later finds it.
    if (!listBuilt) {
        listBuilt = true;
        glNewList(displaylist::kPool, GL_COMPILE);
        DrawPool();
        glEndList();
    }
    glTranslatef(position.x, position.y, position.z);
    // The quads span 2 x 1 x 2 units: grown to the basin's size.
    glScalef(level::kPoolWidth / 2, level::kPoolDepth, level::kPoolLength / 2);
    if (CFrustum::OutOfView(kBoundCentre, kBoundRadius)) {
        SetState();
    } else if (GetDisplayLists()) {
        glCallList(displaylist::kPool);
    } else {
        DrawPool();
    }
}

void CPool::DrawPool()
{
    glPushMatrix();
    SetState();
    glBegin(GL_QUADS);
    for (const PoolQuad& quad : kPoolQuads) {
        for (int corner = 0; corner < 4; ++corner) {
            glTexCoord2fv(kQuadTexCoords[corner]);
            glVertex3fv(quad.vertices[corner]);
            if (quad.rim) {
                glNormal3f(0.0f, 1.0f, 0.0f);
            }
        }
    }
    glEnd();
    // Texturing and colour material stay on.
    glPopMatrix();
}

void CPool::SetState()
{
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glEnable(GL_COLOR_MATERIAL);
    const GLfloat specular[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glMaterialfv(GL_FRONT, GL_SPECULAR, specular);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // These reach the texture bound before the pool binds its own.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, poolTexture->texID);
    glEnable(GL_TEXTURE_2D);
}
