// The menu device opened from the map: the map scene of MenuHostingWorld, the device opened by pressing
// the top menu's button, presses through the device's own buttons (a hidden or refusing button takes
// none) and what shows.
#pragma once

#include "core/model/Unit.h"
#include "engine/ui/Button.h"
#include "menus/VelkZarnPad.h"
#include "tests/menus/MenuHostingWorld.h"
#include "tests/support/TestEdition.h"

#include <memory>
#include <string>
#include <vector>

class ZarnPadWorld : public MenuHostingWorld {
protected:
    // The edition switches a test may turn on go back to the phone's.
    void TearDown() override {
        edition.Select(false);
        VelkSaveData::android = false;
        MenuHostingWorld::TearDown();
    }
    // Presses the top menu's device button; the device is there from the same frame.
    void PressDeviceButton() {
        ASSERT_TRUE(map().ZarnPadButton);
        map().ZarnPadButton->Press();
        ASSERT_TRUE(map().ZarnPadContainer);
    }
    // The device opened from the map, after its opening has played.
    void OpenDevice() {
        PressDeviceButton();
        RunSeconds(VelkZarnPad::kOpeningSeconds + 0.05f);
        ForgetSounds();
    }
    VelkZarnPad* pad() {
        return map().ZarnPadContainer ? map().ZarnPadContainer->GetComponent<VelkZarnPad>() : nullptr;
    }
    // A press as the player makes it: only a shown, interactable button runs its operation.
    template <class T> static void Press(const engine::Ref<T>& element) {
        if (element) {
            if (auto* button = element->gameObject().template GetComponent<engine::Button>()) {
                button->Press();
            }
        }
    }
    static void PressObject(engine::GameObject* object) {
        if (auto* button = object ? object->GetComponent<engine::Button>() : nullptr) {
            button->Press();
        }
    }
    template <class T> static bool Shown(const engine::Ref<T>& element) {
        return element && element->gameObject().activeInHierarchy();
    }
    static bool ShownObject(const engine::Ref<engine::GameObject>& object) {
        return object && object->activeInHierarchy();
    }
    // The slots made from a slot template: the shown children of its parent after it.
    static std::vector<engine::GameObject*> SlotsOf(const engine::Ref<engine::GameObject>& slotTemplate) {
        std::vector<engine::GameObject*> slots;
        engine::Transform* content = slotTemplate ? slotTemplate->transform().parent() : nullptr;
        for (int i = content ? slotTemplate->transform().GetSiblingIndex() + 1 : 0;
             content && i < content->childCount(); ++i) {
            slots.push_back(&content->GetChild(i)->gameObject());
        }
        return slots;
    }
    // A unit of `species` with the given level and health, stamina 20 of 30, experience 5 of 10 and skill 1.
    static std::shared_ptr<Unit> PartyUnit(const std::string& species, int level, int hp, int maxHP) {
        auto unit = std::make_shared<Unit>();
        unit->name = species;
        unit->level = level;
        unit->hp = hp;
        unit->maxHP = maxHP;
        unit->mp = 20;
        unit->maxMP = 30;
        unit->exp = 5;
        unit->nextEXP = 10;
        unit->skills = {1, 0, 0, 0};
        return unit;
    }
    static bool ChildShown(engine::GameObject& slot, const char* name) {
        engine::Transform* child = slot.transform().Find(name);
        return child && child->gameObject().activeSelf();
    }
};
