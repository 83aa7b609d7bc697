/*
 * Runs the shop screen: it lists the items of one category, shows the details of the item pressed,
 * and sells it through a quantity box. Awake moves the parts off the screen and Start slides them
 * back by the same distances before choosing the first category. A first press on an item selects
 * it and a second opens the buy box; selectedItemName and quantityToBuy carry that choice through
 * to the purchase. Update refreshes the gold shown and animates the shopkeeper. Once `closing` is
 * set, updates and further choices stop.
 */
#include "menus/VelkShop.h"

#include "core/model/Inventory.h"
#include "core/save/VelkSaveData.h"
#include "engine/codec/Utf8.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "menus/ItemScreenUi.h"
#include "overworld/VelkMap.h"
#include "overworld/menus/MenuSounds.h"
#include "platform/KeyCursor.h"
#include "services/cache/VelkCache.h"
#include "services/text/GameStrings.h"
#include "services/util/CustomEvents.h"

namespace {

using engine::TransformTweens;
using engine::Utf8;

// Tween ids, so that a running float or cursor movement can be stopped by name before it is
// restarted or its target goes away.
constexpr const char* kBubbleTween = "BUBBLE_FLOAT";
constexpr const char* kItemCursorTween = "ITEM_CURSOR_MOVE";
// This and the constants down to kNoItemLine and kOwnedNowLine are line numbers in the shop's text
// table, so they must follow any reordering there.
constexpr int kOwnedLine = 3;
constexpr int kBoxOpenLine = 4;
constexpr int kThanksLine = 6;
constexpr int kNoItemLine = 10;
constexpr int kOwnedNowLine = 11;
constexpr int kMaxQuantity = 99;

void ScaleTo(const engine::Ref<engine::GameObject>& part, float scale) {
    if (part) {
        part->transform().SetLocalScale({scale, scale, scale});
    }
}

} // namespace

// Purchases are reported through this replaceable function. It must not be set to an empty one,
// since BuyButtonPressed calls it without a check.
std::function<void(const std::string&, const std::map<std::string, std::string>&)> VelkShop::report =
    [](const std::string& name, const std::map<std::string, std::string>& data) { CustomEvents::Report(name, data); };

// Sets up the starting state for the entrance. Each offset here has its exact opposite in Start,
// so the two must be changed together or a part ends up in the wrong place.
void VelkShop::Awake() {
    ronLiftingPaw = true;
    if (!ronObjects.empty() && VelkSaveData::current) {
        const int map = VelkSaveData::current->mapID;
        // Covers maps 388 to 394. There the listed objects are hidden and the speech bubble is not
        // opened.
        netherworld = map >= 388 && map < 395;
        if (netherworld) {
            for (const auto& object : ronObjects) {
                if (object) {
                    object->SetActive(false);
                }
            }
        }
    }
    // Cuts a half-open range out of the sprites and stops at their end, so a short list gives
    // fewer frames and no bad access.
    const auto frames = [this](std::size_t from, std::size_t to) {
        std::vector<SpriteRef> list;
        for (std::size_t i = from; i < to && i < ronSprites.size(); ++i) {
            list.push_back(ronSprites[i]);
        }
        return list;
    };
    // Frames 0 to 2 lift the paw, 3 to 5 are the idle movement and 6 to 7 the mouth.
    ronLift = frames(0, 3);
    ronIdle = frames(3, 6);
    ronTalk = frames(6, 8);
    if (ronDisplay) {
        ItemScreenUi::MoveBy(engine::Ref<engine::GameObject>(&ronDisplay->gameObject()), -1000, 0);
    }
    ItemScreenUi::MoveBy(header, -1000, 0);
    ItemScreenUi::MoveBy(counter, -1000, 0);
    ItemScreenUi::MoveBy(blackWindow, -1000, 0);
    ItemScreenUi::MoveBy(panel, 0, -2000);
    ItemScreenUi::MoveBy(exitButtonTransform, 500, 0);
    ScaleTo(wallet, 0);
    for (const auto& button : categoryButtons) {
        if (button) {
            button->transform().SetLocalScale({0, 0, 0});
        }
    }
}

