// The older family's explore screen: holding the floor walks, scenery scrolls by, and after 1.8 to 4 s of
// walking a wild monster of the point's species meets the player in the legacy battle. A row of slots shows
// the species, grey with a question mark for those not seen yet.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "legacy/explore/ExploreFloor.h"
#include "legacy/widgets/SpriteButton.h"

#include <memory>
#include <string>
#include <vector>

class ExploreScreenController : public engine::Behaviour<ExploreScreenController>, public SpriteButtonHandler {
public:
    static constexpr const char* kScene = "ExploreScreen";
    static constexpr float kSlotSpacing = 90.0f;
    static constexpr int kEnemyLevel = 3;

    engine::Ref<engine::GameObject> exitButton, backpackButton, slotsObject, root, topBar;
    engine::Ref<ExploreFloor> floor;
    std::shared_ptr<engine::Sprite> slotSprite, questionSprite;
    std::vector<std::string> monstersHere;
    float nextEncounter = 0;
    engine::Ref<engine::GameObject> backpackMenu;

    void Start() override;
    void Update() override;
    void spriteButtonPressed(SpriteButton& button) override;

    void BackpackMenuClosed();
    void DisableExplore();
    void EnableExplore();
    void LoadExploreSlots();

    static float NextEncounterSeconds();
    static void Register();

private:
    void SetExploreEnabled(bool enabled);
};
