/*
 * Fixes when destroyed objects and components disappear and what their callbacks may still do. A
 * destroy request takes effect in two steps: the object leaves its parent and name lookup at once,
 * while handles stay valid until the frame ends. The tests build small object trees, request the
 * destroy, step the engine with RunFrames and then look through Ref handles, because the raw
 * pointers dangle after that frame. Counters that are read after the destroy live in the test, not
 * in the component.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "tests/support/HeadlessFixture.h"

#include <gtest/gtest.h>

using engine::GameObject;
using engine::Ref;

namespace {

class Flag : public engine::Behaviour<Flag> {
public:
    // Invoke finds the method by this name, so it has to be registered before a test can schedule
    // it.
    Flag() { RegisterInvokable("Raise", &Flag::Raise); }
    int* raised = nullptr; // outlives the component
    int destroyed = 0;
    // There is no null check, so a test that schedules this call must set the pointer first.
    void Raise() { ++*raised; }
    void OnDestroy() override { ++destroyed; }
};

using DestroyTest = HeadlessFixture;

TEST_F(DestroyTest, ObjectLeavesParentAtOnceAndHandlesReadNoneAfterTheFrame) {
    GameObject* list = GameObject::Create("List");
    GameObject* slot = GameObject::Create("Slot", &list->transform());
    GameObject* label = GameObject::Create("Label", &slot->transform());
    Ref<GameObject> slotRef(slot);
    Ref<Flag> flagRef(label->AddComponent<Flag>());

    GameObject::Destroy(slot);
    EXPECT_EQ(list->transform().childCount(), 0); // a screen rebuilding its list counts children at once
    EXPECT_EQ(GameObject::Find("Slot"), nullptr);
    EXPECT_TRUE(slotRef); // still there until the end of the frame
    RunFrames(1);
    EXPECT_FALSE(slotRef);
    // The component sits on a child of the destroyed object, so this shows that the whole subtree
    // went.
    EXPECT_FALSE(flagRef);
    EXPECT_EQ(slotRef.get(), nullptr);
}

TEST_F(DestroyTest, PendingInvokeOfDestroyedObjectDoesNotRun) {
    int raised = 0;
    GameObject* object = GameObject::Create("Box");
    auto* flag = object->AddComponent<Flag>();
    flag->raised = &raised;
    Ref<Flag> ref(flag);
    flag->Invoke("Raise", 0.5f);
    // Half a second takes 30 frames here, so after 10 the call is still pending. The 60 frames
    // after the destroy run well past the time it was due.
    RunFrames(10);
    GameObject::Destroy(object);
    RunFrames(60);
    EXPECT_FALSE(ref);
    EXPECT_EQ(raised, 0);
}

TEST_F(DestroyTest, InvokeDueInTheSameFrameAsTheDestroyRequestDoesNotRun) {
    struct Killer : engine::Behaviour<Killer> {
        Ref<GameObject> victim;
        void Update() override { GameObject::Destroy(victim.get()); }
    };
    int raised = 0;
    GameObject* target = GameObject::Create("Target");
    auto* flag = target->AddComponent<Flag>();
    flag->raised = &raised;
    RunFrames(1);
    // With no delay the call is due in the very next frame, the one in which the other object asks
    // for the destroy.
    flag->Invoke("Raise", 0.0f);
    GameObject::Create("Killer")->AddComponent<Killer>()->victim = target;
    // Frame 2: Start of the killer, then its Update requests the destroy before the due call runs.
    RunFrames(2);
    EXPECT_EQ(raised, 0);
}

TEST_F(DestroyTest, DelayedDestroyWaitsScaledTimeAndRunsOnDestroyOnce) {
    GameObject* object = GameObject::Create("Effect");
    auto* flag = object->AddComponent<Flag>();
    Ref<Flag> ref(flag);
    GameObject::Destroy(object, 0.5f);
    // The delay of 0.5 lasts 30 frames of a sixtieth of a second: after 29 the object must still
    // be alive, and the next frame removes it.
    RunFrames(29);
    ASSERT_TRUE(ref);
    EXPECT_EQ(flag->destroyed, 0);
    GameObject::Destroy(object, 0.5f); // a second request does not postpone or double it
    // Had the second request restarted the delay, the object would live for about 30 more frames
    // and the handle would still be set.
    RunFrames(1);
    EXPECT_FALSE(ref);
}

TEST_F(DestroyTest, DestroyingOneComponentKeepsTheObject) {
    GameObject* object = GameObject::Create("Holder");
    auto* flag = object->AddComponent<Flag>();
    Ref<Flag> ref(flag);
    GameObject::Destroy(flag);
    // The lookup skips the component from the moment of the request, even though it is only
    // released with the frame.
    EXPECT_EQ(object->GetComponent<Flag>(), nullptr);
    RunFrames(1);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(Ref<GameObject>(object));
    EXPECT_TRUE(object->components().empty());
}

TEST_F(DestroyTest, OnDestroyRunsForEveryComponentInTheSubtree) {
    struct Counting : engine::Behaviour<Counting> {
        // Points to a variable of the test, because the component no longer exists when the total
        // is read.
        int* count = nullptr;
        void OnDestroy() override { ++*count; }
    };
    int count = 0;
    GameObject* root = GameObject::Create("Root");
    for (int i = 0; i < 3; ++i) {
        GameObject* child = GameObject::Create("Child", &root->transform());
        child->AddComponent<Counting>()->count = &count;
        GameObject::Create("Grandchild", &child->transform())->AddComponent<Counting>()->count = &count;
    }
    GameObject::Destroy(root);
    RunFrames(1);
    // Three children and three grandchildren carry the component; the root has none.
    EXPECT_EQ(count, 6);
}

TEST_F(DestroyTest, OnDestroyThatDestroysOthersIsHandledInTheSameFrame) {
    struct Chain : engine::Behaviour<Chain> {
        Ref<GameObject> next;
        // This request is made while destroys are already being carried out, so the work list
        // grows as it is processed.
        void OnDestroy() override { GameObject::Destroy(next.get()); }
    };
    GameObject* first = GameObject::Create("First");
    GameObject* second = GameObject::Create("Second");
    GameObject* third = GameObject::Create("Third");
    // The three objects share no parent, so only the callbacks link them: First requests Second,
    // and Second requests Third. A single frame has to follow the chain to its end.
    first->AddComponent<Chain>()->next = second;
    second->AddComponent<Chain>()->next = third;
    Ref<GameObject> last(third);
    GameObject::Destroy(first);
    RunFrames(1);
    EXPECT_FALSE(last);
}

} // namespace

// A callback of the dying subtree moves a child out of it, under a live object: the child was told it is
// being destroyed, so it goes with the subtree and leaves its new parent, instead of lingering half-dead.
TEST_F(DestroyTest, AChildMovedOutOfADyingSubtreeByItsCallbacksIsDestroyedWithIt) {
    // One component covers both moments of the move; the flag picks which callback does it, and
    // the other then does nothing.
    struct Rescuer : engine::Behaviour<Rescuer> {
        engine::Transform* child = nullptr;
        engine::Transform* shelter = nullptr;
        bool inDisable = false;
        void OnDisable() override {
            if (inDisable) {
                child->SetParent(shelter);
            }
        }
        void OnDestroy() override {
            if (!inDisable) {
                child->SetParent(shelter);
            }
        }
    };
    for (bool inDisable : {true, false}) {
        SCOPED_TRACE(inDisable ? "moved in OnDisable" : "moved in OnDestroy");
        GameObject* shelter = GameObject::Create("Shelter");
        GameObject* dying = GameObject::Create("Dying");
        GameObject* child = GameObject::Create("Moved", &dying->transform());
        auto* rescuer = dying->AddComponent<Rescuer>();
        rescuer->child = &child->transform();
        rescuer->shelter = &shelter->transform();
        rescuer->inDisable = inDisable;
        Ref<GameObject> moved(child);

        GameObject::Destroy(dying);
        RunFrames(2);
        EXPECT_FALSE(moved);
        // The shelter survives, so a child left in its list would be a pointer to a freed object.
        EXPECT_EQ(shelter->transform().childCount(), 0);
        EXPECT_EQ(GameObject::Find("Moved"), nullptr);
        // Clearing up and running a frame gives the second round a fresh start without leftovers
        // of the same names.
        GameObject::Destroy(shelter);
        RunFrames(1);
    }
}

TEST_F(DestroyTest, HandlesOfTwoDestroyedObjectsStayUnequal) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    const Ref<GameObject> refA(a);
    const Ref<GameObject> otherRefA(a);
    const Ref<GameObject> refB(b);
    GameObject::Destroy(a);
    GameObject::Destroy(b);
    RunFrames(1);
    EXPECT_FALSE(refA);
    EXPECT_FALSE(refA == refB);
    // Both handles now read as none and compare equal to null, yet they still know which object
    // they stood for. Equality between handles therefore can't be a comparison of the pointers
    // they return, or the handles of A and B would match.
    EXPECT_TRUE(refA == otherRefA);
    EXPECT_TRUE(refA == nullptr);
    // A handle that never held an object differs from one whose object is gone.
    EXPECT_FALSE(refA == Ref<GameObject>());
}
