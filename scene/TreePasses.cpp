/*
 * Walks a CObject tree depth first, handling each node before its children and then its next
 * sibling, to draw, animate or prepare it; the starting node must not be null.
 */
#include "scene/TreePasses.h"

#include <GL/gl.h>

#include "scene/CObject.h"

void DrawTree(CObject* first, CCamera* camera)
{
    CObject* node = first;
    while (true) {
        // Popped only after the children, so they inherit this node's transform and its siblings
        // do not.
        glPushMatrix();
        node->Draw(camera);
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
    // Deletion waits until children and later siblings are done, because the walk reads this
    // node's links until then.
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
