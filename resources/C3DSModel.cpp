/*
 * Draws a borrowed mesh record in immediate mode, reading its arrays afresh on every call, so the
 * record must outlive the model.
 */
#include "resources/C3DSModel.h"

#include <GL/gl.h>

C3DSModel::C3DSModel(Mesh3DS* mesh_) : mesh(mesh_) {}

void C3DSModel::Draw(CCamera*)
{
    // The matrix stays changed after the call. The later rotation reaches vertices first, so (0,
    // 0, 1) becomes (0, 1, 0) and is then moved.
    glTranslatef(position.x, position.y, position.z);
    glRotatef(-90.0f, 1.0f, 0.0f, 0.0f);  // the file's z-up axes stood upright
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, mesh->textureId);
    glBegin(GL_TRIANGLES);
    for (int i = 0; i < mesh->numPolygons; ++i) {
        const int32_t* corners = mesh->polygons[i];
        // A corner beyond the record's capacity names no vertex at all.
        if (corners[0] < 0 || corners[1] < 0 || corners[2] < 0 || corners[0] >= kMaxMesh3DS ||
            corners[1] >= kMaxMesh3DS || corners[2] >= kMaxMesh3DS) {
            continue;
        }
        for (int k = 0; k < 3; ++k) {
            const int32_t index = corners[k];
            // The coordinate must come first, because glVertex3f takes whichever one is current.
            glTexCoord2f(mesh->mapCoords[index][0], mesh->mapCoords[index][1]);
            glVertex3f(mesh->vertices[index][0], mesh->vertices[index][1], mesh->vertices[index][2]);
        }
    }
    glEnd();
    glDisable(GL_TEXTURE_2D);
}
