// The two status boxes with their icons and the party dots, and the skill buttons' icons.
#include "battle/BattleScreens.h"
#include "battle/VelkBattle.h"
#include "combat/BattleRules.h"
#include "content/skills/SkillDatabase.h"
#include "content/species/VelkMonstersMetadata.h"
#include "core/save/VelkSaveData.h"
#include "engine/codec/Utf8.h"
#include "services/cache/VelkCache.h"
#include "services/text/GameStrings.h"

#include <algorithm>
#include <array>

using BattleScreens::SetShown;

namespace {
// Bosses whose level stays hidden in offline battles until the story reaches switch 295.
constexpr std::array<std::string_view, 15> kMaskedBosses = {"VENTRA",   "DUZIV", "GRUNDA", "LUXA",    "FONA",
                                                            "OMNICRON", "NARA",  "METTA",  "ZIEGLER", "TITAN",
                                                            "KROWR",    "HEXIA", "OGOON",  "DARINE",  "TIKALA"};
constexpr int kBossLevelSwitch = 295;
// Horizontal step between icons in a modifier row, in the row's own units. It stays the same for
// half-size and full-size icons.
constexpr float kModifierSpacing = 36;

// A box without the named child is left as it is, so one filler can serve boxes whose labels
// differ.
void SetLabel(engine::GameObject& box, const char* child, const std::string& text) {
    if (engine::Text* label = BattleScreens::Find<engine::Text>(box, child)) {
        label->SetText(text);
    }
}

// The level comes in as finished text so that the caller can hide it. Species may be null for a
// name with no metadata: the rareness text then uses index 0 and the element picture gets a null
// sprite.
void FillBox(engine::GameObject& box, const Unit& unit, const VelkMonstersMetadata::Entry* species,
             const std::string& level) {
    SetLabel(box, "NameLabel", engine::Utf8::ToUpper(unit.name));
    SetLabel(box, "LevelLabel", "<color=#ffc000>Lv</color> " + level);
    SetLabel(box, "HPLabel", std::to_string(unit.hp) + " / " + std::to_string(unit.maxHP));
    SetLabel(box, "RarenessLabel", GameStrings::Get("misc/rareness", species ? species->rareness : 0));
    if (engine::Image* element = BattleScreens::Find<engine::Image>(box, "ElementDisplay")) {
        BattleScreens::ShowSprite(
            *element, species ? VelkCache::GetElementIconSprite(engine::Utf8::ToUpper(species->element)) : nullptr);
    }
    if (engine::GameObject* bar = BattleScreens::FindObject(box, "HPBar")) {
        BattleScreens::FillHealthBar(*bar, unit.hp, unit.maxHP);
    }
    // The mark's image component is switched, not its object, so the object stays active at zero
    // rebirths.
    if (engine::Image* rebirth = BattleScreens::Find<engine::Image>(box, "RebirthBox")) {
        rebirth->SetEnabled(unit.rebirths > 0);
    }
    if (engine::Text* rebirthLabel = BattleScreens::Find<engine::Text>(box, "RebirthLabel")) {
        rebirthLabel->SetEnabled(false);
    }
}

// Copies of the row's template: the status icon at half size, then one per buffer in list order.
void FillModifiers(const engine::Ref<engine::GameObject>& modifierTemplate, const Unit* unit) {
    if (!modifierTemplate) {
        return;
    }
    engine::Transform* row = modifierTemplate->transform().parent();
    if (!row) {
        return;
    }
    // Each old icon leaves the row before it goes: one already being destroyed with the battle stays a child
    // until the frame ends, and the loop would never get past it.
    while (row->childCount() > 1 && &row->GetChild(1)->gameObject() != modifierTemplate.get()) {
        // Removing child 1 moves the later ones down, so the index never advances: with the
        // template and icons a and b, a goes first, then b, and the loop ends at one child. The
        // template has to be the row's first child for this to clear the row.
        engine::GameObject& icon = row->GetChild(1)->gameObject();
        icon.transform().SetParent(nullptr, false);
        engine::GameObject::Destroy(&icon);
    }
    // This check comes after the clearing, so a missing unit leaves an empty row rather than the
    // last unit's icons.
    if (!unit) {
        return;
    }
    // Counts the icons really made, not the effects looked at, so an effect without a sprite
    // leaves no gap. A status and two buffers with sprites stand 0, 36 and 72 units from the
    // template.
    int placed = 0;
    const auto add = [&](const VelkCache::SpriteRef& sprite, float scale) {
        if (!sprite) {
            return;
        }
        engine::GameObject* icon = engine::GameObject::Instantiate(*modifierTemplate, row);
        engine::Vector3 at = modifierTemplate->transform().localPosition();
        at.x += kModifierSpacing * static_cast<float>(placed++);
        icon->transform().SetLocalPosition(at);
        icon->transform().SetLocalScale({scale, scale, scale});
        // The template is built inactive, so the copy is switched on explicitly.
        icon->SetActive(true);
        if (auto* image = icon->GetComponent<engine::Image>()) {
            image->SetSprite(sprite);
            image->SetNativeSize();
        }
    };
    if (unit->currentStatusEffect) {
        add(VelkCache::GetStatusIconSprite(engine::Utf8::ToUpper(unit->currentStatusEffect->name)), 0.5f);
    }
    for (const SkillBuffer& buffer : unit->buffers) {
        if (!buffer.type.empty()) {
            add(VelkCache::GetStatusIconSprite(engine::Utf8::ToUpper(buffer.type)), 1.0f);
        }
    }
}

// Dots lit from the left, one per living unit, dim for the fainted ones.
void FillDots(const std::vector<engine::Ref<engine::Image>>& dots, const std::shared_ptr<Party>& party,
              const std::shared_ptr<engine::Sprite>& sprite) {
    // Without a party the dots keep whatever they showed before.
    if (!party) {
        return;
    }
    const int size = static_cast<int>(party->units.size());
    const int living = static_cast<int>(
        std::count_if(party->units.begin(), party->units.end(), [](const auto& unit) { return unit->hp > 0; }));
    // Bounded by both counts, so spare dots are not touched. With six dots and four units of which
    // two live, dots 0 and 1 turn white, 2 and 3 dim, and 4 and 5 keep the clear colour they were
    // built with. A dot's place says nothing about which unit fainted.
    for (int j = 0; j < static_cast<int>(dots.size()) && j < size; ++j) {
        if (const engine::Ref<engine::Image>& dot = dots[static_cast<std::size_t>(j)]) {
            dot->SetSprite(sprite);
            dot->SetColor(j < living ? engine::Color::White() : engine::Color{0.3f, 0.3f, 0.3f, 1});
        }
    }
}
} // namespace

