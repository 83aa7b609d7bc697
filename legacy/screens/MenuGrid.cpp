/*
 * Builds a grid of picture slots and keeps one of them marked as chosen. A new slot is
 * instantiated under the grid with a picture child, which is later found by its template name and
 * filled from the species' data. The slot list, the chosen index and the two highlight objects
 * belong together: a press or a removal takes the old highlight down before another slot gets one.
 * Adding and removing both end in a new layout pass.
 */
#include "legacy/screens/MenuGrid.h"

#include "engine/codec/Utf8.h"
#include "engine/core/Templates.h"
#include "engine/widgets/WidgetGrid.h"
#include "engine/widgets/WidgetSprite.h"
#include "legacy/screens/MenuScreen.h"
#include "legacy/state/Core.h"

#include <algorithm>

namespace {

constexpr engine::Vector3 kPictureAt{0.0f, -80.0f, 0.0f};
constexpr float kPictureScale = 0.35f;
constexpr engine::Vector3 kHandAt{-100.0f, 65.0f, 0.0f};

} // namespace

engine::GameObject* MenuGrid::AddSlot(const std::string& slotTemplate) {
    engine::Transform* grid = scrollGrid ? &scrollGrid->transform() : nullptr;
    engine::GameObject* slot = engine::Templates::Instantiate(slotTemplate, grid);
    if (!slot) {
        return nullptr;
    }
    // Picture finds this child again by the template's name, so the instance has to keep that
    // name.
    engine::Templates::Instantiate(kPictureTemplate, &slot->transform());
    slots.emplace_back(slot);
    Layout();
    return slot;
}

engine::GameObject* MenuGrid::Picture(engine::GameObject& slot) {
    engine::Transform* picture = slot.transform().Find(kPictureTemplate);
    return picture ? &picture->gameObject() : nullptr;
}

void MenuGrid::ShowSpecies(engine::GameObject& picture, const std::string& name) {
    auto* widget = picture.GetComponent<engine::WidgetSprite>();
    const auto data = Core::GetMonsterData(engine::Utf8::ToUpper(name));
    if (data) {
        data->loadFirstIdleSprite();
    }
    // The emptiness test has to come before front(), which is undefined on an empty list.
    if (!widget || !data || data->idleSprites->empty() || !data->idleSprites->front()) {
        picture.SetActive(false);
        return;
    }
    const auto& frame = data->idleSprites->front();
    widget->SetSprite(frame);
    widget->SetSize(static_cast<int>(frame->Size().x * MenuScreen::kMonsterPictureSize),
                    static_cast<int>(frame->Size().y * MenuScreen::kMonsterPictureSize));
    picture.transform().SetLocalPosition(kPictureAt);
    picture.transform().SetLocalScale({kPictureScale, kPictureScale, kPictureScale});
}

// Overwrites both refs without destroying what they held, so an existing highlight must go through
// UnselectAllSlots first, as Press and RemoveSlot do.
void MenuGrid::SelectSlot(engine::GameObject& slot) {
    selector = engine::Ref<engine::GameObject>(engine::Templates::Instantiate(kSelectorTemplate, &slot.transform()));
    handCursor =
        engine::Ref<engine::GameObject>(engine::Templates::Instantiate(kHandTemplate, &slot.transform(), kHandAt));
}

void MenuGrid::UnselectAllSlots() {
    engine::GameObject::Destroy(selector.get());
    engine::GameObject::Destroy(handCursor.get());
    selector = nullptr;
    handCursor = nullptr;
}

bool MenuGrid::Press(engine::GameObject& slot) {
    const int index = IndexOf(&slot);
    if (index < 0 || index == selectedIndex) {
        return false;
    }
    selectedIndex = index;
    UnselectAllSlots();
    SelectSlot(slot);
    return true;
}

void MenuGrid::RemoveSlot(int index) {
    engine::GameObject* slot = Slot(index);
    if (!slot) {
        return;
    }
    // The highlight objects are children of a slot, so they go first and their refs are cleared
    // before the slot itself is destroyed.
    UnselectAllSlots();
    // Detaching takes the slot out of the grid's children at once, so Layout arranges just the
    // remaining ones, whenever the destruction takes effect.
    slot->transform().SetParent(nullptr);
    engine::GameObject::Destroy(slot);
    slots.erase(slots.begin() + index);
    Layout();
    if (slots.empty()) {
        selectedIndex = -1;
        return;
    }
    // The step back counts from the chosen index: 3 becomes 2, while 0 stays 0 and then means the
    // slot that moved up.
    selectedIndex = std::max(0, selectedIndex - 1);
    Reselect();
}

void MenuGrid::Reselect() {
    if (engine::GameObject* slot = Slot(selectedIndex)) {
        SelectSlot(*slot);
    }
}

int MenuGrid::IndexOf(const engine::GameObject* slot) const {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // The null test keeps a null argument from matching an empty ref in the list.
        if (slot && slots[i].get() == slot) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

engine::GameObject* MenuGrid::Slot(int index) const {
    return index >= 0 && index < static_cast<int>(slots.size()) ? slots[static_cast<std::size_t>(index)].get()
                                                                : nullptr;
}

void MenuGrid::Layout() {
    if (auto* layout = scrollGrid ? scrollGrid->GetComponent<engine::WidgetGrid>() : nullptr) {
        layout->Reposition();
    }
}
