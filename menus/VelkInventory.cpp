/*
 * Runs the backpack screen: it lists the items of one category, uses an item on a party member,
 * toggles equipment, and closes back into the battle or map that opened it. Start plays the
 * opening and fills the first category at one second. Using an item passes through two boxes:
 * pressing an item stores it in entryToUse and asks, a yes opens the apply box, and a press on a
 * party slot then consumes the item. Slot k always stands for party unit k, and itemToSlot finds
 * an item's slot by its upper-case id. In battle one successful use ends the visit, and
 * closingScene then blocks further presses.
 */
#include "menus/VelkInventory.h"

#include "battle/VelkBattle.h"
#include "combat/BattleRules.h"
#include "content/species/VelkMonstersMetadata.h"
#include "core/model/Inventory.h"
#include "core/model/ItemRules.h"
#include "core/save/VelkSaveData.h"
#include "effects/animators/QuickAnimator.h"
#include "engine/codec/Utf8.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "menus/ItemScreenUi.h"
#include "overworld/VelkMap.h"
#include "overworld/menus/MenuSounds.h"
#include "platform/KeyCursor.h"
#include "services/cache/VelkCache.h"
#include "services/text/GameStrings.h"

#include <algorithm>

namespace {

using engine::TransformTweens;
using engine::Utf8;

// These names identify the two pointer bounces, so each can be stopped without touching other
// tweens on the screen.
constexpr const char* kCategoryCursorTween = "CATEGORY_CURSOR_MOVE";
constexpr const char* kItemCursorTween = "ITEM_SLOT_PRESSED_CURSOR";
constexpr int kUseLine = 3;
constexpr int kApplyLine = 7;

// Gives the live list inside the current save, not a copy, so changes to a unit go straight into
// the save. It is null when no save is loaded, and PartySize then counts zero.
std::vector<std::shared_ptr<Unit>>* PartyUnits() {
    return VelkSaveData::current ? &VelkSaveData::current->playerParty.units : nullptr;
}

std::size_t PartySize() {
    return PartyUnits() ? PartyUnits()->size() : 0;
}

// Returns a borrowed pointer, or null for a missing save, an index outside the party or an empty
// entry. The save keeps ownership.
Unit* PartyUnit(int index) {
    std::vector<std::shared_ptr<Unit>>* units = PartyUnits();
    if (!units || index < 0 || index >= static_cast<int>(units->size())) {
        return nullptr;
    }
    return (*units)[static_cast<std::size_t>(index)].get();
}

} // namespace

// Pushes the parts off their places before the opening. The offsets must be the exact opposite of
// the relative moves in Start: the header goes 1000 left here and 1000 right there, the wallet
// 1000 along both axes. Changing just one side leaves a part misplaced.
void VelkInventory::Awake() {
    ItemScreenUi::MoveBy(headerBG, -1000, 0);
    ItemScreenUi::MoveBy(headerTitle, -1000, 0);
    ItemScreenUi::MoveBy(categoryheaderBG, -1000, 0);
    ItemScreenUi::MoveBy(exitButton, 1000, 0);
    ItemScreenUi::MoveBy(wallet, 1000, 1000);
    opening = true;
}

// Ignores a frame beyond the loaded list, so a shorter animation keeps its last picture.
void VelkInventory::ShowZipperFrame(std::size_t frame) {
    if (zipperDisplay && frame < zipperFrames.size()) {
        BattleScreens::ShowSprite(*zipperDisplay, zipperFrames[frame]);
    }
}