void VelkShop::Start() {
    ClearDetails();
    // The float never ends by itself, so an earlier one has to be stopped or both would move the
    // bubble.
    engine::Tweens::Kill(kBubbleTween);
    if (bubble) {
        auto floating = engine::Tweens::NewSequence();
        floating->SetTarget(bubble->transform(), bubble.get());
        floating->SetId(kBubbleTween);
        // Down 10 and up 10 cancel out, so the bubble does not drift however often the loop
        // repeats.
        floating->Append(TransformTweens::LocalMoveY(bubble->transform(), -10, 1.3f)->SetRelative());
        floating->Append(TransformTweens::LocalMoveY(bubble->transform(), 10, 1.3f)->SetRelative());
        floating->SetLoops(engine::Tween::kEndless);
    }
    RefreshWallet();

    // One sequence times the whole entrance, from the header at 0.8 s to the exit button, which
    // arrives at 3.05 s.
    auto entrance = engine::Tweens::NewSequence();
    entrance->SetTarget(*this, &gameObject());
    // Moves a part by a distance from where Awake left it, not to a fixed place. A part that is
    // not set is skipped.
    const auto slide = [&](float at, const engine::Ref<engine::GameObject>& part, bool vertical, float by,
                           float seconds) {
        if (!part) {
            return;
        }
        engine::Transform& t = part->transform();
        entrance->Insert(at, (vertical ? TransformTweens::LocalMoveY(t, by, seconds, true)
                                       : TransformTweens::LocalMoveX(t, by, seconds, true))
                                 ->SetRelative());
    };
    slide(0.8f, header, false, 1000, 0.55f);
    slide(1.0f, counter, false, 1000, 0.55f);
    if (ronDisplay) {
        slide(1.2f, engine::Ref<engine::GameObject>(&ronDisplay->gameObject()), false, 1000, 0.55f);
    }
    slide(1.2f, blackWindow, false, 1000, 0.55f);
    slide(1.2f, panel, true, 2000, 0.9f);
    if (wallet) {
        entrance->Insert(1.9f, TransformTweens::Scale(wallet->transform(), 1, 0.55f));
    }
    // The buttons grow one after another, 0.15 s apart: the first at 1.9 s, the third at 2.2 s.
    for (std::size_t i = 0; i < categoryButtons.size(); ++i) {
        if (categoryButtons[i]) {
            entrance->Insert(1.9f + 0.15f * static_cast<float>(i),
                             TransformTweens::Scale(categoryButtons[i]->transform(), 1, 0.55f));
        }
    }
    slide(2.5f, exitButtonTransform, false, -500, 0.55f);
    CategoryButtonPressed(0);
}

void VelkShop::ClearDetails() {
    ItemScreenUi::SetText(infoNameLabel, "");
    ItemScreenUi::SetText(infoOwnedLabel, "");
    ItemScreenUi::SetText(infoDescriptionLabel, GameStrings::Get(kTexts, kNoItemLine));
}

void VelkShop::RefreshWallet() {
    if (walletLabel && VelkSaveData::current) {
        walletLabel->SetText(std::to_string(VelkSaveData::current->GetGold()));
    }
}

// Collects the slots of the shown category from the template's parent. The template must stay the
// first child there, because the count starts at 1 to leave it out.
std::vector<engine::GameObject*> VelkShop::ItemSlots() const {
    std::vector<engine::GameObject*> slots;
    engine::Transform* list = itemSlotTemplate ? itemSlotTemplate->transform().parent() : nullptr;
    if (!list) {
        return slots;
    }
    for (int i = 1; i < list->childCount(); ++i) {
        engine::GameObject& slot = list->GetChild(i)->gameObject();
        // A slot already marked for destruction can still be in the list, and must not be counted
        // or chosen.
        if (!slot.IsBeingDestroyed()) {
            slots.push_back(&slot);
        }
    }
    return slots;
}

