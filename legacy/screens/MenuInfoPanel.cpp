/*
 * Fills an info panel from either a unit or a registry record and plays the species' idle frames
 * on it. Both ways write their labels and go through LoadPicture, which fetches the species data,
 * rewinds the animation and shows the first frame; Update then steps through the rest. The loaded
 * data is the state they share: while it is null or has no frames, the picture is hidden and
 * Update does nothing. Close unloads and drops it.
 */
#include "legacy/screens/MenuInfoPanel.h"

#include "content/skills/SkillDatabase.h"
#include "content/species/MonsterDatabase.h"
#include "engine/codec/NumberText.h"
#include "engine/codec/Utf8.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "legacy/battle/RarenessTags.h"
#include "legacy/screens/MenuScreen.h"
#include "legacy/state/Core.h"

#include <string>

namespace {

constexpr engine::Vector3 kSkillIconAt{3.0f, -2.5f, 0.0f};
constexpr float kSkillIconScale = 0.918f;
constexpr const char* kSkillIcon = "SPRITE";
constexpr const char* kUnknown = "???";

} // namespace

std::string MenuInfoPanel::SpeedText(float speed) {
    // Ties go to the even digit in both directions: 0.25 gives 0.2, but 0.75 gives 0.8.
    return engine::NumberText::FormatFloat(static_cast<float>(engine::NumberText::RoundHalfEven(speed, 1)));
}

// The stats come from the unit itself; the registry record supplies the type, the rareness and the
// name used for the picture. A missing record therefore costs two labels, not the whole panel.
void MenuInfoPanel::ShowUnit(const Unit& unit) {
    const std::string name = engine::Utf8::ToUpper(unit.name);
    const MonsterDatabaseEntry* record = MonsterDatabase::get(name);
    MenuScreen::SetText(infoNameLabel, name);
    MenuScreen::SetText(infoTypeLabel, record ? engine::Utf8::ToUpper(record->element) : kUnknown);
    MenuScreen::SetText(infoRarenessLabel, record ? RarenessTags::name(record->rareness) : kUnknown);
    MenuScreen::SetText(infoHPLabel, MenuScreen::OutOf(unit.hp, unit.maxHP));
    MenuScreen::SetText(infoMPLabel, MenuScreen::OutOf(unit.mp, unit.maxMP));
    MenuScreen::SetText(infoATKLabel, std::to_string(unit.attack));
    MenuScreen::SetText(infoDEFLabel, std::to_string(unit.defense));
    MenuScreen::SetText(infoAGILabel, SpeedText(unit.speed));
    MenuScreen::SetText(infoLevelLabel, "[FFFF00]LV[-] " + std::to_string(unit.level));
    MenuScreen::SetText(infoEXPLabel, "[00FFFF]EXP[-] " + MenuScreen::OutOf(unit.exp, unit.nextEXP));
    if (infoExpBar) {
        infoExpBar->SetFillAmount(MenuScreen::Fraction(static_cast<float>(unit.exp), static_cast<float>(unit.nextEXP)));
    }
    LoadPicture(record ? record->name : name);
    ShowSkillSlots(infoSkillSlots, infoActiveSkillSlotSprite, infoEmptySkillSlotSprite, unit);
}

// Shows the record's plain values instead of current and maximum pairs, and leaves the level,
// experience and skill widgets untouched. The upper-case name is also the key of the description
// line.
void MenuInfoPanel::ShowEntry(const MonsterDatabaseEntry& entry, int number) {
    const std::string name = engine::Utf8::ToUpper(entry.name);
    MenuScreen::SetText(infoNameLabel, MenuScreen::ThreeDigits(number) + " " + name);
    MenuScreen::SetText(infoTypeLabel, engine::Utf8::ToUpper(entry.element));
    MenuScreen::SetText(infoRarenessLabel, RarenessTags::name(entry.rareness));
    MenuScreen::SetText(infoHPLabel, std::to_string(entry.hp));
    MenuScreen::SetText(infoMPLabel, std::to_string(entry.mp));
    MenuScreen::SetText(infoATKLabel, std::to_string(entry.attack));
    MenuScreen::SetText(infoDEFLabel, std::to_string(entry.defense));
    MenuScreen::SetText(infoAGILabel, engine::NumberText::FormatFloat(entry.speed));
    MenuScreen::SetText(infoDescriptionLabel, Core::getLine(name, 0));
    LoadPicture(name);
}