// Lays out the whole opening on one timeline. The zipper moves from 0.1 to 0.6 seconds, the cover
// follows, and the header parts slide in one after another. Missing parts are skipped without
// shifting the others, because each step is inserted at a fixed time.
void VelkInventory::Start() {
    MenuSounds::Play("Zipper", 2);
    if (emptyPartyLabel) {
        emptyPartyLabel->SetActive(PartySize() == 0);
    }
    ShowZipperFrame(0);
    LoadPartySlots();

    auto timeline = engine::Tweens::NewSequence();
    timeline->SetTarget(*this, &gameObject());
    const auto linear = [](std::shared_ptr<engine::ValueTween<float>> tween) {
        return tween->SetEase(engine::Ease::Linear);
    };
    if (zipper) {
        engine::Transform& z = zipper->transform();
        timeline->Insert(0.1f, linear(TransformTweens::LocalMoveY(z, 400, 0.4f, true)));
        timeline->Insert(0.5f,
                         TransformTweens::LocalMove(z, {-50, 430, 10}, 0.1f, true)->SetEase(engine::Ease::Linear));
    }
    if (cover) {
        timeline->Insert(0.6f, linear(TransformTweens::LocalMoveX(cover->transform(), 450, 0.48f, true)));
    }
    timeline->InsertCallback(0.5f, [this] { ShowZipperFrame(1); });
    // SetRelative makes 1000 a distance from the shifted place rather than a target position,
    // which brings each part back to where its layout put it.
    const auto slide = [&](float at, const engine::Ref<engine::GameObject>& part) {
        if (part) {
            timeline->Insert(at, TransformTweens::LocalMoveX(part->transform(), 1000, 0.45f, true)->SetRelative());
        }
    };
    slide(0.5f, headerBG);
    slide(0.7f, headerTitle);
    slide(0.85f, categoryheaderBG);
    // The first category is opened through the same path as a press, with the sound switched off
    // for the length of the call. The keys can only be placed afterwards, once the item slots
    // exist.
    timeline->InsertCallback(1.0f, [this] {
        doSound = false;
        CategoryPressed(0);
        doSound = true;
        KeysOnFirstItem();
    });
    if (exitButton) {
        timeline->Insert(1.1f, TransformTweens::LocalMoveX(exitButton->transform(), -1000, 0.45f, true)->SetRelative());
    }
    if (wallet) {
        timeline->Insert(
            1.1f, TransformTweens::LocalMove(wallet->transform(), {-1000, -1000, 0}, 0.45f, true)->SetRelative());
    }
    // Frames 2 to 6 come 0.06 seconds apart, the last one at 1.2 + 0.06 * 4 = 1.44 seconds, just
    // before the opening flag is cleared at 1.5.
    for (std::size_t frame = 2; frame <= 6; ++frame) {
        timeline->InsertCallback(1.2f + 0.06f * static_cast<float>(frame - 2),
                                 [this, frame] { ShowZipperFrame(frame); });
    }
    timeline->InsertCallback(1.5f, [this] { opening = false; });
}

// Rereads the gold every frame, so spending or earning shows without a separate notice to this
// screen.
void VelkInventory::Update() {
    if (walletLabel && VelkSaveData::current) {
        walletLabel->SetText(std::to_string(VelkSaveData::current->GetGold()));
    }
    SteamNavigation();
}

// Makes one slot for each party unit, in party order. Without a template the list stays empty, and
// the loops over partySlots then do nothing.
void VelkInventory::LoadPartySlots() {
    partySlots.clear();
    if (!partySlotTemplate) {
        return;
    }
    for (std::size_t k = 0; k < PartySize(); ++k) {
        engine::GameObject* slot =
            engine::GameObject::Instantiate(*partySlotTemplate, partySlotTemplate->transform().parent());
        slot->transform().SetLocalScale({1, 1, 1});
        slot->SetActive(true);
        if (auto* button = slot->GetComponent<engine::Button>()) {
            // Each listener needs its own copy of the number, since the loop variable changes and
            // is gone by the time of a press.
            const int index = static_cast<int>(k);
            button->onClick().AddListener([this, index] { PartySlotPressed(index); });
        }
        // The slot has to be in the list before the refresh, which returns early for an index past
        // its end.
        partySlots.emplace_back(slot);
        RefreshPartySlotData(static_cast<int>(k), false);
    }
}

