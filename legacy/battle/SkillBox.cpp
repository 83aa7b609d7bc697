/*
 * Builds a row of skill icons in the template's slots and turns a press on one into a skill index
 * for the battle controller. LoadSkills replaces the row, SetEnabled dims it and switches its
 * touch areas, and the press handler looks the pressed object up in the same list. An icon's
 * position in that list ties it to its skill, so the order must be kept.
 */
#include "legacy/battle/SkillBox.h"

#include "content/skills/SkillDatabase.h"
#include "content/skills/SkillDatabaseEntry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/widgets/TouchArea.h"
#include "legacy/battle/BattleScreenReports.h"

#include <algorithm>

namespace {

constexpr int kIconSortingOrder = 800;
constexpr float kIconTouchSize = 100.0f;

} // namespace

void SkillBox::LoadSkills(const std::vector<int>& skills) {
    for (const auto& icon : sprites) {
        engine::GameObject::Destroy(icon.get());
    }
    sprites.clear();
    // A list of {12, 7, 0, 9} gives two icons: the first id of 0 or less ends the row, even with
    // valid ids behind it.
    for (std::size_t index = 0; index < skills.size() && skills[index] > 0; ++index) {
        if (index >= skillSlots.size()) {
            break;
        }
        engine::GameObject* slot = skillSlots[index].get();
        engine::GameObject* icon =
            engine::GameObject::Create("Skill" + std::to_string(index), slot ? &slot->transform() : nullptr);
        auto* renderer = icon->AddComponent<engine::SpriteRenderer>();
        // An id missing from the table still gets an icon, just without a picture, so the icons
        // after it keep their index.
        if (const SkillDatabase::Entry skill = SkillDatabase::get(skills[index])) {
            renderer->SetSprite(skill->iconSprite());
        }
        renderer->SetSortingOrder(kIconSortingOrder);
        icon->AddComponent<engine::TouchArea>()->SetBox({}, {kIconTouchSize, kIconTouchSize});
        icon->AddComponent<SpriteButton>()->handler = this;
        icon->transform().SetLocalPosition({-4.0f, 4.0f, 0.0f});
        icon->transform().SetLocalScale({0.9f, 0.9f, 1.0f});
        sprites.emplace_back(icon);
    }
    // SetEnabled reaches only the icons that exist when it runs, so a box disabled earlier must
    // apply its state to the new ones.
    if (!isEnabled) {
        Disable();
    }
}

void SkillBox::SetEnabled(bool enabled) {
    isEnabled = enabled;
    for (const auto& icon : sprites) {
        if (engine::GameObject* object = icon.get()) {
            if (auto* renderer = object->GetComponent<engine::SpriteRenderer>()) {
                renderer->SetColor({1.0f, 1.0f, 1.0f, enabled ? 1.0f : 0.3f});
            }
            if (auto* area = object->GetComponent<engine::TouchArea>()) {
                area->SetEnabled(enabled);
            }
        }
    }
}

void SkillBox::spriteButtonPressed(SpriteButton& button) {
    if (!battleScreenController) {
        return;
    }
    const auto found = std::find_if(sprites.begin(), sprites.end(),
                                    [&](const auto& icon) { return icon.get() == &button.gameObject(); });
    // An index of -1 reports a button that is not in the current row.
    battleScreenController->playerSelectedSkillAtIndex(
        found == sprites.end() ? -1 : static_cast<int>(found - sprites.begin()));
}
