// The older battle's item picker: the items the player owns, six to a page, with arrows to turn the pages.
// It reports the chosen item, or that it was closed, to the battle screen, which destroys it.
#pragma once

#include "core/model/InventoryEntry.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "legacy/widgets/SpriteButton.h"

#include <vector>

class BattleScreenController;

class ItemSelector : public engine::Behaviour<ItemSelector>, public SpriteButtonHandler {
public:
    static constexpr const char* kTemplate = "ItemSelector";
    static constexpr int kPageSize = 6;

    engine::Ref<BattleScreenController> battleScreenController;
    std::vector<engine::Ref<engine::GameObject>> slots;
    std::vector<engine::Ref<engine::GameObject>> nameLabels;
    std::vector<engine::Ref<engine::GameObject>> descriptionLabels;
    std::vector<engine::Ref<engine::GameObject>> amountLabels;
    std::vector<engine::Ref<engine::GameObject>> icons;
    engine::Ref<engine::GameObject> pageLabel;
    engine::Ref<engine::GameObject> rightArrowButton;
    engine::Ref<engine::GameObject> leftArrowButton;
    engine::Ref<engine::GameObject> backButton;
    // Entries of the item catalogue, which lives for the process.
    std::vector<InventoryEntry*> itemsToShow;
    int page = 0;
    int pages = 0;

    void Start() override;
    void Refresh();
    void spriteButtonPressed(SpriteButton& button) override;
};