// Switches the category and rebuilds the list. Pressing the category already shown only plays the
// sound.
void VelkShop::CategoryButtonPressed(int index) {
    if (closing) {
        return;
    }
    MenuSounds::Play("OLD-SELECT", 0);
    if (index == selectedCategoryIndex) {
        return;
    }
    selectedCategoryIndex = index;
    // Forgets the selected item, so the first press in the new category shows details and does not
    // open the buy box.
    selectedItemName.reset();
    engine::Tweens::Kill(kItemCursorTween);
    if (itemCursor) {
        // Taken back under the shop before the slots are destroyed, so it cannot be lost along
        // with a slot it is attached to.
        itemCursor->transform().SetParent(&transform(), false);
        itemCursor->SetActive(false);
    }
    ClearDetails();
    for (std::size_t i = 0; i < categoryButtons.size(); ++i) {
        engine::Image* button = categoryButtons[i].get();
        if (!button) {
            continue;
        }
        const bool chosen = static_cast<int>(i) == index;
        const std::vector<SpriteRef>& pictures = chosen ? categorySpritesActive : categorySpritesInactive;
        // A category without a picture keeps the one it has.
        if (i < pictures.size()) {
            button->SetSprite(pictures[i]);
        }
        if (auto* rect = button->GetComponent<engine::RectTransform>()) {
            engine::UiTweens::SizeDelta(*rect, chosen ? engine::Vector2{127, 113} : engine::Vector2{107, 93}, 0.25f);
        }
    }
    if (!itemSlotTemplate) {
        return;
    }
    engine::Transform* list = itemSlotTemplate->transform().parent();
    // ItemSlots returns its own vector, so destroying slots does not disturb this loop.
    for (engine::GameObject* slot : ItemSlots()) {
        engine::GameObject::Destroy(slot);
    }
    // Returns the list to its top, since the previous category may have been scrolled.
    list->SetLocalPosition({0, 0, 10});
    // Only the category decides what is listed. The amount owned is not looked at, so items the
    // player has none of appear too.
    for (InventoryEntry& entry : Inventory::items()) {
        if (entry.category() != index) {
            continue;
        }
        engine::GameObject* slot = engine::GameObject::Instantiate(*itemSlotTemplate, list);
        const std::string name = Utf8::ToUpper(entry.name());
        // The listener keeps the entry's id, while the slot is named and labelled with the display
        // name.
        const std::string key = entry.id;
        slot->transform().SetLocalScale({1, 1, 1});
        ItemScreenUi::SetLabel(*slot, "NameLabel", name);
        ItemScreenUi::SetLabel(*slot, "PriceLabel", std::to_string(entry.price()));
        slot->SetName(name);
        ItemScreenUi::SetPicture(*slot, "IconDisplay", VelkCache::GetItemIconSprite(Utf8::ToUpper(entry.id)));
        slot->SetActive(true);
        if (auto* button = slot->GetComponent<engine::Button>()) {
            // The handle is checked at the press, so a slot destroyed in the meantime is not used.
            const engine::Ref<engine::GameObject> handle(slot);
            button->onClick().AddListener([this, handle, key] {
                if (handle) {
                    ItemSlotPressed(*handle, key);
                }
            });
        }
    }
    KeysOnFirstSlot();
}

// Every press shows the item's details. Only a press on the item already selected goes on to the
// buy box, and only if it has a price above zero.
void VelkShop::ItemSlotPressed(engine::GameObject& slot, const std::string& itemName) {
    if (closing) {
        return;
    }
    MenuSounds::Play("OLD-CURSOR", 0);
    if (blackWindow) {
        blackWindow->SetActive(true);
    }
    if (itemCursor) {
        ItemScreenUi::PlaceCursor(*itemCursor, slot, {10, -60, 0}, -15, kItemCursorTween);
    }
    ScrollToSlot(slot);
    const std::string key = Utf8::ToUpper(itemName);
    InventoryEntry* entry = Inventory::Get(key);
    if (entry) {
        ItemScreenUi::SetText(infoNameLabel, Utf8::ToUpper(entry->name()));
        ItemScreenUi::SetText(infoDescriptionLabel, entry->description());
        ItemScreenUi::SetText(
            infoOwnedLabel,
            ItemScreenUi::WithValue(GameStrings::Get(kTexts, kOwnedLine), std::to_string(entry->amount())) + ".");
    }
    // Compares with the selection of the previous press, which is why selectedItemName is updated
    // only at the end of the method.
    if (selectedItemName == key && entry && entry->price() > 0) {
        // Without a save the player counts as having no gold, so a priced item gives the error
        // sound.
        const int coins = VelkSaveData::current ? VelkSaveData::current->GetGold() : 0;
        if (coins < entry->price()) {
            MenuSounds::Play("OLD-ERROR", 0);
        } else {
            MenuSounds::Play("Open", 0);
            ItemScreenUi::SetText(bubbleLabel, GameStrings::Get(kTexts, kBoxOpenLine));
            if (bubble && !netherworld) {
                bubble->SetActive(true);
            }
            // Long enough, at over 16 minutes, to keep the bubble and the mouth going while the
            // box is open. Buying shortens it to 4 s and leaving the box sets it to 0.
            talkTimer = 1000;
            // Set before RefreshBuyBox, which writes the quantity and the total into the box.
            quantityToBuy = 1;
            if (buyBox) {
                buyBox->SetActive(true);
                ItemScreenUi::SetPicture(*buyBox, "IconDisplay", VelkCache::GetItemIconSprite(key));
                ItemScreenUi::SetLabel(*buyBox, "NameLabel", Utf8::ToUpper(entry->name()));
                RefreshBuyBox();
                KeysOnBuyButton();
            }
        }
    }
    selectedItemName = key;
}

