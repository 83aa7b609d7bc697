/*
 * Checks the two ways of making object trees: building one from a registered template path, and
 * copying a live object. A template is a function that fills an empty root; placement and waking
 * follow once it has returned. A copy takes over the field values, after which each component gets
 * a map from originals to copies to redirect its references. Failures in either way are logged,
 * giving null for a template and a missing component for a copy.
 */
#include "engine/core/Templates.h"

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/log/LogCapture.h"
#include "tests/support/HeadlessFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

using engine::GameObject;
using engine::Ref;
using engine::Templates;
using engine::Vector3;

namespace {

// A slot whose field points at its own child, as screen components bind their labels.
class Slot : public engine::Behaviour<Slot> {
public:
    Ref<GameObject> label;
    int amount = 0;
    bool labelBoundAtAwake = false;
    // Records whether the label was already set when Awake ran, which tells if waking waited for
    // the builder to finish.
    void Awake() override { labelBoundAtAwake = static_cast<bool>(label); }
    // A plain copy of the field would still refer to the original's child. The map swaps it for
    // the matching child in the copied tree.
    void RemapAfterCopy(const engine::CloneMap& map) override { map.Remap(label); }
};

class Unique : public engine::Behaviour<Unique> {
public:
    // A unique_ptr member removes the copy constructor, which makes this a component that cannot
    // be cloned.
    std::unique_ptr<int> data = std::make_unique<int>(1);
};

void BuildSlot(GameObject& root) {
    root.transform().SetLocalScale({5, 5, 5}); // the caller's placement wins
    auto* slot = root.AddComponent<Slot>();
    // Assigned after AddComponent, so an Awake run inside that call would see an empty label.
    slot->label = GameObject::Create("NameLabel", &root.transform());
    GameObject::Create("AmountLabel", &root.transform());
}

using TemplatesTest = HeadlessFixture;

TEST_F(TemplatesTest, InstantiatePlacesTheTreeAndAwakesItOnceBuilt) {
    Templates::Register("Velk/ENGINE/ItemSlot", BuildSlot);
    GameObject* list = GameObject::Create("List");
    GameObject* made = Templates::Instantiate("Velk/ENGINE/ItemSlot", &list->transform(), {4, 5, 0}, {2, 2, 1});
    ASSERT_NE(made, nullptr);
    // The object is named after the last segment of the template path.
    EXPECT_EQ(made->name(), "ItemSlot");
    EXPECT_EQ(made->transform().parent(), &list->transform());
    EXPECT_EQ(made->transform().localPosition(), (Vector3{4, 5, 0}));
    EXPECT_EQ(made->transform().localScale(), (Vector3{2, 2, 1}));
    EXPECT_NE(made->transform().Find("AmountLabel"), nullptr);
    EXPECT_TRUE(made->GetComponent<Slot>()->labelBoundAtAwake);
}

TEST_F(TemplatesTest, UnknownOrThrowingTemplateGivesNullAndALogLine) {
    engine::LogCapture logs;
    EXPECT_EQ(Templates::Instantiate("Velk/ENGINE/Missing"), nullptr);
    // Fails halfway on purpose, with a child already attached, so there is a partial tree to clean
    // up.
    Templates::Register("Velk/ENGINE/Broken", [](GameObject& root) {
        GameObject::Create("Half", &root.transform());
        throw std::runtime_error("no art");
    });
    EXPECT_EQ(Templates::Instantiate("Velk/ENGINE/Broken"), nullptr);
    // Gives deferred destruction a frame to finish before the searches check that neither the root
    // nor its child remains.
    RunFrames(1);
    EXPECT_EQ(GameObject::Find("Broken"), nullptr);
    EXPECT_EQ(GameObject::Find("Half"), nullptr);
    EXPECT_TRUE(logs.Contains("Velk/ENGINE/Missing"));
    EXPECT_TRUE(logs.Contains("no art"));
}

TEST_F(TemplatesTest, CopyOfALiveNodeHasItsOwnChildrenAndComponents) {
    Templates::Register("Velk/ENGINE/ItemSlot", BuildSlot);
    GameObject* original = Templates::Instantiate("Velk/ENGINE/ItemSlot");
    original->GetComponent<Slot>()->amount = 3;
    original->transform().SetLocalPosition({7, 8, 0});
    // Changes the live object after it was built, so the copy has to reflect its present state and
    // not the template's.
    original->transform().Find("AmountLabel")->gameObject().SetActive(false);
    GameObject* grid = GameObject::Create("Grid");

    GameObject* copy = GameObject::Instantiate(*original, &grid->transform());
    auto* copied = copy->GetComponent<Slot>();
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, original->GetComponent<Slot>());
    EXPECT_EQ(copied->amount, 3);
    EXPECT_EQ(copy->transform().parent(), &grid->transform());
    EXPECT_EQ(copy->transform().localPosition(), (Vector3{7, 8, 0}));
    // The field now points at the copy's own label, not the original's.
    EXPECT_EQ(copied->label.get(), &copy->transform().Find("NameLabel")->gameObject());
    EXPECT_FALSE(copy->transform().Find("AmountLabel")->gameObject().activeSelf());

    // The copy's label survives this only because it refers to the copy's own child; a reference
    // to the original's label would now be empty.
    GameObject::Destroy(original);
    RunFrames(1);
    EXPECT_TRUE(copied->label);
}

TEST_F(TemplatesTest, ComponentThatCannotBeCopiedIsLeftOutWithALogLine) {
    engine::LogCapture logs;
    GameObject* original = GameObject::Create("Holder");
    original->AddComponent<Unique>();
    original->AddComponent<Slot>();
    GameObject* copy = GameObject::Instantiate(*original);
    // Leaving one component out does not abort the copy: the slot beside it is still cloned.
    EXPECT_EQ(copy->GetComponent<Unique>(), nullptr);
    EXPECT_NE(copy->GetComponent<Slot>(), nullptr);
    EXPECT_TRUE(logs.Contains("cannot be copied"));
}

} // namespace
