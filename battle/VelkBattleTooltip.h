// The skill tooltip of the battle screen: name, description, power, accuracy and element of the skill
// under the desktop cursor.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class VelkBattleTooltip : public engine::Behaviour<VelkBattleTooltip> {
public:
    engine::Ref<engine::GameObject> container;
    engine::Ref<engine::Text> nameLabel;
    engine::Ref<engine::Text> accuracyLabel;
    engine::Ref<engine::Text> powerLabel;
    engine::Ref<engine::Text> descriptionLabel;
    engine::Ref<engine::Image> elementDisplay;

    // Shows the skill `skillID`; hides the panel for any id without a skill record (the battle passes -1).
    void ConsiderSkill(int skillID);
};