// Redraws everything from the current units, so it can be called again after any change. Either
// unit may be null: its box then keeps its old text, while its modifier row is still emptied.
void VelkBattle::RefreshStatusBoxes() {
    ReloadSkillIcons();
    const Unit* player = PlayerUnit();
    const Unit* enemy = EnemyUnit();
    if (player && playerStatusBox) {
        const VelkMonstersMetadata::Entry* species = VelkMonstersMetadata::Get(player->name);
        FillBox(*playerStatusBox, *player, species, std::to_string(player->level));
        if (staminaLabel) {
            staminaLabel->SetText("<color=#00c0ff>ST</color> " + std::to_string(player->mp) + "/" +
                                  std::to_string(player->maxMP));
        }
        SetAlarm(BattleRules::LowHealthAlarm(player->hp, player->maxHP));
    }
    if (enemy && enemyStatusBox) {
        const VelkMonstersMetadata::Entry* species = VelkMonstersMetadata::Get(enemy->name);
        // Upper case because the boss list is written that way; the captured lookup uses the same
        // form.
        const std::string name = engine::Utf8::ToUpper(enemy->name);
        const bool masked = !IsOnline() && VelkSaveData::current &&
                            !VelkSaveData::current->GetGlobalSwitch(kBossLevelSwitch) &&
                            std::find(kMaskedBosses.begin(), kMaskedBosses.end(), name) != kMaskedBosses.end();
        FillBox(*enemyStatusBox, *enemy, species, masked ? "???" : std::to_string(enemy->level));
        if (engine::GameObject* captured = BattleScreens::FindObject(*enemyStatusBox, "CapturedIcon")) {
            captured->SetActive(VelkSaveData::current && VelkSaveData::current->HasCapturedZarnling(name));
        }
    }
    // Kept outside the null checks above so that a side without a unit loses its old icons.
    FillModifiers(playerModifierTemplate, player);
    FillModifiers(enemyModifierTemplate, enemy);
    SetShown(trainerBox, trainerBattle && canShowEnemyPartySize);
    FillDots(trainerSlotDisplays, enemyParty, trainerSlotSprite);
    FillDots(playerSlotDisplays, playerParty, trainerSlotSprite);
}

// Does nothing when the state is unchanged. Refreshes call it repeatedly, and without this test
// each one at low health would start the sound again.
void VelkBattle::SetAlarm(bool on) {
    if (!lowHPSource || lowHPSource->enabled() == on) {
        return;
    }
    // Enabling has to come before the test below, which also fails while the source's object is
    // inactive.
    lowHPSource->SetEnabled(on);
    if (on && lowHPSource->isActiveAndEnabled()) {
        lowHPSource->Play();
    }
}

void VelkBattle::ReloadSkillIcons() {
    const Unit* unit = PlayerUnit();
    for (std::size_t i = 0; i < skillIcons.size(); ++i) {
        const engine::Ref<engine::Image>& icon = skillIcons[i];
        if (!icon) {
            continue;
        }
        // The labels beside the icon in its slot.
        const auto label = [&icon](const char* name) -> engine::Text* {
            engine::Transform* parent = icon->transform().parent();
            engine::Transform* found = parent ? parent->Find(name) : nullptr;
            return found ? found->gameObject().GetComponent<engine::Text>() : nullptr;
        };
        engine::Text* cost = label("CostLabel");
        engine::Text* name = label("NameLabel");
        // No unit gives id 0, which falls outside the range below and takes the empty-slot branch.
        // The unit needs at least as many skill entries as there are icons.
        const int id = unit ? unit->skills[i] : 0;
        const SkillDatabase::Entry skill = id >= 1 && id <= 139 ? SkillDatabase::get(id) : nullptr;
        if (skill) {
            BattleScreens::ShowSprite(*icon, VelkCache::GetSkillIconSprite(id));
            // A skill found here implies a unit, since the id came from it. Stamina equal to the
            // cost still counts as enough: 10 against a cost of 10 stays white, 9 turns grey.
            icon->SetColor(unit->mp < skill->cost ? engine::Color{0.5f, 0.5f, 0.5f, 1} : engine::Color::White());
            icon->gameObject().SetActive(true);
        } else {
            BattleScreens::ShowSprite(*icon, VelkCache::GetSkillIconSprite(1));
            icon->SetColor(engine::Color::Black());
            icon->gameObject().SetActive(false);
        }
        // The labels are siblings of the icon, so hiding the icon does not hide them; an empty
        // slot must blank their texts as well.
        if (cost) {
            cost->SetText(skill ? std::to_string(skill->cost) : "");
        }
        if (name) {
            name->SetText(skill ? engine::Utf8::ToUpper(skill->getName()) : "");
        }
    }
}