// A disabled slot is drawn at half opacity and its button stops reacting. An index without a slot,
// or a slot without one of the two components, is passed over.
void VelkInventory::EnablePartySlot(std::size_t k, bool enabled) {
    engine::GameObject* slot = k < partySlots.size() ? partySlots[k].get() : nullptr;
    if (!slot) {
        return;
    }
    if (auto* group = slot->GetComponent<engine::CanvasGroup>()) {
        group->SetAlpha(enabled ? 1.0f : 0.5f);
    }
    if (auto* button = slot->GetComponent<engine::Button>()) {
        button->SetInteractable(enabled);
    }
}

// Copies the unit's current state into its slot and also enables it again, which undoes the
// dimming done when an item was chosen. With hp 12 and maxHP 40 the label reads 12/40. The flag
// decides whether the health bar glides to its new length or jumps.
void VelkInventory::RefreshPartySlotData(int slotIndex, bool animateBarDifference) {
    const Unit* unit = PartyUnit(slotIndex);
    // The unit test must come first: PartyUnit rejects a negative index before it is converted to
    // an unsigned one.
    if (!unit || slotIndex >= static_cast<int>(partySlots.size()) || !partySlots[static_cast<std::size_t>(slotIndex)]) {
        return;
    }
    engine::GameObject& slot = *partySlots[static_cast<std::size_t>(slotIndex)];
    EnablePartySlot(static_cast<std::size_t>(slotIndex), true);
    const std::string name = Utf8::ToUpper(unit->name);
    ItemScreenUi::SetLabel(slot, "NameLabel", name);
    ItemScreenUi::SetLabel(slot, "LevelLabel", "<color=#ffc000>Lv</color> " + std::to_string(unit->level));
    ItemScreenUi::SetLabel(slot, "HPLabel", std::to_string(unit->hp) + "/" + std::to_string(unit->maxHP));
    ItemScreenUi::SetLabel(slot, "StaminaLabel", std::to_string(unit->mp) + "/" + std::to_string(unit->maxMP));
    if (engine::GameObject* bar = BattleScreens::FindObject(slot, "HPBar")) {
        const float fraction = BattleRules::HealthFraction(unit->hp, unit->maxHP);
        if (animateBarDifference) {
            // A bar still moving from an earlier use is stopped first, or two tweens would write
            // its scale at once. The colour changes immediately while the length takes 1.5
            // seconds.
            engine::Tweens::Kill(bar->transform());
            TransformTweens::ScaleX(bar->transform(), fraction, 1.5f)->SetEase(engine::Ease::Linear);
            if (auto* image = bar->GetComponent<engine::Image>()) {
                image->SetColor(BattleRules::HealthColor(BattleRules::HealthPercent(unit->hp, unit->maxHP)));
            }
        } else {
            BattleScreens::FillHealthBar(*bar, unit->hp, unit->maxHP);
        }
    }
    ItemScreenUi::SetPicture(slot, "MonsterDisplay", VelkCache::GetDatabaseFrameSprite(name));
    if (auto* picture = ItemScreenUi::Child<engine::Image>(slot, "MonsterDisplay")) {
        const float scale = PartyPictureScale();
        picture->transform().SetLocalScale({scale, scale, 1});
    }
    const VelkMonstersMetadata::Entry* species = VelkMonstersMetadata::Get(unit->name);
    ItemScreenUi::SetPicture(slot, "ElementDisplay",
                             VelkCache::GetElementIconSprite(species ? Utf8::ToUpper(species->element) : ""));
    if (engine::GameObject* status = BattleScreens::FindObject(slot, "StatusEffectDisplay")) {
        // The icon shows only while the unit has a status. If its name is empty or no sprite is
        // found, the picture already there stays.
        status->SetActive(unit->currentStatusEffect.has_value());
        if (unit->currentStatusEffect && !unit->currentStatusEffect->name.empty()) {
            if (auto sprite = VelkCache::GetStatusIconSprite(Utf8::ToUpper(unit->currentStatusEffect->name))) {
                if (auto* image = status->GetComponent<engine::Image>()) {
                    image->SetSprite(sprite);
                }
            }
        }
    }
}

