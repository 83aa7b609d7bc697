/*
 * Fills a numbered grid from the species registry and opens an info panel for the seen ones. The
 * position in the registry's list ties it together: slot index i carries number i + 1, and a press
 * turns the index back into that number to look up the entry. While the panel is open the grid and
 * back button take no touch, and the panel's back button restores them.
 */
#include "legacy/screens/DatabaseScreenController.h"

#include "content/species/MonsterDatabase.h"
#include "core/save/VelkSaveData.h"
#include "engine/codec/Utf8.h"
#include "engine/widgets/WidgetButton.h"
#include "engine/widgets/WidgetSprite.h"
#include "legacy/state/Core.h"

namespace {

// Both offsets are local to the parent: the mark's to its slot, the question mark's to wherever
// the picture sits.
constexpr engine::Vector3 kCapturedAt{-55.0f, 55.0f, 0.0f};
constexpr engine::Vector3 kQuestionAt{5.0f, -30.0f, 0.0f};

// Without a live save nothing counts as seen or captured, so every slot shows a question mark.
bool Seen(const std::string& name) {
    return VelkSaveData::current && VelkSaveData::current->HasSeenZarnling(name);
}

bool Captured(const std::string& name) {
    return VelkSaveData::current && VelkSaveData::current->HasCapturedZarnling(name);
}

// Sizes the widget to the sprite's own dimensions; a null sprite leaves the old size.
void ShowSprite(engine::WidgetSprite& widget, const std::shared_ptr<engine::Sprite>& sprite) {
    widget.SetSprite(sprite);
    if (sprite) {
        widget.SetSize(static_cast<int>(sprite->Size().x), static_cast<int>(sprite->Size().y));
    }
}

} // namespace

void DatabaseScreenController::Start() {
    SetText(capturedLabel, Core::getLine("DATABASE", 0));
    SetText(discoveredLabel, Core::getLine("DATABASE", 1));
    const VelkSaveData* save = VelkSaveData::current.get();
    SetText(capturedAmountLabel, std::to_string(save ? save->CountCapturedZarnling() : 0));
    SetText(discoveredAmountLabel, std::to_string(save ? save->CountSeenZarnling() : 0));
    SetText(bottomBarLabel, Core::getLine("DATABASE", 2));
    const std::vector<std::string> names = MonsterDatabase::monsterList();
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        engine::GameObject* slot = grid.AddSlot(kSlotTemplate);
        if (!slot) {
            // Leaving the loop, not skipping one, keeps index and number in step for the slots
            // already made.
            break;
        }
        engine::GameObject* picture = MenuGrid::Picture(*slot);
        if (Seen(name)) {
            if (picture) {
                MenuGrid::ShowSpecies(*picture, name);
            }
            if (Captured(name)) {
                engine::GameObject* mark = engine::GameObject::Create("Captured", &slot->transform());
                mark->transform().SetLocalPosition(kCapturedAt);
                auto* widget = mark->AddComponent<engine::WidgetSprite>();
                const auto* own = slot->GetComponent<engine::WidgetSprite>();
                // Drawn two above the slot's own depth: a slot at 5 gives 7, and a slot without a
                // sprite gives 2.
                widget->SetDepth((own ? own->depth() : 0) + 2);
                ShowSprite(*widget, capturedSprite);
            }
        } else if (auto* widget = picture ? picture->GetComponent<engine::WidgetSprite>() : nullptr) {
            ShowSprite(*widget, questionSprite);
            picture->transform().SetLocalPosition(kQuestionAt);
        }
        if (engine::Transform* id = slot->transform().Find("IDLabel")) {
            if (auto* label = id->gameObject().GetComponent<engine::WidgetLabel>()) {
                label->SetText(ThreeDigits(static_cast<int>(i) + 1));
            }
        }
        if (auto* button = slot->GetComponent<engine::WidgetButton>()) {
            button->onClick().AddListener(*this, &DatabaseScreenController::SlotPressed, slot);
        }
    }
    if (auto* button = backButton ? backButton->GetComponent<engine::WidgetButton>() : nullptr) {
        button->onClick().AddListener(*this, &DatabaseScreenController::ExitButtonPressed);
    }
}

// Press returning true means the press was spent on selecting the slot, so the panel opens only on
// a further press.
void DatabaseScreenController::SlotPressed(engine::GameObject* slot) {
    const int index = grid.IndexOf(slot);
    if (index < 0 || grid.Press(*slot)) {
        return;
    }
    // The same index + 1 that Start wrote on the slot, so the registry's numbering must follow the
    // order of monsterList.
    const MonsterDatabaseEntry* entry = MonsterDatabase::monsterForID(index + 1);
    // The entry's name is upper-cased before the save is asked about it; an unseen species opens
    // nothing.
    if (!entry || !Seen(engine::Utf8::ToUpper(entry->name)) || !infoRoot) {
        return;
    }
    DisableDatabase();
    infoRoot->gameObject().SetActive(true);
    infoRoot->LoadInfo(*entry, index + 1, *this, &DatabaseScreenController::InfoBackButtonPressed);
}

void DatabaseScreenController::InfoBackButtonPressed() {
    if (infoRoot) {
        infoRoot->Close();
    }
    EnableDatabase();
}

// Without a close delegate nothing happens, and the monster sprites are kept for the screen that
// stays up.
void DatabaseScreenController::ExitButtonPressed() {
    if (closeDelegate) {
        Core::ClearAllMonsterSprites();
        RunCloseDelegate();
    }
}

void DatabaseScreenController::EnableDatabase() {
    SetDatabaseTouch(true);
}

void DatabaseScreenController::DisableDatabase() {
    SetDatabaseTouch(false);
}

void DatabaseScreenController::SetDatabaseTouch(bool on) {
    for (const auto& slot : grid.slots) {
        SetTouch(slot.get(), on);
    }
    SetTouch(backButton.get(), on);
}
