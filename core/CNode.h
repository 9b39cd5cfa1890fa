#pragma once
#include <memory>

// A node of the intrusive scene tree. Children form a circular doubly linked
// ring: parent->child is the first child and parent->child->prev the last.
// A node that is alone (detached, or an only child) links to itself.
class CNode {
public:
    CNode() = default;
    CNode(const CNode&) = delete;
    CNode& operator=(const CNode&) = delete;

    // Unlinks the node from its parent and ring, then deletes its whole
    // subtree, children in ring order.
    virtual ~CNode();

    // Appends the node at the end of newParent's children (detaching it from a
    // previous parent first), so children stay in attachment order.
    void AttachTo(CNode* newParent);

    // Hands a newly built node to this one, attached at the end of its
    // children: from then on the tree owns it (a node deletes its subtree).
    // Returns the node, for its builder to go on setting it up.
    template <class T>
    T* Adopt(std::unique_ptr<T> node)
    {
        T* child = node.release();
        child->AttachTo(this);
        return child;
    }

    CNode* FindRoot();

    // True for a parentless node and for the last child of the ring; every
    // walk over siblings stops after this node.
    bool IsLastSibling() const { return parent == nullptr || parent->child->prev == this; }

    bool HasParent() const { return parent != nullptr; }
    bool HasChild() const { return child != nullptr; }

    CNode* parent = nullptr;
    CNode* child = nullptr;
    CNode* prev = this;
    CNode* next = this;

private:
    void Detach();
};
