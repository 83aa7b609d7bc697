/*
 * Builds one row per item on sale, lets the player pick a row and an amount, and exchanges coins
 * for items. Start fills entriesForSale and slots in step, so one index names both the item and
 * its row. SlotPressed turns a button into that index, Select opens the prompt, and plus, minus
 * and buy work on SelectedEntry until Unselect sets the index back to -1. Coins are read from the
 * live save at each check, and purchases change the inventory's own entries, which the list only
 * points to.
 */
#include "legacy/screens/ShopScreenController.h"

#include "core/model/Inventory.h"
#include "core/save/VelkSaveData.h"
#include "engine/codec/Utf8.h"
#include "engine/core/Templates.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/widgets/WidgetGrid.h"
#include "legacy/state/Core.h"
#include "legacy/widgets/HandCursor.h"
#include "legacy/widgets/LegacyWidgets.h"
#include "overworld/VelkMap.h"

#include <algorithm>
#include <cmath>

namespace {

// Height of a row of the list.
constexpr float kRowHeight = 95.0f;
// The up hint shows once the list has moved this far.
constexpr float kUpHintY = 30.0f;
// Scrolling this far (a third of the phone screen's half height) plays one tick.
constexpr float kTickDistance = 0.35f * 375.0f;

std::string Line(int line, const std::vector<std::string>& parameters = {}) {
    return Core::getLine("SHOP", line, parameters);
}

// Without a live save there are no coins, so any item with a price above 0 is refused.
int Coins() {
    return VelkSaveData::current ? VelkSaveData::current->GetGold() : 0;
}

// The bracketed codes colour the text up to the next [-]; the number between the two coloured
// parts keeps the label's own colour.
std::string TotalPrice(int total) {
    return "[EB0677]" + Line(6) + "[-] " + std::to_string(total) + " [FFFF00]" + Line(0) + "[-]";
}

void SetText(const engine::Ref<engine::WidgetLabel>& label, std::string text) {
    if (label) {
        label->SetText(std::move(text));
    }
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

engine::WidgetLabel* Child(engine::GameObject& slot, const char* name) {
    engine::Transform* child = slot.transform().Find(name);
    return child ? child->gameObject().GetComponent<engine::WidgetLabel>() : nullptr;
}

} // namespace

void ShopScreenController::Start() {
    for (std::string_view id : kItemsForSale) {
        // Ids are trimmed and upper-cased before the lookup. An id the catalogue lacks is left
        // out, so row numbers follow entriesForSale, not kItemsForSale.
        const std::string key = engine::Utf8::ToUpper(engine::Utf8::Trim(id));
        if (InventoryEntry* entry = Inventory::Get(key)) {
            entriesForSale.push_back(entry);
        } else {
            engine::Log::Warning("[ShopScreenController] the catalogue has no item " + key + "; it is not on sale");
        }
    }
    engine::Transform* grid = scrollGrid ? &scrollGrid->transform() : nullptr;
    for (std::size_t i = 0; i < entriesForSale.size(); ++i) {
        InventoryEntry& entry = *entriesForSale[i];
        engine::GameObject* slot = engine::Templates::Instantiate(kSlotTemplate, grid);
        if (!slot) {
            return;
        }
        slot->transform().SetLocalScale(engine::Vector3::One());
        slot->transform().SetLocalPosition(engine::Vector3::Zero());
        auto* button = slot->GetComponent<engine::WidgetButton>();
        slots.emplace_back(button);
        Child(*slot, "NAME")->SetText(entry.name());
        Child(*slot, "DESCRIPTION")->SetText(entry.description());
        Child(*slot, "PRICE")->SetText("[FFFF00]" + std::to_string(entry.price()) + "[-] " + Line(0));
        if (engine::Transform* icon = slot->transform().Find("ICON")) {
            auto* picture = icon->gameObject().GetComponent<engine::WidgetSprite>();
            if (const auto sprite = entry.iconSprite(); picture && sprite) {
                picture->SetSprite(sprite);
                picture->SetSize(sprite->GetTexture()->Width(), sprite->GetTexture()->Height());
            }
        }
        button->onClick().AddListener(*this, &ShopScreenController::SlotPressed, button);
        // Rows alternate between two pictures: 0, 2 and 4 get the first, 1 and 3 the second. The
        // choice is remembered per slot so that Unselect can restore it.
        const std::shared_ptr<engine::Sprite>& normal = i % 2 == 0 ? normalSlotSprite : normalSlotSpriteExtra;
        Core::ChangeWidgetButtonSprites(*button, normal);
        mappingFromItemsToSlots[&entry] = engine::Ref<engine::GameObject>(slot);
        mappingFromSlotsToNormalSprites[slot] = normal;
    }
    // Needs the item-to-slot map filled by the loop above.
    RedrawOwned();
    if (auto* layout = scrollGrid ? scrollGrid->GetComponent<engine::WidgetGrid>() : nullptr) {
        layout->Reposition();
    }
    // The resting height is local, for the arrow hints, while lastKnownY is a world height. Taking
    // the latter now keeps the first Update from counting the list's starting position as
    // scrolling.
    restingY_ = scrollGrid ? scrollGrid->transform().localPosition().y : 0.0f;
    lastKnownY = scrollGrid ? scrollGrid->transform().position().y : 0.0f;
    SetText(bottomLabel, Line(2));
}

// How far the list has moved from where it rested at Start; 0 without a grid.
float ShopScreenController::ListY() const {
    return scrollGrid ? scrollGrid->transform().localPosition().y - restingY_ : 0.0f;
}

void ShopScreenController::Update() {
    const float y = ListY();
    if (upArrow) {
        upArrow->gameObject().SetActive(y > kUpHintY);
    }
    if (downArrow) {
        // The bound grows with the list: 8 entries give 8 * 95 = 760.
        downArrow->gameObject().SetActive(y < static_cast<float>(entriesForSale.size()) * kRowHeight);
    }
    const float worldY = scrollGrid ? scrollGrid->transform().position().y : 0.0f;
    // Movement in both directions adds up, so scrolling back and forth ticks too. The threshold is
    // 0.35 * 375 = 131.25, and anything beyond it is dropped: at 140 the count restarts from 0,
    // not 8.75.
    movedDistance += std::fabs(worldY - lastKnownY);
    lastKnownY = worldY;
    if (movedDistance > kTickDistance) {
        movedDistance = 0.0f;
        if (cursorAudioSource) {
            cursorAudioSource->Play();
        }
    }
}

// Null while nothing is selected, which is how the prompt's buttons know to do nothing.
InventoryEntry* ShopScreenController::SelectedEntry() const {
    return selectedIndex >= 0 && static_cast<std::size_t>(selectedIndex) < entriesForSale.size()
               ? entriesForSale[static_cast<std::size_t>(selectedIndex)]
               : nullptr;
}

void ShopScreenController::SlotPressed(engine::WidgetButton* slot) {
    const auto found = std::find_if(slots.begin(), slots.end(), [&](const auto& each) { return each.get() == slot; });
    if (found != slots.end()) {
        Select(static_cast<int>(found - slots.begin()));
    }
}

void ShopScreenController::Select(int index) {
    // Pressing the selected row again keeps the amount already set in the prompt. A negative index
    // becomes a huge value in the cast and fails the bounds check.
    if (index == selectedIndex || static_cast<std::size_t>(index) >= entriesForSale.size()) {
        return;
    }
    InventoryEntry& entry = *entriesForSale[static_cast<std::size_t>(index)];
    // The price of a single item decides whether the prompt opens; larger amounts are checked as
    // they are chosen.
    if (Coins() < entry.price()) {
        SetText(notEnoughGoldPromptLabel, Line(7));
        SetShown(notEnoughGoldPromptRoot, true);
        return;
    }
    // Comes before the new index is stored, because Unselect resets it to -1 and gives the rows
    // their normal pictures.
    Unselect();
    selectedIndex = index;
    engine::WidgetButton& slot = *slots[static_cast<std::size_t>(index)];
    if (engine::WidgetSprite* hand = handCursor.get()) {
        hand->gameObject().SetActive(true);
        if (auto* sway = hand->GetComponent<HandCursor>()) {
            sway->Reset();
        }
        // One hand is shared by the rows and moves into the chosen one. Its scale and position are
        // local to the parent, so they are set after the move.
        hand->transform().SetParent(&slot.transform(), false);
        hand->transform().SetLocalScale(engine::Vector3::One());
        hand->transform().SetLocalPosition({kHandX, kHandY, 0.0f});
    }
    Core::ChangeWidgetButtonSprites(slot, selectedSlotSprite);
    promptAmount = 1;
    SetShown(promptRoot, true);
    SetText(promptTitleLabel, Line(3, {"([FF7200]" + entry.name() + "[-])"}));
    SetText(promptBuyLabel, Line(4));
    SetText(promptCancelLabel, Line(5));
    // Reads the selected entry and the amount, so both must be set by now.
    RedrawAmount();
}

// The total is price times amount, for example 30 * 3 = 90, or 0 with nothing selected.
void ShopScreenController::RedrawAmount() {
    const InventoryEntry* entry = SelectedEntry();
    SetText(promptAmountLabel, std::to_string(promptAmount));
    SetText(promptPriceLabel, TotalPrice(entry ? entry->price() * promptAmount : 0));
}

void ShopScreenController::PlusButtonPressed() {
    const InventoryEntry* entry = SelectedEntry();
    // The raised amount must be affordable: with 100 coins and a price of 30, going from 2 to 3
    // costs 90 and passes, while 4 would cost 120 and is refused.
    if (!entry || promptAmount >= kMaxAmount || Coins() < entry->price() * (promptAmount + 1)) {
        return;
    }
    ++promptAmount;
    RedrawAmount();
}

void ShopScreenController::MinusButtonPressed() {
    const InventoryEntry* entry = SelectedEntry();
    // The amount never drops below 1, and the reduced total must be covered as well.
    if (!entry || promptAmount < 2 || Coins() < entry->price() * (promptAmount - 1)) {
        return;
    }
    --promptAmount;
    RedrawAmount();
}

void ShopScreenController::PromptBuyButtonPressed() {
    InventoryEntry* entry = SelectedEntry();
    if (!entry || !VelkSaveData::current) {
        return;
    }
    // The total is fixed before the coins change and checked once more against the current coins.
    // Buying 3 at 30 with 100 coins leaves 10 and adds 3 to the owned amount.
    const int total = entry->price() * promptAmount;
    if (Coins() < total) {
        return;
    }
    VelkSaveData::current->SetGold(Coins() - total);
    entry->setAmount(entry->amount() + promptAmount);
    SetShown(promptRoot, false);
    Unselect();
    // Run after both changes, so the coin label and the owned counts show the result.
    RedrawOwned();
}

void ShopScreenController::RedrawOwned() {
    SetText(coinsLabel, std::to_string(Coins()));
    for (const InventoryEntry* entry : entriesForSale) {
        // Looking up an entry that has no slot yields an empty Ref, and that row is skipped.
        if (engine::GameObject* slot = mappingFromItemsToSlots[entry].get()) {
            Child(*slot, "OWNED")->SetText("[0E8DCF]" + Line(1) + "[-] " + std::to_string(entry->amount()));
        }
    }
}

// Resets each row's picture, not just the selected one, so it can be called with nothing selected.
// The hand is only hidden and stays a child of its last row.
void ShopScreenController::Unselect() {
    selectedIndex = -1;
    if (handCursor) {
        handCursor->gameObject().SetActive(false);
    }
    for (const auto& slot : slots) {
        if (engine::WidgetButton* button = slot.get()) {
            Core::ChangeWidgetButtonSprites(*button, mappingFromSlotsToNormalSprites[&button->gameObject()]);
        }
    }
}

void ShopScreenController::PromptCancelButtonPressed() {
    SetShown(promptRoot, false);
    Unselect();
}

void ShopScreenController::NotEnoughGoldPromptButtonPressed() {
    SetShown(notEnoughGoldPromptRoot, false);
    Unselect();
}

void ShopScreenController::ExitShopButtonPressed() {
    // A second press while the shop is closing would otherwise pop another container and tell the
    // map twice.
    if (leaving_) {
        return;
    }
    leaving_ = true;
    Core::PopContainer();
    engine::Resources::ReleaseUnused();
    if (VelkMap* map = VelkMap::instance.get()) {
        map->ShopFinished();
    }
}