// Gives 0 when nothing is selected or the entry is not found.
int VelkShop::UnitPrice() const {
    const InventoryEntry* entry = selectedItemName ? Inventory::Get(*selectedItemName) : nullptr;
    return entry ? entry->price() : 0;
}

// Shows the total, not the unit price: 3 pieces at 50 show 150.
void VelkShop::RefreshBuyBox() {
    if (buyBox) {
        ItemScreenUi::SetLabel(*buyBox, "AmountLabel", std::to_string(quantityToBuy));
        ItemScreenUi::SetLabel(*buyBox, "PriceLabel", std::to_string(quantityToBuy * UnitPrice()));
    }
}

// Raises the quantity only while it stays within 99 and the gold covers one more piece. With 250
// gold and a price of 100, 1 goes to 2 for 200, but 3 would need 300 and is refused.
void VelkShop::UpArrowPressed() {
    MenuSounds::Play("OLD-CURSOR", 0);
    if (!ItemScreenUi::Shown(buyBox)) {
        return;
    }
    // The product is taken in long long, so a high price times the quantity cannot overflow.
    const long long coins = VelkSaveData::current ? VelkSaveData::current->GetGold() : 0;
    if (quantityToBuy <= kMaxQuantity - 1 && coins >= static_cast<long long>(UnitPrice()) * (quantityToBuy + 1)) {
        ++quantityToBuy;
        RefreshBuyBox();
    }
}

void VelkShop::DownArrowPressed() {
    MenuSounds::Play("OLD-CURSOR", 0);
    if (!ItemScreenUi::Shown(buyBox)) {
        return;
    }
    // The quantity never falls below 1.
    if (quantityToBuy >= 2) {
        --quantityToBuy;
        RefreshBuyBox();
    }
}

// Pays, adds the items and closes the box. If the save, the entry or the gold is lacking, nothing
// is bought, but the box closes all the same.
void VelkShop::BuyButtonPressed() {
    if (!ItemScreenUi::Shown(buyBox)) {
        return;
    }
    MenuSounds::Play("Buy", 0);
    VelkSaveData* save = VelkSaveData::current.get();
    InventoryEntry* entry = selectedItemName ? Inventory::Get(*selectedItemName) : nullptr;
    const long long cost = static_cast<long long>(quantityToBuy) * UnitPrice();
    // The gold is compared again at the moment of payment, so the balance cannot go below zero
    // even if it changed while the box was open.
    if (save && entry && save->GetGold() >= cost) {
        save->SetGold(static_cast<int>(save->GetGold() - cost));
        entry->setAmount(entry->amount() + quantityToBuy);
        RefreshWallet();
        ItemScreenUi::SetText(infoOwnedLabel, ItemScreenUi::WithValue(GameStrings::Get(kTexts, kOwnedNowLine),
                                                                      std::to_string(entry->amount())));
        ItemScreenUi::SetText(bubbleLabel, GameStrings::Get(kTexts, kThanksLine));
        if (bubble && !netherworld) {
            bubble->SetActive(true);
        }
        // The thanks stay for 4 s, after which StepTalk hides the bubble and closes the mouth.
        talkTimer = 4;
        report("SHOP_BUY", {{"ID", entry->id}, {"AMOUNT", std::to_string(quantityToBuy)}});
    }
    KeyCursor::Clear();
    buyBox->SetActive(false);
}

// Works in two stages: with the buy box open it closes only the box, and the next press leaves the
// shop.
void VelkShop::ExitButtonPressed() {
    if (closing) {
        return;
    }
    MenuSounds::Play("Back", 0);
    if (ItemScreenUi::Shown(buyBox)) {
        buyBox->SetActive(false);
        if (bubble) {
            bubble->SetActive(false);
        }
        talkTimer = 0;
        KeyCursor::Clear();
        return;
    }
    VelkMap* map = VelkMap::instance.get();
    // Without a map there is nothing to return to, so the shop stays open and usable.
    if (!map) {
        return;
    }
    // Both tweens are stopped before the map is told to close the shop; the bubble's would
    // otherwise go on endlessly.
    engine::Tweens::Kill(kItemCursorTween);
    engine::Tweens::Kill(kBubbleTween);
    KeyCursor::Clear();
    map->CloseShop();
    closing = true;
}

void VelkShop::WalletButtonPressed() {
    if (!WalletOpensStore()) {
        return;
    }
    MenuSounds::Play("OLD-SELECT", 2);
    ItemScreenUi::OpenPremiumStore();
}

