/*
 * A tree whose siblings form a closed ring through prev and next, with the parent pointing at the
 * first. A node without siblings links to itself, so unlinking needs no null checks.
 */
#include "core/CNode.h"

void CNode::Detach()
{
    if (parent && parent->child == this) {
        parent->child = (next == this) ? nullptr : next;
    }
    prev->next = next;
    next->prev = prev;
    prev = this;
    next = this;
}

CNode::~CNode()
{
    Detach();
    // Each child's destructor moves our child pointer on to the next child.
    while (child) {
        delete child;
    }
}

void CNode::AttachTo(CNode* newParent)
{
    if (parent) {
        Detach();
    }
    parent = newParent;
    if (!newParent->child) {
        newParent->child = this;
        return;
    }
    CNode* first = newParent->child;
    // The ring makes the first child's prev the last one, so appending needs no walk.
    CNode* last = first->prev;
    prev = last;
    next = first;
    last->next = this;
    first->prev = this;
}

CNode* CNode::FindRoot()
{
    CNode* node = this;
    while (node->parent) {
        node = node->parent;
    }
    return node;
}