void MenuInfoPanel::ShowSkillSlots(const std::vector<engine::Ref<engine::WidgetSprite>>& slots,
                                   const std::shared_ptr<engine::Sprite>& active,
                                   const std::shared_ptr<engine::Sprite>& empty, const Unit& unit) {
    // Stops at the shorter list: four skills with three slots fill three, and slots beyond the
    // skill list keep what they showed.
    for (std::size_t i = 0; i < unit.skills.size() && i < slots.size(); ++i) {
        engine::WidgetSprite* slot = slots[i].get();
        if (!slot) {
            continue;
        }
        // The old icon goes before the id is looked at, so a slot that turns empty loses it too.
        // It also has to happen before the new child is created, because both carry the same name
        // and Find could not tell them apart.
        if (engine::Transform* old = slot->transform().Find(kSkillIcon)) {
            engine::GameObject::Destroy(&old->gameObject());
        }
        const int id = unit.skills[i];
        // Zero and negative ids both count as no skill.
        if (id <= 0) {
            slot->SetSprite(empty);
            continue;
        }
        slot->SetSprite(active);
        const SkillDatabase::Entry skill = SkillDatabase::get(id);
        // An id the skill database lacks leaves the icon null; the slot still gets the active
        // sprite.
        const auto icon = skill ? skill->iconSprite() : nullptr;
        engine::GameObject* child = engine::GameObject::Create(kSkillIcon, &slot->transform());
        child->transform().SetLocalPosition(kSkillIconAt);
        child->transform().SetLocalScale({kSkillIconScale, kSkillIconScale, kSkillIconScale});
        auto* widget = child->AddComponent<engine::WidgetSprite>();
        // One step above the slot's own depth, so the icon is drawn over its background.
        widget->SetDepth(slot->depth() + 1);
        widget->SetSprite(icon);
        if (icon) {
            widget->SetSize(static_cast<int>(icon->Size().x), static_cast<int>(icon->Size().y));
        } else {
            // No icon to show: nothing is drawn rather than a plain block.
            child->SetActive(false);
        }
    }
}

void MenuInfoPanel::LoadPicture(const std::string& name) {
    loadedMonsterData = Core::GetMonsterData(engine::Utf8::ToUpper(name));
    if (loadedMonsterData) {
        loadedMonsterData->loadIdleSprites();
    }
    // The index starts over because the new species may have fewer frames than the last one.
    animIndex = 0;
    animTimer = 0.0f;
    ShowFrame();
}

void MenuInfoPanel::ShowFrame() {
    if (!infoSprite) {
        return;
    }
    const bool hasFrames = loadedMonsterData && !loadedMonsterData->idleSprites->empty();
    // Set in both directions, so a picture hidden for a species without frames comes back with the
    // next one that has some.
    infoSprite->gameObject().SetActive(hasFrames);
    if (!hasFrames) {
        return;
    }
    const auto& frames = *loadedMonsterData->idleSprites;
    // The modulo keeps the index inside the list whatever its length is now: index 7 with 5 frames
    // shows frame 2.
    const auto& frame = frames[static_cast<std::size_t>(animIndex) % frames.size()];
    infoSprite->SetSprite(frame);
    if (frame) {
        infoSprite->SetSize(static_cast<int>(frame->Size().x * MenuScreen::kMonsterPictureSize),
                            static_cast<int>(frame->Size().y * MenuScreen::kMonsterPictureSize));
    }
    infoSprite->transform().SetLocalScale({kPictureScale, kPictureScale, kPictureScale});
}

void MenuInfoPanel::Update() {
    if (!loadedMonsterData || loadedMonsterData->idleSprites->empty()) {
        return;
    }
    animTimer += engine::Time::deltaTime();
    // At 60 updates a second the sum reaches about 0.05 on the third update, so the frame changes
    // every third one. The timer restarts at zero and drops the remainder, so one update advances
    // at most one frame, however long it took.
    if (animTimer >= kFrameSeconds) {
        animTimer = 0.0f;
        animIndex = (animIndex + 1) % static_cast<int>(loadedMonsterData->idleSprites->size());
        ShowFrame();
    }
}

void MenuInfoPanel::Close() {
    gameObject().SetActive(false);
    if (loadedMonsterData) {
        // Has to run before the ref is dropped. With the ref null, Update returns early until
        // LoadPicture fetches a species again.
        loadedMonsterData->unLoad();
    }
    loadedMonsterData = nullptr;
}
