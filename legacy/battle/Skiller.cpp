/*
 * Fills a grid with buttons for the entries of the skill table and lets a press on one force a
 * skill in the battle. Register has to run before Start, which instantiates the slot template for
 * each id it finds and lays the grid out once at the end. ButtonPressed opens and closes the
 * panel, and a slot press closes it too.
 */
#include "legacy/battle/Skiller.h"

#include "content/skills/SkillDatabase.h"
#include "content/skills/SkillDatabaseEntry.h"
#include "engine/core/Templates.h"
#include "engine/widgets/TouchArea.h"
#include "engine/widgets/WidgetGrid.h"
#include "legacy/battle/BattleScreenReports.h"
#include "legacy/widgets/LegacyWidgets.h"

#include <algorithm>

void Skiller::Start() {
    skillSlots.clear();
    engine::Transform* grid = skillerGrid ? &skillerGrid->transform() : nullptr;
    // Ids run from 1 to count() inclusive, and an id without an entry gets no slot.
    for (int id = 1; id <= SkillDatabase::count(); ++id) {
        const SkillDatabase::Entry skill = SkillDatabase::get(id);
        if (!skill) {
            continue;
        }
        engine::GameObject* slot = engine::Templates::Instantiate(kSlotTemplate, grid);
        // Without the template no slot can be built, so the fill ends here and the grid is not
        // laid out.
        if (!slot) {
            return;
        }
        slot->transform().SetLocalScale(engine::Vector3::One());
        // The child names looked up here must match the ones given in Register.
        LegacyWidgets::LabelOf(&slot->transform().Find("ID")->gameObject())->SetText(std::to_string(id));
        LegacyWidgets::LabelOf(&slot->transform().Find("NAME")->gameObject())->SetText(skill->getName());
        if (auto* icon = slot->transform().Find("ICON")->gameObject().GetComponent<engine::WidgetSprite>()) {
            icon->SetSprite(skill->iconSprite());
        }
        // The slot travels with the listener, so one handler serves all the buttons and can find
        // the pressed one in skillSlots.
        slot->GetComponent<engine::WidgetButton>()->onClick().AddListener(*this, &Skiller::SkillSlotPressed, slot);
        skillSlots.emplace_back(slot);
    }
    if (auto* layout = skillerGrid ? skillerGrid->GetComponent<engine::WidgetGrid>() : nullptr) {
        layout->Reposition();
    }
}

void Skiller::ButtonPressed() {
    if (skillerBox) {
        skillerBox->SetActive(!skillerBox->activeSelf());
    }
}

void Skiller::SkillSlotPressed(engine::GameObject* slot) {
    const auto found =
        std::find_if(skillSlots.begin(), skillSlots.end(), [&](const auto& each) { return each.get() == slot; });
    // A slot that is not in the list is ignored, and the panel stays as it is.
    if (found == skillSlots.end()) {
        return;
    }
    if (controller) {
        controller->forceSkill(static_cast<int>(found - skillSlots.begin()) + 1);
    }
    if (skillerBox) {
        skillerBox->SetActive(false);
    }
}

void Skiller::Register() {
    engine::Templates::Register(kSlotTemplate, [](engine::GameObject& root) {
        engine::Transform& at = root.transform();
        engine::WidgetSprite& back =
            LegacyWidgets::Sprite("Back", at, {}, {300, 60}, 0, LegacyWidgets::Picture("BUTTON"));
        root.AddComponent<engine::TouchArea>()->SetBox({}, {300, 60});
        auto* button = root.AddComponent<engine::WidgetButton>();
        button->SetTarget(&back);
        // All four button states share the one picture of the background.
        button->SetSprites(back.sprite(), back.sprite(), back.sprite(), back.sprite());
        LegacyWidgets::Label("ID", at, {-120, 0}, {50, 50}, 20, 1);
        LegacyWidgets::Sprite("ICON", at, {-70, 0}, {48, 48}, 1, nullptr);
        LegacyWidgets::Label("NAME", at, {50, 0}, {180, 50}, 20, 1, engine::TextAnchor::MiddleLeft);
    });
}
