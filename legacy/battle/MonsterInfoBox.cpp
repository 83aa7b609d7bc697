/*
 * Load fills the box in two stages: name, picture and description come first and need no registry
 * record, then number, stage, tag and element are read from the registry. The upper-case name is
 * the key for each lookup.
 */
#include "legacy/battle/MonsterInfoBox.h"

#include "content/species/MonsterDatabase.h"
#include "effects/monster/MonsterAnimation.h"
#include "engine/codec/Utf8.h"
#include "engine/render/SpriteRenderer.h"
#include "legacy/battle/MonsterDataPresenter.h"
#include "legacy/battle/RarenessTags.h"
#include "legacy/state/Core.h"
#include "legacy/widgets/LegacyWidgets.h"

namespace {

void Write(const engine::Ref<engine::GameObject>& object, const std::string& text) {
    if (engine::WidgetLabel* label = LegacyWidgets::LabelOf(object.get())) {
        label->SetText(text);
    }
}

} // namespace

// Longer numbers and negative ones are returned as they are: 1234 gives "1234" and -5 gives "-5".
std::string MonsterInfoBox::PaddedNumber(int id) {
    const std::string digits = std::to_string(id);
    return id >= 0 && digits.size() < 3 ? std::string(3 - digits.size(), '0') + digits : digits;
}

void MonsterInfoBox::Load(const std::string& name) {
    const std::string upper = engine::Utf8::ToUpper(name);
    Write(nameLabel, upper);
    if (const auto data = Core::GetMonsterData(upper)) {
        MonsterDataPresenter::applyOnMonsterAnimation(*data,
                                                      monster ? monster->GetComponent<MonsterAnimation>() : nullptr);
    }
    Write(descriptionLabel, engine::Utf8::ToUpper(Core::getLine(upper, 0)));
    // The check comes before the lookups below, so they run only for a species the registry has.
    if (!MonsterDatabase::get(upper)) {
        Write(IDLabel2, "???");
        Write(stageLabel2, "???");
        Write(typeLabel2, "???");
        return;
    }
    Write(IDLabel2, PaddedNumber(MonsterDatabase::idForMonster(upper)));
    Write(stageLabel2, std::to_string(MonsterDatabase::stageForMonster(upper)));
    auto* tag = rarenessTag ? rarenessTag->GetComponent<engine::SpriteRenderer>() : nullptr;
    const auto picture = RarenessTags::get(MonsterDatabase::rarenessForMonster(upper));
    if (tag && picture) {
        tag->SetSprite(picture);
        engine::Vector3 at = rarenessTag->transform().localPosition();
        // Moves the tag left from its present place by half the picture's width plus 8: a width of
        // 41 gives -(20) - 8 = -28, as the halving drops the fraction.
        at.x += static_cast<float>(-(picture->GetTexture()->Width() / 2) - 8);
        rarenessTag->transform().SetLocalPosition(at);
    }
    Write(typeLabel2, MonsterDatabase::elementForMonster(upper));
}