// Collects the children from index 1 on, because child 0 is the template. The pointers are
// borrowed and go stale once CategoryPressed rebuilds the list.
std::vector<engine::GameObject*> VelkInventory::ItemSlots() const {
    std::vector<engine::GameObject*> slots;
    engine::Transform* list = itemSlotTemplate ? itemSlotTemplate->transform().parent() : nullptr;
    for (int i = 1; list && i < list->childCount(); ++i) {
        slots.push_back(&list->GetChild(i)->gameObject());
    }
    return slots;
}

// The template must be present; CategoryPressed checks that before calling. The equipped mark
// starts off, since only the fifth category sets it later.
engine::GameObject* VelkInventory::AddItemSlot(const std::string& name, int amount) {
    engine::GameObject* slot =
        engine::GameObject::Instantiate(*itemSlotTemplate, itemSlotTemplate->transform().parent());
    slot->transform().SetLocalScale({1, 1, 1});
    ItemScreenUi::SetLabel(*slot, "NameLabel", name);
    ItemScreenUi::SetLabel(*slot, "AmountLabel", std::to_string(amount));
    slot->SetName(name);
    slot->SetActive(true);
    if (engine::GameObject* equipped = BattleScreens::FindObject(*slot, "Equipped")) {
        equipped->SetActive(false);
    }
    return slot;
}

// Switches to a category and rebuilds its item list from the inventory. The map is emptied first,
// so it does not keep entries for slots about to be destroyed.
void VelkInventory::CategoryPressed(int index) {
    if (closingScene) {
        return;
    }
    itemToSlot.clear();
    if (doSound) {
        MenuSounds::Play("OLD-CURSOR", 0);
    }
    selectedCategoryIndex = index;
    if (categoryCursor && index >= 0 && index < static_cast<int>(categoryButtons.size()) &&
        categoryButtons[static_cast<std::size_t>(index)]) {
        categoryCursor->SetActive(true);
        // The running bounce is stopped before the pointer moves, or it would go on writing
        // positions around the old button. For a button at (100, 50) the pointer starts at (80,
        // 90).
        engine::Tweens::Kill(kCategoryCursorTween);
        const engine::Vector3 at = categoryButtons[static_cast<std::size_t>(index)]->transform().localPosition();
        categoryCursor->transform().SetLocalPosition({at.x - 20, at.y + 40, at.z});
        ItemScreenUi::Bounce(categoryCursor->transform(), -20, kCategoryCursorTween);
    }
    for (std::size_t i = 0; i < categoryButtons.size(); ++i) {
        // Both sprite lists run parallel to the buttons, so the pressed button takes its picture
        // from the active list and the others from the inactive one.
        const std::vector<SpriteRef>& pictures =
            static_cast<int>(i) == index ? categorySpritesActive : categorySpritesInactive;
        if (categoryButtons[i] && i < pictures.size()) {
            categoryButtons[i]->SetSprite(pictures[i]);
        }
    }
    if (!itemSlotTemplate) {
        return;
    }
    // Destroying starts at child 1 to spare the template, which the new slots are copied from.
    ItemScreenUi::DestroyChildren(itemSlotTemplate->transform().parent()->gameObject(), 1);
    bool anySlot = false;
    for (InventoryEntry& entry : Inventory::items()) {
        // Entries with an amount of zero can remain in the inventory, so they are filtered out
        // here as well as by category.
        if (entry.category() != index || entry.amount() <= 0) {
            continue;
        }
        anySlot = true;
        engine::GameObject* slot = AddItemSlot(Utf8::ToUpper(entry.name()), entry.amount());
        const std::string id = entry.id;
        if (auto* button = slot->GetComponent<engine::Button>()) {
            // The listener holds a checked reference and its own copy of the id, so it does
            // nothing if the slot has been destroyed.
            const engine::Ref<engine::GameObject> handle(slot);
            button->onClick().AddListener([this, handle, id] {
                if (handle) {
                    ItemSlotPressed(*handle, id);
                }
            });
        }
        itemToSlot[Utf8::ToUpper(id)] = engine::Ref<engine::GameObject>(slot);
        if (index == 4) {
            if (engine::GameObject* equipped = BattleScreens::FindObject(*slot, "Equipped")) {
                equipped->SetActive(entry.equipped());
            }
        }
    }
    // The call stands on the left on purpose: with anySlot first, a list that already had items
    // would skip it and lose the extra slot.
    anySlot = AddGoldenTrapsSlot(index) || anySlot;
    if (emptyPocketLabel) {
        emptyPocketLabel->SetActive(!anySlot);
    }
}

