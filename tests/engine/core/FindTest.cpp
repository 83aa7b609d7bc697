/*
 * Builds small object trees and checks what global lookups by name, path and tag return, and what
 * component lookups from one object return. Both tests switch off an object in the middle of a
 * tree, because being inactive is inherited: whatever hangs below it drops out of the default
 * searches as well.
 */
#include "engine/core/GameObject.h"
#include "tests/support/HeadlessFixture.h"

#include <gtest/gtest.h>
#include <vector>

using engine::GameObject;

namespace {

using FindTest = HeadlessFixture;

TEST_F(FindTest, FindsActiveObjectsByNamePathAndTag) {
    GameObject* map = GameObject::Create("MapContainer");
    GameObject* top = GameObject::Create("Top", &map->transform());
    GameObject* npc = GameObject::Create("Npc", &top->transform());
    npc->SetTag("EVENT");
    GameObject* other = GameObject::Create("OtherNpc");
    other->SetTag("EVENT");

    EXPECT_EQ(GameObject::Find("Npc"), npc);
    EXPECT_EQ(GameObject::Find("MapContainer/Top/Npc"), npc);
    EXPECT_EQ(GameObject::Find("/MapContainer/Top"), top);
    EXPECT_EQ(GameObject::Find("Top/Npc"), nullptr); // a path starts at a root
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("EVENT").size(), 2u);

    // Npc's own active flag is untouched here; it vanishes from all three lookups because its
    // parent is off. OtherNpc is a separate root and so remains the only tagged result.
    top->SetActive(false);
    EXPECT_EQ(GameObject::Find("Npc"), nullptr);
    EXPECT_EQ(GameObject::Find("MapContainer/Top/Npc"), nullptr);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("EVENT"), std::vector<GameObject*>{other});
}

TEST_F(FindTest, ComponentLookupsSkipInactiveChildrenUnlessAsked) {
    struct Marker : engine::Component {};
    GameObject* root = GameObject::Create("Root");
    GameObject* hidden = GameObject::Create("Hidden", &root->transform());
    hidden->SetActive(false);
    auto* marker = GameObject::Create("Deep", &hidden->transform())->AddComponent<Marker>();

    EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(true), marker);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 1u);
    // The upward search starts at the component's own object, so the marker finds itself even
    // below an inactive parent.
    EXPECT_EQ(marker->GetComponentInParent<Marker>(), marker);
    EXPECT_EQ(root->GetComponent<Marker>(), nullptr);
}

} // namespace
