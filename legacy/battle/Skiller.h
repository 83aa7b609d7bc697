// The legacy battle's developer skill browser: one slot per skill of the table (template "SKILLERSLOT",
// children "ID", "NAME" and "ICON"); a press on a slot forces that skill and hides the panel.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <vector>

class BattleScreenReports;

class Skiller : public engine::Behaviour<Skiller> {
public:
    static constexpr const char* kSlotTemplate = "SKILLERSLOT";

    engine::Ref<engine::GameObject> skillerBox;
    // Carries the widget grid the slots go into.
    engine::Ref<engine::GameObject> skillerGrid;
    std::vector<engine::Ref<engine::GameObject>> skillSlots;
    BattleScreenReports* controller = nullptr;

    void Start() override;
    void ButtonPressed();
    void SkillSlotPressed(engine::GameObject* slot);

    static void Register();
};
