/*
 * Fills the skill tooltip from a skill's record and shows or hides its panel in one call. Without
 * a record the panel is hidden and its old texts stay; otherwise the texts and icon are written
 * first and the container is activated last, so it appears already filled.
 */
#include "battle/VelkBattleTooltip.h"

#include "content/skills/SkillDatabase.h"
#include "services/cache/VelkCache.h"

#include <cctype>
#include <string>

void VelkBattleTooltip::ConsiderSkill(int skillID) {
    const SkillDatabase::Entry skill = skillID > 0 ? SkillDatabase::get(skillID) : nullptr;
    if (!skill) {
        if (container) {
            container->SetActive(false);
        }
        return;
    }
    if (nameLabel) {
        nameLabel->SetText(skill->getName());
    }
    if (descriptionLabel) {
        descriptionLabel->SetText(skill->getDescription());
    }
    if (powerLabel) {
        powerLabel->SetText(std::to_string(static_cast<int>(skill->power)));
    }
    // The status accuracy wins when it is above 0, then the damage accuracy, and 100 stands in
    // when neither is set. With 0 and 85 the label reads "85%"; with 0 and 0 it reads "100%".
    float accuracy = skill->statusEffectAccuracy > 0 ? skill->statusEffectAccuracy : skill->hurtOtherAccuracy;
    if (!(accuracy > 0)) {
        accuracy = 100;
    }
    if (accuracyLabel) {
        accuracyLabel->SetText(std::to_string(static_cast<int>(accuracy)) + "%");
    }
    if (elementDisplay) {
        // An element that is empty or only whitespace counts as none, so no icon is looked up and
        // the image is disabled.
        bool blank = true;
        for (const char c : skill->element) {
            blank = blank && std::isspace(static_cast<unsigned char>(c));
        }
        const VelkCache::SpriteRef icon = blank ? nullptr : VelkCache::GetElementIconSprite(skill->element);
        elementDisplay->SetEnabled(icon != nullptr);
        if (icon) {
            elementDisplay->SetSprite(icon);
            elementDisplay->SetNativeSize();
        }
    }
    if (container) {
        container->SetActive(true);
    }
}
