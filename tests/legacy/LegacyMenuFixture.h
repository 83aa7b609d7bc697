// The older menu device on the walk fixture map "T01-WALK": a live save whose party the tests fill, the
// field opened with the device, and helpers that open a screen through its device button and find the
// children of the screens' slots.
#pragma once

#include "core/model/Inventory.h"
#include "core/save/VelkSaveData.h"
#include "engine/widgets/TouchArea.h"
#include "engine/widgets/WidgetLabel.h"
#include "legacy/screens/PLinkerController.h"
#include "legacy/state/Core.h"
#include "services/text/GameStrings.h"
#include "tests/legacy/LegacyFieldFixture.h"

#include <memory>
#include <string>

template <class Base> class LegacyMenuWorld : public LegacyFieldWorld<Base> {
protected:
    using LegacyFieldWorld<Base>::LegacyFieldWorld;

    void SetUp() override {
        LegacyFieldWorld<Base>::SetUp();
        VelkSaveData::contentLoad = [] { Inventory::load(); };
        VelkSaveData::current = std::make_shared<VelkSaveData>();
        GameStrings::SetupLanguage("ENGLISH");
        Core::monsterDataCache.clear();
    }
    void TearDown() override {
        VelkSaveData::current = nullptr;
        Core::ClearContainers();
        LegacyFieldWorld<Base>::TearDown();
    }

    // A unit of a registry species in the live save's party.
    std::shared_ptr<Unit> AddUnit(const std::string& species, int level = 10) {
        std::shared_ptr<Unit> unit = Core::createUnit(species, level);
        VelkSaveData::current->playerParty.units.push_back(unit);
        return unit;
    }
    Party& LiveParty() { return VelkSaveData::current->playerParty; }

    // The field on the walk map with its device open (one frame for the device to wire its buttons).
    PLinkerController& OpenDevice() {
        FieldScreenController& field = this->StartField("T01-WALK", 3, 5);
        field.PLinkerButtonPressed();
        this->RunFrames(1);
        return *field.pLinkerMenu->template GetComponent<PLinkerController>();
    }

    // Opens a screen through `press` of a fresh device and runs the frame of its start.
    template <class Screen> Screen& Open(void (PLinkerController::*press)()) {
        PLinkerController& device = OpenDevice();
        (device.*press)();
        this->RunFrames(1);
        engine::GameObject* root = engine::GameObject::Find(PLinkerController::kScreensRoot);
        Screen* screen = root ? root->template GetComponentInChildren<Screen>() : nullptr;
        if (!screen) {
            screen = device.gameObject().template GetComponentInChildren<Screen>();
        }
        return *screen;
    }

    static engine::WidgetLabel* LabelIn(engine::GameObject& object, const char* child) {
        engine::Transform* found = object.transform().Find(child);
        return found ? found->gameObject().GetComponent<engine::WidgetLabel>() : nullptr;
    }
    static std::string TextIn(engine::GameObject& object, const char* child) {
        engine::WidgetLabel* label = LabelIn(object, child);
        return label ? label->text() : "<no label " + std::string(child) + ">";
    }
    static bool Touchable(engine::GameObject* object) {
        auto* area = object ? object->GetComponent<engine::TouchArea>() : nullptr;
        return area && area->enabled();
    }
    static bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }
};

using LegacyMenuFixture = LegacyMenuWorld<HeadlessFixture>;
