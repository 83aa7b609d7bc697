/*
 * Checks the transform hierarchy: how local placement turns into world placement and back, what
 * changing the parent does to it, and how children and ancestors are looked up. World values come
 * from applying the parent's scale, then its rotation, then its position to the child's local
 * values. The later tests cover the rules of the tree itself, which may not contain cycles, and
 * the enabling and disabling that follow from a move.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/log/LogCapture.h"
#include "tests/support/HeadlessFixture.h"

#include <gtest/gtest.h>

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

// Compares with a small tolerance, since rotation and scaling leave rounding errors that an exact
// comparison would reject.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

using TransformTest = HeadlessFixture;

TEST_F(TransformTest, WorldPositionFollowsParentScaleRotationAndPosition) {
    struct Case {
        Vector3 parentPosition;
        Vector3 parentScale;
        float parentRotation;
        Vector3 childLocal;
        Vector3 expectedWorld;
    };
    // In the last case the child at (10, 2) is mirrored to (-10, 2), turned by 180 degrees to (10,
    // -2) and moved by (5, 5), giving (15, 3). The order matters: moving before turning would give
    // another point.
    const Case cases[] = {
        {{0, 0, 0}, {1, 1, 1}, 0, {10, 5, 0}, {10, 5, 0}},    {{100, 50, 0}, {1, 1, 1}, 0, {10, 5, 2}, {110, 55, 2}},
        {{0, 0, 0}, {2, 3, 1}, 0, {10, 5, 0}, {20, 15, 0}},   {{0, 0, 0}, {1, 1, 1}, 90, {10, 0, 0}, {0, 10, 0}},
        {{5, 5, 0}, {-1, 1, 1}, 180, {10, 2, 0}, {15, 3, 0}},
    };
    for (const Case& c : cases) {
        GameObject* parent = GameObject::Create("Parent");
        parent->transform().SetLocalPosition(c.parentPosition);
        parent->transform().SetLocalScale(c.parentScale);
        parent->transform().SetLocalRotationZ(c.parentRotation);
        GameObject* child = GameObject::Create("Child", &parent->transform());
        child->transform().SetLocalPosition(c.childLocal);
        ExpectNear(child->transform().position(), c.expectedWorld);
        // Setting the world position back gives the same local one.
        child->transform().SetPosition(c.expectedWorld);
        // The inverse undoes the steps backwards. For the last case (15, 3) less (5, 5) is (10,
        // -2), turned back it is (-10, 2), and divided by the scale (-1, 1) it is (10, 2).
        ExpectNear(child->transform().localPosition(), c.childLocal);
    }
}

TEST_F(TransformTest, SetParentKeepsOrResetsTheWorldPlacement) {
    GameObject* from = GameObject::Create("From");
    from->transform().SetLocalPosition({100, 0, 0});
    GameObject* to = GameObject::Create("To");
    to->transform().SetLocalPosition({0, 200, 0});
    to->transform().SetLocalScale({2, 2, 1});

    GameObject* kept = GameObject::Create("Kept", &from->transform());
    kept->transform().SetLocalPosition({10, 10, 0});
    // With true the world placement stays at (110, 10), so the local position is recomputed: 110 /
    // 2 = 55 and (10 - 200) / 2 = -95. The world scale stays 1 although the new parent scales by
    // 2.
    kept->transform().SetParent(&to->transform(), true);
    ExpectNear(kept->transform().position(), {110, 10, 0});
    ExpectNear(kept->transform().localPosition(), {55, -95, 0});
    ExpectNear(kept->transform().lossyScale(), {1, 1, 1});

    GameObject* moved = GameObject::Create("Moved", &from->transform());
    moved->transform().SetLocalPosition({10, 10, 0});
    // With false the local values stay and the world position changes: 10 * 2 = 20 and 10 * 2 +
    // 200 = 220.
    moved->transform().SetParent(&to->transform(), false);
    ExpectNear(moved->transform().localPosition(), {10, 10, 0});
    ExpectNear(moved->transform().position(), {20, 220, 0});
}

TEST_F(TransformTest, ChildLookupByNamePathIndexAndAncestor) {
    GameObject* root = GameObject::Create("Root");
    GameObject* panel = GameObject::Create("Panel", &root->transform());
    GameObject* first = GameObject::Create("Label", &panel->transform());
    GameObject* second = GameObject::Create("Label", &panel->transform());
    GameObject* icon = GameObject::Create("Icon", &second->transform());

    Transform& r = root->transform();
    EXPECT_EQ(r.Find("Panel"), &panel->transform());
    EXPECT_EQ(r.Find("Panel/Label"), &first->transform()); // the first of equal names
    EXPECT_EQ(r.Find("Panel/Label/Icon"), nullptr);        // the path goes through the first "Label"
    EXPECT_EQ(r.Find("Panel/Nothing"), nullptr);
    // An empty path finds nothing; it does not stand for the transform itself.
    EXPECT_EQ(r.Find(""), nullptr);
    // Indices count from zero in order of creation, and one outside the range gives null at either
    // end.
    EXPECT_EQ(panel->transform().GetChild(1), &second->transform());
    EXPECT_EQ(panel->transform().GetChild(2), nullptr);
    EXPECT_EQ(panel->transform().GetChild(-1), nullptr);
    // Counts steps upwards: second label, panel, root. A fourth step would leave the tree and
    // gives null.
    EXPECT_EQ(icon->transform().Ancestor(3), &r);
    EXPECT_EQ(icon->transform().Ancestor(4), nullptr);
    EXPECT_EQ(&icon->transform().root(), &r);
}

TEST_F(TransformTest, AnObjectCannotGoUnderItsOwnDescendant) {
    engine::LogCapture logs;
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", &root->transform());
    // Accepting this would close a loop between the two objects, and walks up to the root would
    // not end. The call is refused with an error and both parents stay as they were.
    root->transform().SetParent(&child->transform());
    EXPECT_EQ(root->transform().parent(), nullptr);
    EXPECT_EQ(child->transform().parent(), &root->transform());
    // An object as its own parent is the shortest loop and is refused in the same way, which makes
    // the second logged error.
    root->transform().SetParent(&root->transform());
    EXPECT_EQ(root->transform().parent(), nullptr);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 2);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDisablesTheSubtree) {
    // Counts the callbacks, so a repeated or missing notification shows up as a wrong number.
    struct Enabled : engine::Component {
        int enables = 0;
        int disables = 0;
        void OnEnable() override { ++enables; }
        void OnDisable() override { ++disables; }
    };
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    GameObject* object = GameObject::Create("Object");
    auto* probe = GameObject::Create("Deep", &object->transform())->AddComponent<Enabled>();
    // No frame runs in this test, so the callbacks must come from within SetParent. Adding the
    // component enabled it once; this move disables it, two levels below the inactive parent.
    object->transform().SetParent(&hidden->transform());
    EXPECT_FALSE(probe->gameObject().activeInHierarchy());
    // A null parent makes the object a root again. Its own flag was never cleared, so the subtree
    // is enabled a second time.
    object->transform().SetParent(nullptr);
    EXPECT_EQ(probe->enables, 2);
    EXPECT_EQ(probe->disables, 1);
}

} // namespace