void VelkInventory::ClearHighlight() {
    if (highlightContainer) {
        ItemScreenUi::DestroyChildren(*highlightContainer, 0);
    }
}

// Decides by category what a press means. Category 4 toggles equipment at once with no question.
// Category 0 can be used anywhere, category 1 only with a battle behind the screen, and the rest
// just give the error sound.
void VelkInventory::ItemSlotPressed(engine::GameObject& slot, const std::string& itemName) {
    if (closingScene) {
        return;
    }
    InventoryEntry* entry = Inventory::Get(itemName);
    const int category = selectedCategoryIndex;
    if (category == 4) {
        MenuSounds::Play("OLD-CURSOR", 0);
        entryToUse = entry;
        if (entry) {
            if (entry->equipped()) {
                entry->unequip();
            } else {
                entry->equip();
            }
            if (engine::GameObject* equipped = BattleScreens::FindObject(slot, "Equipped")) {
                equipped->SetActive(entry->equipped());
            }
        }
        return;
    }
    if (!(category == 0 || (category == 1 && battleScene))) {
        MenuSounds::Play("OLD-ERROR", 0);
        return;
    }
    // The label was switched on in Start for an empty party, so its visibility stands for having
    // nobody to use the item on.
    if (ItemScreenUi::Shown(emptyPartyLabel) || !entry) {
        MenuSounds::Play("OLD-ERROR", 0);
        return;
    }
    useBox->SetActive(true);
    KeysOnUseYes();
    MenuSounds::Play("OLD-CURSOR", 0);
    // This is a pointer to the inventory's own entry, kept across both boxes. It has to be cleared
    // whenever the use ends or is cancelled.
    entryToUse = entry;
    ItemScreenUi::SetLabel(
        *useBox, "Label",
        Utf8::ToUpper(ItemScreenUi::WithValue(GameStrings::Get(kTexts, kUseLine), Utf8::ToLower(entry->name())) + "\n" +
                      entry->description()));
    ItemScreenUi::SetPicture(*useBox, "IconDisplay", VelkCache::GetItemIconSprite(Utf8::ToUpper(itemName)));

    ClearHighlight();
    if (highlightContainer) {
        // A copy of the slot is laid over the original at the same place and scale. Its button is
        // removed so that it cannot start a second use, and the pointer is made its child so that
        // ClearHighlight removes both together.
        engine::GameObject* copy = engine::GameObject::Instantiate(slot, &highlightContainer->transform());
        copy->transform().SetPosition(slot.transform().position());
        copy->transform().SetLocalScale(slot.transform().localScale());
        if (auto* button = copy->GetComponent<engine::Button>()) {
            engine::GameObject::Destroy(button);
        }
        if (auto* image = copy->GetComponent<engine::Image>(); image && image->sprite()) {
            image->SetNativeSize();
        }
        if (itemCursorTemplate) {
            engine::GameObject* cursor = engine::GameObject::Instantiate(*itemCursorTemplate, &copy->transform());
            ItemScreenUi::PlaceCursor(*cursor, *copy, {-10, -20, 0}, -15, kItemCursorTween);
        }
    }
    // Dims each unit the item would do nothing for, leaving just the useful targets pressable.
    for (std::size_t k = 0; k < partySlots.size(); ++k) {
        const Unit* unit = PartyUnit(static_cast<int>(k));
        EnablePartySlot(k, unit && ItemRules::doesUnitNeedItem(*unit, *entry));
    }
}

