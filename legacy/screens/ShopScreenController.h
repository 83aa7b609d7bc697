// The older shop screen (template "ShopContainer", tablets "-IPAD"), which the event command BEGIN-SHOP
// opens over the live map: sixteen items for the live save's coins, 1 to 99 pieces a purchase. The map
// pushes it onto the older screen stack; its exit pops it and gives the map back (VelkMap::ShopFinished).
// It brings its own widget camera, as the map and its cameras are inactive while it is up. It writes no
// save: the game's next save keeps what was bought.
#pragma once

#include "core/model/InventoryEntry.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/WidgetButton.h"
#include "engine/widgets/WidgetLabel.h"
#include "engine/widgets/WidgetSprite.h"

#include <array>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

class ShopScreenController : public engine::Behaviour<ShopScreenController> {
public:
    static constexpr const char* kTemplate = "ShopContainer";
    static constexpr const char* kSlotTemplate = "ShopSlot";
    // The catalogue ids on sale, in shop order.
    static constexpr std::array<std::string_view, 16> kItemsForSale = {
        "POTION",      "SUPER_POTION",  "MAX_POTION", "ETHER",     "SUPER_ETHER", "MAX_ETHER",
        "REVIVE",      "SUPER_REVIVE",  "MAX_REVIVE", "ELIXIR",    "ANTI_BURN",   "ANTI_POISON",
        "ANTI_FREEZE", "ANTI_PARALYZE", "ANTI_BIND",  "ANTI_SLEEP"};
    static constexpr int kMaxAmount = 99;
    // Where the hand points on the selected slot.
    static constexpr float kHandX = -460.0f;
    static constexpr float kHandY = 35.0f;

    std::vector<InventoryEntry*> entriesForSale;
    std::vector<engine::Ref<engine::WidgetButton>> slots;
    std::map<const InventoryEntry*, engine::Ref<engine::GameObject>> mappingFromItemsToSlots;
    std::map<const engine::GameObject*, std::shared_ptr<engine::Sprite>> mappingFromSlotsToNormalSprites;
    // The scrolling list: the panel, and the grid that it moves.
    engine::Ref<engine::GameObject> scrollPanel;
    engine::Ref<engine::GameObject> scrollGrid;
    engine::Ref<engine::WidgetSprite> upArrow;
    engine::Ref<engine::WidgetSprite> downArrow;
    engine::Ref<engine::WidgetLabel> bottomLabel;
    // The coins the player has, in the header.
    engine::Ref<engine::WidgetLabel> coinsLabel;
    // Carries a HandCursor.
    engine::Ref<engine::WidgetSprite> handCursor;
    std::shared_ptr<engine::Sprite> normalSlotSprite;
    std::shared_ptr<engine::Sprite> normalSlotSpriteExtra;
    std::shared_ptr<engine::Sprite> selectedSlotSprite;
    engine::Ref<engine::GameObject> promptRoot;
    engine::Ref<engine::WidgetLabel> promptAmountLabel;
    engine::Ref<engine::WidgetLabel> promptTitleLabel;
    engine::Ref<engine::WidgetLabel> promptPriceLabel;
    engine::Ref<engine::WidgetLabel> promptBuyLabel;
    engine::Ref<engine::WidgetLabel> promptCancelLabel;
    engine::Ref<engine::GameObject> notEnoughGoldPromptRoot;
    engine::Ref<engine::WidgetLabel> notEnoughGoldPromptLabel;
    int selectedIndex = -1;
    int promptAmount = 1;
    engine::Ref<engine::AudioSource> cursorAudioSource;
    float lastKnownY = 0.0f;
    float movedDistance = 0.0f;

    void Start() override;
    void Update() override;

    void SlotPressed(engine::WidgetButton* slot);
    void PlusButtonPressed();
    void MinusButtonPressed();
    void PromptBuyButtonPressed();
    void PromptCancelButtonPressed();
    void NotEnoughGoldPromptButtonPressed();
    void ExitShopButtonPressed();

    static void Register();

private:
    InventoryEntry* SelectedEntry() const;
    void Select(int index);
    void Unselect();
    void RedrawAmount();
    void RedrawOwned();
    // The list's height above where it rests.
    float ListY() const;

    float restingY_ = 0.0f;
    bool leaving_ = false;
};
