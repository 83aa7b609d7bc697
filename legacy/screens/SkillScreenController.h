// The older skill screen (template "SkillTreeContainer"): for the chosen unit of the live save's party,
// every skill its species learns up to level 99; those its level has opened can be equipped or removed
// (the last skill stays), the others show a lock badge with their level. A removed skill leaves a 0 in its
// position, which the next equipped skill fills. It saves nothing.
#pragma once

#include "core/model/Unit.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/WidgetButton.h"
#include "engine/widgets/WidgetLabel.h"
#include "legacy/screens/MenuPartySlots.h"
#include "legacy/screens/MenuScreen.h"

#include <memory>
#include <vector>

class SkillScreenController : public engine::Behaviour<SkillScreenController>, public MenuScreen {
public:
    static constexpr const char* kTemplate = "SkillTreeContainer";
    static constexpr const char* kLockTemplate = "SkillLock";
    static constexpr const char* kSkillSprite = "SkillSprite";
    static constexpr int kTreeLevel = 99;

    MenuPartySlots partySlots{MenuPartySlots::Kind::Skill};
    std::vector<engine::Ref<engine::GameObject>> skillSlots;
    std::shared_ptr<engine::Sprite> normalSkillSlotSprite;
    std::shared_ptr<engine::Sprite> activeSkillSlotSprite;
    engine::Ref<engine::WidgetButton> exitButton;
    engine::Ref<engine::WidgetLabel> bottomBarLabel;
    std::shared_ptr<Unit> selectedUnit;
    int selectedPartySlotIndex = -1;
    std::vector<int> allPossibleSkills;
    std::vector<int> allUnlockedSkills;

    void Start() override;

    void SlotPressed(engine::GameObject* slot);
    void SkillSlotPressed(engine::GameObject* slot);
    void ExitButtonPressed();
    void LoadSkillBox();

private:
    void ActivateSkillSlot(engine::GameObject& slot);
    void DeactivateSkillSlot(engine::GameObject& slot);
    void EnableSkillSlot(engine::GameObject& slot);
    void DisableSkillSlot(engine::GameObject& slot);
    void PutSkillSprite(engine::GameObject& slot, const std::shared_ptr<engine::Sprite>& icon);
    void RemoveSkillSprite(engine::GameObject& slot);
    void LockSkillSlot(engine::GameObject& slot, int level);
    void UnlockSkillSlot(engine::GameObject& slot);
    bool Unlocked(int id) const;
};
