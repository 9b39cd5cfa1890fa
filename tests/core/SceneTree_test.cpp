/*
 * Builds small object trees from nodes that log their calls, runs the tree passes, deletions and
 * collision walks over them, and compares the log with the expected order. Siblings form a
 * circular list, and a parent points to the first of them. Deleting a node deletes its subtree, so
 * a test normally frees just the root. The nodes hold a reference to the fixture's log and write
 * to it even while being destroyed, so the log has to outlive them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CDrawObserver.h"
#include "core/CObject.h"
#include "core/TreePasses.h"
#include "testsupport/GLTestContext.h"

namespace {

// Records every call of the scene protocol in one shared log, by name.
class Probe : public CObject {
public:
    Probe(std::string name_, std::vector<std::string>& log_) : name(std::move(name_)), log(log_) {}
    ~Probe() override { log.push_back("delete " + name); }

    void Animate(float) override
    {
        log.push_back("animate " + name);
        // Merely marks the node. AnimateTree does the deleting later, so the node stays valid
        // while its own Animate is still running.
        if (dieOnAnimate) isDead = true;
    }
    void Draw(CCamera*) override { log.push_back("draw " + name); }
    // Replaces the base Prepare, which runs the collision walk, so that the pass tests see one
    // line per node and no touches.
    void Prepare() override { log.push_back("prepare " + name); }
    void OnCollision(CObject* other) override
    {
        // The unchecked cast is valid because the trees in these tests hold nothing but Probe
        // nodes and classes derived from it. A plain CObject in such a tree would make it
        // undefined behaviour.
        log.push_back(name + " touches " + static_cast<Probe*>(other)->name);
    }

    std::string name;
    std::vector<std::string>& log;
    bool dieOnAnimate = false;
};

// A node that only runs the default collision walk, so touches are recorded.
class Collider : public Probe {
public:
    using Probe::Probe;
    void Prepare() override { CObject::Prepare(); }
};

std::vector<std::string> RingNames(CObject* parent)
{
    std::vector<std::string> names;
    if (!parent->HasChild()) return names;
    CObject* node = parent->FirstChild();
    // The ring has no null end, so the loop stops on coming back to the first child: with a, b, c,
    // the node after c is a. The body has to run before the test, since the start node equals the
    // end node.
    do {
        names.push_back(static_cast<Probe*>(node)->name);
        node = node->Next();
    } while (node != parent->FirstChild());
    return names;
}

class SceneTree : public ::testing::Test {
protected:
    // With a parent given, the parent takes over ownership and the returned pointer is just for
    // access. Without one, the caller must delete the node.
    Probe* Make(const std::string& name, CObject* parent = nullptr)
    {
        Probe* node = new Probe(name, log);
        if (parent) node->AttachTo(parent);
        return node;
    }
    std::vector<std::string> log;
};

TEST_F(SceneTree, AttachingKeepsChildrenInAttachmentOrder)
{
    Probe* root = Make("root");
    Probe* a = Make("a", root);
    Make("b", root);
    Probe* c = Make("c", root);

    EXPECT_EQ(root->child, a);
    EXPECT_EQ((std::vector<std::string>{"a", "b", "c"}), RingNames(root));
    // The ring closes in both directions, so the last child can be reached from the first in one
    // step.
    EXPECT_EQ(a->prev, c);
    EXPECT_EQ(c->next, a);
    EXPECT_TRUE(c->IsLastSibling());
    EXPECT_FALSE(a->IsLastSibling());
    EXPECT_TRUE(root->IsLastSibling());  // parentless: its own only sibling
    EXPECT_EQ(root, c->FindRoot());
    delete root;
}

TEST_F(SceneTree, ReattachingMovesTheNodeToItsNewParent)
{
    Probe* root = Make("root");
    Probe* first = Make("first", root);
    Make("other", root);
    Probe* moved = Make("moved", root);
    moved->AttachTo(first);

    EXPECT_EQ((std::vector<std::string>{"first", "other"}), RingNames(root));
    EXPECT_EQ((std::vector<std::string>{"moved"}), RingNames(first));
    // Attaching first takes the node out of its old ring. As a lone child it links to itself;
    // links kept from the old ring would lead a walk over first's children into root's.
    EXPECT_EQ(moved->next, moved);
    delete root;
}

TEST_F(SceneTree, DeletingChildrenRelinksTheRing)
{
    struct Case {
        const char* removed;
        std::vector<std::string> left;
    };
    // The three positions need different repairs: removing a must also move the parent's child
    // pointer on to b, removing b joins its neighbours, and removing c must close the ring back to
    // a.
    const Case cases[] = {
        {"a", {"b", "c"}},
        {"b", {"a", "c"}},
        {"c", {"a", "b"}},
    };
    for (const Case& test : cases) {
        Probe* root = Make("root");
        Probe* nodes[] = {Make("a", root), Make("b", root), Make("c", root)};
        for (Probe* node : nodes) {
            // The name is read before the delete, and the loop does not return to the deleted
            // node, so no freed memory is read.
            if (node->name == test.removed) delete node;
        }
        EXPECT_EQ(test.left, RingNames(root)) << "removed " << test.removed;
        EXPECT_EQ(test.left.front(), static_cast<Probe*>(root->child)->name);
        delete root;
    }
}

TEST_F(SceneTree, DeletingTheOnlyChildLeavesNoChild)
{
    Probe* root = Make("root");
    delete Make("only", root);
    // A lone child is its own next sibling, so moving the parent's pointer on to the next node
    // would leave it on the deleted one. It has to become null.
    EXPECT_EQ(nullptr, root->child);
    delete root;
}

TEST_F(SceneTree, DeletingAParentDeletesItsSubtreeInRingOrder)
{
    Probe* root = Make("root");
    Probe* a = Make("a", root);
    Make("a1", a);
    Make("a2", a);
    Make("b", root);
    log.clear();
    delete root;
    // Each destructor body runs before its base detaches and deletes the children.
    EXPECT_EQ((std::vector<std::string>{"delete root", "delete a", "delete a1", "delete a2", "delete b"}), log);
}

TEST_F(SceneTree, PassesVisitNodesInPreOrder)
{
    testing_gl::EnsureContext();
    Probe* root = Make("root");
    Probe* a = Make("a", root);
    Make("a1", a);
    Make("b", root);

    PrepareTree(root);
    EXPECT_EQ((std::vector<std::string>{"prepare root", "prepare a", "prepare a1", "prepare b"}), log);
    log.clear();
    DrawTree(root, nullptr);
    EXPECT_EQ((std::vector<std::string>{"draw root", "draw a", "draw a1", "draw b"}), log);
    log.clear();
    AnimateTree(root, 0.1f);
    EXPECT_EQ((std::vector<std::string>{"animate root", "animate a", "animate a1", "animate b"}), log);
    delete root;
}

TEST_F(SceneTree, DrawLeavesTheMatrixStackAsItFoundIt)
{
    testing_gl::EnsureContext();
    Probe* root = Make("root");
    // A chain three deep, so that a push without its pop on any level would show in the depth. The
    // stack is of limited size, and leftovers would add up from frame to frame until it
    // overflowed.
    Make("a1", Make("a", root));
    GLint depthBefore = 0, depthAfter = 0;
    glMatrixMode(GL_MODELVIEW);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthBefore);
    DrawTree(root, nullptr);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter);
    EXPECT_EQ(depthBefore, depthAfter);
    delete root;
}

// Writes into the same log as the probes, so the order of the calls shows.
class LoggingObserver : public CDrawObserver {
public:
    explicit LoggingObserver(std::vector<std::string>& log_) : log(log_) {}
    // Casts like the probes do, so this observer may be installed only while Probe trees are
    // drawn.
    void BeforeDraw(CObject* object) override { log.push_back("before " + static_cast<Probe*>(object)->name); }
    void AfterDraw(CObject* object) override { log.push_back("after " + static_cast<Probe*>(object)->name); }
    std::vector<std::string>& log;
};

TEST_F(SceneTree, AnObserverHearsOfEachDrawAloneNotAroundTheChildren)
{
    testing_gl::EnsureContext();
    Probe* root = Make("root");
    Make("a1", Make("a", root));
    Make("b", root);
    LoggingObserver observer(log);
    // SetDrawObserver returns the observer it replaces: null here, and this one when it is removed
    // below. The removal also matters because the observer lives on the stack and must not stay
    // registered after the test returns.
    EXPECT_EQ(nullptr, SetDrawObserver(&observer));
    DrawTree(root, nullptr);
    EXPECT_EQ((std::vector<std::string>{"before root", "draw root", "after root", "before a", "draw a", "after a",
                                        "before a1", "draw a1", "after a1", "before b", "draw b", "after b"}),
              log);

    // Removed again, it hears nothing more; the draws go on.
    EXPECT_EQ(&observer, SetDrawObserver(nullptr));
    log.clear();
    // DrawObject handles the one node it is given: root has children here, yet a single draw is
    // logged.
    DrawObject(root, nullptr);
    EXPECT_EQ((std::vector<std::string>{"draw root"}), log);
    delete root;
}

TEST_F(SceneTree, DeadObjectsAreDeletedAfterTheirLaterSiblingsAnimate)
{
    Probe* root = Make("root");
    Probe* a = Make("a", root);
    Make("a1", a);
    Make("b", root);
    Make("c", root);
    // a is the first child and has a child of its own, so its death tests the parent's pointer,
    // the subtree and the walk on to b and c. Deleting it at once would destroy the link that the
    // walk needs to reach b.
    a->dieOnAnimate = true;

    AnimateTree(root, 0.1f);
    // a's children are animated once more, deletion comes on the way back.
    EXPECT_EQ((std::vector<std::string>{"animate root", "animate a", "animate a1", "animate b", "animate c",
                                        "delete a", "delete a1"}),
              log);
    // From here on a is a dangling pointer; the ring is checked through root instead.
    EXPECT_EQ((std::vector<std::string>{"b", "c"}), RingNames(root));
    log.clear();
    DrawTree(root, nullptr);
    EXPECT_EQ((std::vector<std::string>{"draw root", "draw b", "draw c"}), log);
    delete root;
}

TEST_F(SceneTree, DefaultAnimateIntegratesVelocity)
{
    // A plain CObject, because Probe overrides Animate and would hide the default. Position grows
    // by velocity times time: 1 + 10 * 0.5 = 6, 2 - 4 * 0.5 = 0 and 3 + 0.5 * 0.5 = 3.25. These
    // values are exact in binary, so no tolerance is needed.
    CObject object;
    object.position = {1.0f, 2.0f, 3.0f};
    object.velocity = {10.0f, -4.0f, 0.5f};
    object.Animate(0.5f);
    EXPECT_EQ(Vector3(6.0f, 0.0f, 3.25f), object.position);
}

struct TouchCase {
    const char* what;
    // Measured between the centres. The spheres touch when it is at most radiusA + radiusB, so 9
    // against 4 + 5 counts, and so does 0 against 0 + 0.
    float distance;
    float radiusA;
    float radiusB;
    bool touches;
};

TEST_F(SceneTree, SpheresCollideWhenTheyTouchOrOverlap)
{
    const TouchCase cases[] = {
        {"apart", 10.0f, 4.0f, 5.0f, false},
        {"exactly touching", 9.0f, 4.0f, 5.0f, true},
        {"overlapping", 3.0f, 4.0f, 5.0f, true},
        {"zero radii in one place", 0.0f, 0.0f, 0.0f, true},
    };
    for (const TouchCase& test : cases) {
        // Deleting the previous case's root has logged its delete lines, which would otherwise
        // stand at the front.
        log.clear();
        CObject* root = new Collider("root", log);
        root->radius = 0.0f;
        // Far away and without radius, root touches neither sphere, so the first line logged can
        // only come from a meeting b.
        root->position = {1000.0f, 0.0f, 0.0f};
        Collider* a = new Collider("a", log);
        Collider* b = new Collider("b", log);
        a->AttachTo(root);
        b->AttachTo(root);
        a->radius = test.radiusA;
        b->radius = test.radiusB;
        b->position = {0.0f, test.distance, 0.0f};
        a->Prepare();
        const bool touched = !log.empty() && log.front() == "a touches b";
        EXPECT_EQ(test.touches, touched) << test.what;
        // The walk passes a itself, whose distance to itself is 0 and would count as a touch, so
        // it has to skip the node it is checking.
        for (const std::string& line : log) {
            EXPECT_NE("a touches a", line) << test.what;
        }
        delete root;
    }
}

TEST_F(SceneTree, ATouchSpreadsToChildrenAndLaterSiblings)
{
    // root at the origin touches everything; a touches b; the walk from a
    // spreads each touch to a's child and to a's later siblings.
    CObject* root = new Collider("root", log);
    root->radius = 100.0f;
    Collider* a = new Collider("a", log);
    Collider* child = new Collider("child", log);
    Collider* b = new Collider("b", log);
    a->AttachTo(root);
    child->AttachTo(a);
    b->AttachTo(root);
    // Each pair's radii add up to 2 and the three centres lie at most about 1.41 apart, so all of
    // them touch. Positions are compared as stored, not relative to the parent: otherwise the
    // child would be 50 away from a.
    a->radius = child->radius = b->radius = 1.0f;
    a->position = {50.0f, 0.0f, 0.0f};
    child->position = {50.0f, 0.0f, 1.0f};
    b->position = {51.0f, 0.0f, 0.0f};

    // Starts at root on behalf of a. Touches are not filtered for repeats: "child touches b" is
    // expected twice, once from the walk of root's subtree and once from a meeting b.
    a->CheckCollisions(a, root);
    // Traced by hand from the walk's rules: a touch of a against some node
    // starts the same walk for a's child and for b from that node, which also
    // descends into the node's subtree.
    const std::vector<std::string> expected = {
        "a touches root",                          // a against root...
        "child touches root",                      // ...spreads to a's child,
        "child touches a", "child touches b",      //    which walks root's subtree,
        "b touches root",                          // ...and to a's later sibling b,
        "b touches a", "b touches child",          //    which walks it as well.
        "a touches child", "b touches child",      // a against its own child, spread to b
        "a touches b", "child touches b",          // a against b, spread to the child; b skips itself
    };
    EXPECT_EQ(expected, log);
    delete root;
}

TEST_F(SceneTree, AParentlessStartVisitsOnlyItsOwnSubtree)
{
    CObject* loner = new Collider("loner", log);
    Collider* inside = new Collider("inside", log);
    inside->AttachTo(loner);
    // In reach of self but not linked to loner, so a touch logged for it would mean the walk had
    // left loner's subtree.
    CObject* elsewhere = new Collider("elsewhere", log);
    loner->radius = inside->radius = elsewhere->radius = 10.0f;

    // On the stack and unattached, so no tree deletes it a second time. With no children or
    // siblings, its touches have nowhere to spread.
    Collider self("self", log);
    self.radius = 10.0f;
    self.CheckCollisions(&self, loner);
    EXPECT_EQ((std::vector<std::string>{"self touches loner", "self touches inside"}), log);
    delete loner;
    delete elsewhere;
}

}  // namespace