// Moves from the question to choosing a target. The entry is kept, because PartySlotPressed needs
// it, and the highlight stays in place with its pointer at rest.
void VelkInventory::UseYes() {
    if (!entryToUse) {
        return;
    }
    useBox->SetActive(false);
    applyBox->SetActive(true);
    engine::Tweens::Kill(kItemCursorTween);
    MenuSounds::Play("Select", 0);
    ItemScreenUi::SetLabel(
        *applyBox, "Label",
        ItemScreenUi::WithValue(GameStrings::Get(kTexts, kApplyLine), Utf8::ToUpper(entryToUse->name())));
    ItemScreenUi::SetPicture(*applyBox, "IconDisplay", VelkCache::GetItemIconSprite(Utf8::ToUpper(entryToUse->id)));
    KeysOnFirstPartySlot();
}

// Drops the entry and undoes what ItemSlotPressed set up: the dimming, the highlight and the key
// position.
void VelkInventory::UseNo() {
    entryToUse = nullptr;
    MenuSounds::Play("Back", 0);
    useBox->SetActive(false);
    engine::Tweens::Kill(kItemCursorTween);
    for (std::size_t k = 0; k < partySlots.size(); ++k) {
        EnablePartySlot(k, true);
    }
    ClearHighlight();
    KeysBackOnItem();
}

// The effect is attached two levels above the slot, outside the list of slots. The animator
// destroys it after its last frame, so nothing here keeps track of it.
void VelkInventory::PlayHeal(engine::GameObject& slot) {
    engine::Transform* parent = slot.transform().parent() ? slot.transform().parent()->parent() : nullptr;
    engine::GameObject* heal = engine::GameObject::Create("HealAnimation", parent);
    heal->AddComponent<engine::RectTransform>();
    heal->AddComponent<engine::Image>()->SetRaycastTarget(false);
    auto* animator = heal->AddComponent<QuickAnimator>();
    animator->framesAsList = VelkCache::GetGFXSprites("UI_HEAL");
    animator->useFramesAsList = true;
    animator->speed = 0.04f;
    animator->reversible = false;
    animator->destroyOnEnd = true;
    heal->transform().SetLocalScale({1.6f, 1.6f, 1.6f});
    // Adding the parent's position turns the slot's place into the coordinates of the level above.
    // A slot at (0, -120) in a list at (200, 50) gives (200, -70), and the effect goes to (10,
    // -55).
    const engine::Vector3 at = slot.transform().localPosition() + slot.transform().parent()->localPosition();
    heal->transform().SetLocalPosition({at.x - 190, at.y + 15, at.z});
}