void VelkShop::Update() {
    if (closing) {
        return;
    }
    const float dt = engine::Time::deltaTime();
    timer += dt;
    // Rereads the gold every 0.4 s, so a change made outside this screen also shows.
    updateGoldTimer -= dt;
    if (updateGoldTimer <= 0) {
        updateGoldTimer = 0.4f;
        RefreshWallet();
    }
    StepTalk(dt);
    StepBody();
}

// Counts the talking time down and opens or shuts the mouth every 0.2 s. When the time runs out,
// the mouth is shut and the bubble hidden once; later calls return at the top.
void VelkShop::StepTalk(float dt) {
    if (talkTimer <= 0) {
        return;
    }
    talkTimer -= dt;
    const auto mouth = [this](std::size_t frame) {
        if (mouthDisplay && frame < ronTalk.size()) {
            BattleScreens::ShowSprite(*mouthDisplay, ronTalk[frame]);
        }
    };
    if (talkTimer <= 0) {
        openMouth = false;
        talkTimer = 0;
        talkSubTimer = 0;
        mouth(0);
        if (bubble) {
            bubble->SetActive(false);
        }
        return;
    }
    talkSubTimer += dt;
    if (talkSubTimer >= 0.2f) {
        talkSubTimer = 0;
        openMouth = !openMouth;
        mouth(openMouth ? 1 : 0);
    }
}

void VelkShop::ShowFrame(const SpriteRef& sprite, bool nativeSize) {
    if (!ronDisplay) {
        return;
    }
    if (nativeSize) {
        BattleScreens::ShowSprite(*ronDisplay, sprite);
    } else {
        ronDisplay->SetSprite(sprite);
    }
}

// Steps the body through a cycle: lift the paw, idle back and forth, lower the paw, wait 2 s, lift
// again. The shared timer is set to zero at each step, so a slow frame advances one picture and
// does not skip ahead.
void VelkShop::StepBody() {
    // An index outside the list gives an empty sprite.
    const auto frame = [](const std::vector<SpriteRef>& list, int index) {
        return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)]
                                                                   : SpriteRef();
    };
    if (ronLiftingPaw) {
        if (timer < 0.1f) {
            return;
        }
        timer = 0;
        if (!reversing) {
            // The index moves before the picture is shown, so with three frames a lift shows 1 and
            // 2, and the next step hands over to idling.
            ++ronFrameIndex;
            if (ronFrameIndex >= static_cast<int>(ronLift.size())) {
                ronFrameIndex = 0;
                ronLiftingPaw = false;
            } else {
                ShowFrame(frame(ronLift, ronFrameIndex));
            }
        } else {
            --ronFrameIndex;
            // The paw is down again, so the 2 s pause begins.
            if (ronFrameIndex < 0) {
                ronFrameIndex = 0;
                ronLiftingPaw = false;
                reversing = false;
                waiting = true;
            } else {
                ShowFrame(frame(ronLift, ronFrameIndex));
            }
        }
        return;
    }
    if (waiting) {
        if (timer >= 2) {
            ronLiftingPaw = true;
            reversing = false;
            // The lift resumes from frame 1, shown at once, so the next step goes on to frame 2.
            ronFrameIndex = 1;
            timer = 0;
            ShowFrame(frame(ronLift, 1), false);
            waiting = false;
        }
        return;
    }
    if (timer < 0.2f) {
        return;
    }
    timer = 0;
    if (!reversing) {
        ++ronFrameIndex;
        if (ronFrameIndex >= static_cast<int>(ronIdle.size())) {
            // Turns at the last frame without showing it twice: with three frames, index 3 becomes
            // 1, giving 1, 2, 1, 0, 1 and so on.
            ronFrameIndex = static_cast<int>(ronIdle.size()) - 2;
            reversing = true;
        }
    } else {
        --ronFrameIndex;
        if (ronFrameIndex < 0) {
            reversing = false;
            ronFrameIndex = 1;
            // Counts the turns at the low end. With three frames the first comes after 5 steps and
            // the others after 4 each, so the seventh falls at step 29, or about 5.8 s. Then the
            // lift frames play backwards from the last.
            if (++timesWhiskered == 7) {
                timesWhiskered = 0;
                ronLiftingPaw = true;
                reversing = true;
                ronFrameIndex = static_cast<int>(ronLift.size()) - 1;
            }
        }
    }
    ShowFrame(frame(ronIdle, ronFrameIndex));
}
