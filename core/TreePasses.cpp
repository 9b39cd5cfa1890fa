/*
 * Walks the object tree for drawing, animation and preparation. Each pass handles a node before
 * its children and relies on IsLastSibling to stop, as the sibling ring has no null end. The draw
 * observer is one file-wide pointer, shared by all DrawTree calls.
 */
#include "core/TreePasses.h"

#include <GL/gl.h>

#include "core/CDrawObserver.h"
#include "core/CObject.h"

namespace {

CDrawObserver* drawObserver = nullptr;

}  // namespace

void DrawObject(CObject* object, CCamera* camera)
{
    if (!drawObserver) {
        object->Draw(camera);
        return;
    }
    drawObserver->BeforeDraw(object);
    object->Draw(camera);
    drawObserver->AfterDraw(object);
}

CDrawObserver* SetDrawObserver(CDrawObserver* observer)
{
    CDrawObserver* previous = drawObserver;
    drawObserver = observer;
    return previous;
}

void DrawTree(CObject* first, CCamera* camera)
{
    CObject* node = first;
    while (true) {
        // Keeps the node's transformation from its siblings. Each tree level holds up to two
        // matrices on GL's stack, whose depth is limited.
        glPushMatrix();
        DrawObject(node, camera);
        if (node->HasChild()) {
            glPushMatrix();
            DrawTree(node->FirstChild(), camera);
            glPopMatrix();
        }
        glPopMatrix();
        if (node->IsLastSibling()) {
            break;
        }
        node = node->Next();
    }
}

void AnimateTree(CObject* node, float deltaTime)
{
    node->Animate(deltaTime);
    if (node->HasChild()) {
        AnimateTree(node->FirstChild(), deltaTime);
    }
    if (!node->IsLastSibling()) {
        AnimateTree(node->Next(), deltaTime);
    }
    // For siblings A, B, C this check runs for C, then B, then A, so a node's next link is read
    // before the node goes.
    if (node->isDead) {
        delete node;
    }
}

void PrepareTree(CObject* first)
{
    CObject* node = first;
    while (true) {
        node->Prepare();
        if (node->HasChild()) {
            PrepareTree(node->FirstChild());
        }
        if (node->IsLastSibling()) {
            break;
        }
        node = node->Next();
    }
}