// Works only while the apply box is open. Whatever the outcome, the press ends the use: the entry
// is dropped and the box and highlight go away.
void VelkInventory::PartySlotPressed(int index) {
    if (!ItemScreenUi::Shown(applyBox)) {
        return;
    }
    if (entryToUse && entryToUse->amount() > 0) {
        MenuSounds::Play("OLD-CURSOR", 0);
        if (Unit* unit = PartyUnit(index)) {
            if (ItemRules::doesUnitNeedItem(*unit, *entryToUse)) {
                ItemRules::applyItemOnUnit(*unit, *entryToUse);
                KeyCursor::Clear();
                MenuSounds::Play("Recover1", 4);
                if (index < static_cast<int>(partySlots.size()) && partySlots[static_cast<std::size_t>(index)]) {
                    PlayHeal(*partySlots[static_cast<std::size_t>(index)]);
                }
                // The entry is still read after this, for its id and amount, so consume must leave
                // it in place even when the amount reaches zero.
                entryToUse->consume(1);
                for (int k = 0; k < static_cast<int>(partySlots.size()); ++k) {
                    // Every slot is refreshed to lift the dimming, but only the healed unit's bar
                    // glides.
                    RefreshPartySlotData(k, k == index);
                }
                // The slot may be absent from the map, so it is checked first. With two left the
                // label changes to 1; with the last one gone the slot is destroyed and its entry
                // erased.
                const auto found = itemToSlot.find(Utf8::ToUpper(entryToUse->id));
                if (found != itemToSlot.end() && found->second) {
                    if (entryToUse->amount() > 0) {
                        ItemScreenUi::SetLabel(*found->second, "AmountLabel", std::to_string(entryToUse->amount()));
                    } else {
                        engine::GameObject::Destroy(found->second.get());
                        itemToSlot.erase(found);
                    }
                }
                if (battleScene) {
                    if (exitButton) {
                        exitButton->SetActive(false);
                    }
                    closingScene = true;
                    auto report = engine::Tweens::NewSequence();
                    report->SetTarget(*this, &gameObject());
                    // The two seconds let the 1.5 second bar movement finish before the battle
                    // resumes. The reference is moved to a local and cleared before the call, so
                    // the call no longer depends on this screen's member. True reports that an
                    // item was used.
                    report->InsertCallback(2.0f, [this] {
                        engine::Ref<VelkBattle> battle = battleScene;
                        battleScene = engine::Ref<VelkBattle>();
                        if (battle) {
                            battle->InventoryClosed(true);
                        }
                    });
                }
            } else {
                MenuSounds::Play("OLD-ERROR", 4);
            }
        }
    }
    entryToUse = nullptr;
    applyBox->SetActive(false);
    ClearHighlight();
}

// With the apply box open this only cancels the use and stays on the screen. Otherwise it returns
// to the battle, reporting false for no item used, or to the map after the cover has slid shut.
// With neither present the screen stays open.
void VelkInventory::ExitButtonPressed() {
    if (closingScene || KeysWaitForOpening()) {
        return;
    }
    MenuSounds::Play("Back", 0);
    if (ItemScreenUi::Shown(applyBox)) {
        KeyCursor::Clear();
        entryToUse = nullptr;
        applyBox->SetActive(false);
        engine::Tweens::Kill(kItemCursorTween);
        ClearHighlight();
        // Refreshing restores every slot that was dimmed for the chosen item.
        for (int k = 0; k < static_cast<int>(PartySize()); ++k) {
            RefreshPartySlotData(k, false);
        }
        return;
    }
    if (battleScene) {
        KeyCursor::Clear();
        closingScene = true;
        engine::Tweens::Kill(kCategoryCursorTween);
        engine::Ref<VelkBattle> battle = battleScene;
        battleScene = engine::Ref<VelkBattle>();
        battle->InventoryClosed(false);
        return;
    }
    if (!VelkMap::instance) {
        return;
    }
    KeyCursor::Clear();
    closingScene = true;
    engine::Tweens::Kill(kCategoryCursorTween);
    auto close = engine::Tweens::NewSequence();
    close->SetTarget(*this, &gameObject());
    if (cover) {
        close->Append(TransformTweens::LocalMoveX(cover->transform(), -607, 0.4f, true)->SetEase(engine::Ease::Linear));
    } else {
        // Without a cover, an equal pause keeps the closing time at 0.4 seconds.
        close->AppendInterval(0.4f);
    }
    // The map is looked up again at the end, since it may have gone during the slide.
    close->AppendCallback([] {
        if (VelkMap* map = VelkMap::instance.get()) {
            map->CloseBackpack();
        }
    });
}

// The store opens only where WalletOpensStore allows it; elsewhere the press is silent.
void VelkInventory::WalletButtonPressed() {
    if (!WalletOpensStore()) {
        return;
    }
    MenuSounds::Play("OLD-SELECT", 2);
    ItemScreenUi::OpenPremiumStore();
}
