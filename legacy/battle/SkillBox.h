// The legacy battle's row of skill icons of the monster in play: one sprite button per skill, dimmed and
// untouchable while the box is disabled.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "legacy/widgets/SpriteButton.h"

#include <vector>

class BattleScreenReports;

class SkillBox : public engine::Behaviour<SkillBox>, public SpriteButtonHandler {
public:
    BattleScreenReports* battleScreenController = nullptr;
    // The icons, in slot order.
    std::vector<engine::Ref<engine::GameObject>> sprites;
    // The template's slot positions.
    std::vector<engine::Ref<engine::GameObject>> skillSlots;
    bool isEnabled = true;

    // Icons for the ids up to the first that is 0 or less, one per slot while slots last.
    void LoadSkills(const std::vector<int>& skills);
    void Enable() { SetEnabled(true); }
    void Disable() { SetEnabled(false); }
    void spriteButtonPressed(SpriteButton& button) override;

private:
    void SetEnabled(bool enabled);
};
