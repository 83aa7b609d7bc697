// Victory: coins, experience, level-ups and the post-battle pager.
#include "battle/BattleAudio.h"
#include "battle/BattleNavigation.h"
#include "battle/BattleOpener.h"
#include "battle/BattleScreens.h"
#include "battle/VelkBattle.h"
#include "battle/VelkEvolution.h"
#include "combat/BattleRules.h"
#include "content/skills/SkillDatabase.h"
#include "content/skilltrees/SkillTreeDatabase.h"
#include "content/species/VelkMonstersMetadata.h"
#include "core/config/Update2023.h"
#include "core/model/Inventory.h"
#include "core/save/VelkSaveData.h"
#include "engine/codec/NumberText.h"
#include "engine/codec/Utf8.h"
#include "engine/core/Saturating.h"
#include "engine/core/Templates.h"
#include "engine/log/Log.h"
#include "engine/render/ColorTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "platform/ByEdition.h"
#include "services/cache/VelkCache.h"
#include "services/util/CustomEvents.h"

#include <algorithm>

using BattleAudio::Sound;
using BattleScreens::SetShown;
using engine::TransformTweens;
using engine::Vector3;

namespace {
// Units rise no further than this level, whatever experience they gather.
constexpr int kLevelCap = 100;
// Distance between neighbouring party slots; slot i is moved by 114 x i, so the third lies 228 to
// the right of the template.
constexpr float kSlotSpacing = 114;

// Only the "Lv" is coloured: LevelText("ffc000", 12) gives "<color=#ffc000>Lv</color> 12".
std::string LevelText(const char* colour, int level) {
    return std::string("<color=#") + colour + ">Lv</color> " + std::to_string(level);
}

// A child that is not found is skipped, so a page without that label still gets its other texts.
void SetText(engine::GameObject& root, const char* child, const std::string& text) {
    if (engine::Text* label = BattleScreens::Find<engine::Text>(root, child)) {
        label->SetText(text);
    }
}

void ShowIcon(engine::GameObject& root, const char* child, const VelkCache::SpriteRef& sprite, float scale) {
    if (engine::Image* image = BattleScreens::Find<engine::Image>(root, child)) {
        BattleScreens::ShowSprite(*image, sprite);
        image->transform().SetLocalScale({scale, scale, 1});
    }
}
} // namespace

// Books the rewards and opens the first page of the pager. Coins and experience are granted here
// at once; the counter and the bars only animate towards values already stored. From here
// PostBattleNextButtonPressed turns the pages and ClosePostBattle leaves.
void VelkBattle::PerformVictory() {
    CustomEvents::Report("BATTLE_WON",
                         {{"ENEMY_PARTY_SIZE", std::to_string(enemyParty ? enemyParty->units.size() : 0)}});
    if (MusicPlayer* music = BattleAudio::Player()) {
        music->StopSpecialBGM();
    }
    Sound("VictoryFanfare", 0);
    // The theme waits half a second for the fanfare. Its own group lets ClosePostBattle cancel it.
    After(0.5f, [] {
        if (MusicPlayer* music = BattleAudio::Player()) {
            music->StopSpecialBGM();
            music->PlaySpecialBGM("X-THEME-VICTORY");
        }
    })->SetId(kFanfareGroup);
    const std::shared_ptr<VelkSaveData> save = VelkSaveData::current;
    if (save) {
        save->SetGlobalSwitch(kBattleWonSwitch, true);
    }
    // Read before SetGold below, so that the counter starts from the old balance.
    const int coinsBefore = save ? save->coins : 0;
    if (coinsEarnedLabel) {
        coinsEarnedLabel->SetText(std::to_string(coinsToEarn));
    }
    if (totalCoinsLabel) {
        totalCoinsLabel->SetText(std::to_string(coinsBefore));
    }
    Sound("COINS", 3);
    StartCoinCounter(coinsBefore, coinsToEarn);
    if (save) {
        // The whole sum is saved now, so leaving before the counter ends loses no coins. The
        // addition saturates, so a huge balance stops at the limit instead of wrapping round.
        save->SetGold(engine::SaturatingAdd(coinsBefore, coinsToEarn));
    }
    for (const auto& picture : {playerDisplay, enemyDisplay}) {
        if (picture) {
            picture->gameObject().SetActive(false);
        }
    }
    SetShown(playerShadow, false);
    SetShown(enemyShadow, false);
    // Must run before BuildPostBattleSlots, which reads the new levels, the new experience and
    // levelUpIndexes.
    const int total = GrantExperience();
    if (totalEXPLabel) {
        totalEXPLabel->SetText(WithValue(Text("ui/battle", 47), "XXX", std::to_string(total)));
    }
    SetShown(postBattleScreen, true);
    SetShown(postBattleCover1, true);
    SetShown(postBattleCover2, false);
    SetShown(postBattleCover3, false);
    BuildPostBattleSlots();
    Sound("EXP-SOUND", 2);
    if (postBattleCover2) {
        auto arrows = NewSequence();
        for (int k = 0; k < 6; ++k) {
            if (engine::GameObject* arrow = BattleScreens::FindObject(*postBattleCover2, "ARROW" + std::to_string(k))) {
                // All arrows swing together, so the column stays straight.
                auto swing = std::make_shared<engine::Sequence>();
                // The two relative moves cancel out, so an arrow is back at its start after 0.6
                // seconds and does not drift however often the loop repeats.
                swing->Append(TransformTweens::LocalMoveX(arrow->transform(), 18, 0.3f)->SetRelative());
                swing->Append(TransformTweens::LocalMoveX(arrow->transform(), -18, 0.3f)->SetRelative());
                arrows->Insert(0, swing);
            }
        }
        arrows->SetLoops(engine::Tween::kEndless)->SetId(kLoopGroup);
    }
}

// Moves toCount coins from the earned label to the total label, up to 4 per pass. It changes only
// the labels, not the save. With a total of 100 and 10 to count, the passes show 6 and 104, 2 and
// 108, then 0 and 110.
void VelkBattle::StartCoinCounter(int total, int toCount) {
    struct Counter {
        int left;
        int shown;
    };
    // Shared, because the callback outlives this method and has to carry the numbers from pass to
    // pass.
    auto state = std::make_shared<Counter>(Counter{toCount, total});
    auto counter = NewSequence();
    counter->AppendCallback([this, state] {
        // Tested before the step, so the pass that reaches 0 still writes its labels and the one
        // after it ends the loop. A count of 0 or less ends on the first pass.
        const bool done = state->left <= 0;
        const int step = std::clamp(state->left, 0, 4);
        state->left -= step;
        state->shown = engine::SaturatingAdd(state->shown, step);
        if (coinsEarnedLabel) {
            coinsEarnedLabel->SetText(std::to_string(state->left));
        }
        if (totalCoinsLabel) {
            totalCoinsLabel->SetText(std::to_string(state->shown));
        }
        if (done) {
            engine::Tweens::Kill(kCoinsGroup);
        }
    });
    counter->AppendInterval(0.01f);
    counter->SetLoops(engine::Tween::kEndless)->SetId(kCoinsGroup);
}

// Turns the gathered rewards into experience and levels, and returns the total gained for the
// page. It also prepares the later pages: levelUpIndexes marks the units that get a level-up page,
// and evolutionQueue collects those ready to evolve.
int VelkBattle::GrantExperience() {
    const std::vector<float> multipliers = BattleRules::ExperienceMultipliers(
        Update2023::GetString("system-exp-multipliers", BattleRules::kDefaultExperienceMultipliers));
    const bool overdraft = Update2023::GetBool("system-exp-overdraft", true);
    const int size = playerParty ? static_cast<int>(playerParty->units.size()) : 0;
    // One flag per party unit, cleared first so that no mark from before remains.
    levelUpIndexes.assign(static_cast<std::size_t>(size), false);
    int total = 0;
    for (int i = 0; i < static_cast<int>(experienceRewards.size()); ++i) {
        if (i >= size) {
            continue;
        }
        const std::shared_ptr<Unit>& unit = playerParty->units[static_cast<std::size_t>(i)];
        // Units that fainted gain nothing, even if they took part.
        if (unit->hp <= 0) {
            continue;
        }
        // The multiplier depends on whether this unit has been reborn and whether the enemy side
        // has reborn monsters.
        const float m = BattleRules::MultiplierFor(multipliers, unit->rebirths >= 1, enemyHasRebornMonsters);
        const int gain = BattleRules::ExperienceGain(m, experienceRewards[static_cast<std::size_t>(i)]);
        unit->exp = engine::SaturatingAdd(unit->exp, gain);
        total = engine::SaturatingAdd(total, gain);
        // The gain is added before this test, so a unit at the cap still gathers experience but
        // does not rise.
        if (unit->exp < unit->nextEXP || unit->level >= kLevelCap) {
            continue;
        }
        const int levelBefore = unit->level;
        if (overdraft) {
            // Ends at the level cap, and when a level cannot be built or needs no experience, so it never spins.
            while (unit->exp >= unit->nextEXP && unit->nextEXP > 0 && unit->level < kLevelCap) {
                // Taken against the old threshold, before the level changes, and written back
                // after it. With 250 experience and a threshold of 100, 150 carry over; if the
                // next threshold is 120, a second level follows and 30 remain.
                const int carry = std::max(0, unit->exp - unit->nextEXP);
                if (!VelkSaveData::ChangeUnitLevel(*unit, unit->level + 1, unit->rebirths)) {
                    break;
                }
                unit->exp = carry;
            }
        } else {
            // Without overdraft a battle gives at most one level, and what lies beyond the
            // threshold is dropped.
            unit->exp = 0;
            VelkSaveData::ChangeUnitLevel(*unit, unit->level + 1, unit->rebirths);
        }
        if (unit->level == levelBefore) {
            // No level could be built (a threshold of 0 or less, an unknown species): nothing to heal or show.
            continue;
        }
        unit->Restore();
        // One mark however many levels were gained, so the pager shows one page per unit.
        levelUpIndexes[static_cast<std::size_t>(i)] = true;
        const VelkMonstersMetadata::Entry* species = VelkMonstersMetadata::Get(unit->name);
        if (!species) {
            engine::Log::Warning("[VelkBattle] " + unit->name + " is not in the species table; no evolution check");
            continue;
        }
        // Checked only after a level-up. The unit keeps its species here; the queue is handed to
        // the evolution screen in ClosePostBattle.
        if (!species->evolutionName.empty() && unit->level >= species->evolutionLevel) {
            evolutionQueue.push_back(unit);
        }
    }
    return total;
}

// Clones the slot template once per party unit, side by side, and fills in name, level, pictures
// and the experience bar. Fainted units get a slot too.
void VelkBattle::BuildPostBattleSlots() {
    if (!postBattleSlotTemplate || !playerParty) {
        return;
    }
    engine::Transform* parent = postBattleSlotTemplate->transform().parent();
    for (std::size_t i = 0; i < playerParty->units.size(); ++i) {
        const Unit& unit = *playerParty->units[i];
        engine::GameObject* slot = engine::GameObject::Instantiate(*postBattleSlotTemplate, parent);
        slot->transform().SetLocalPosition(postBattleSlotTemplate->transform().localPosition() +
                                           Vector3{kSlotSpacing * static_cast<float>(i), 0, 0});
        slot->transform().SetLocalScale(Vector3::One());
        slot->SetActive(true);
        // Looked up before it is moved out, as it is no longer a child of the slot afterwards. The
        // pointer is used again at the end of the loop.
        engine::GameObject* label = BattleScreens::FindObject(*slot, "LevelUpLabel");
        if (label) {
            // Taken out of the slot so that it can rise above the slot row.
            if (engine::Transform* above = label->transform().Ancestor(3)) {
                label->transform().SetParent(above, true);
            }
        }
        const std::string name = engine::Utf8::ToUpper(unit.name);
        const VelkMonstersMetadata::Entry* species = VelkMonstersMetadata::Get(name);
        SetText(*slot, "NameLabel", name);
        SetText(*slot, "LevelLabel", LevelText("ffc000", unit.level));
        const float pictureScale = ByEdition(0.39f, 0.6f);
        ShowIcon(*slot, "MonsterDisplay", VelkCache::GetDatabaseFrameSprite(name), pictureScale);
        ShowIcon(*slot, "ElementDisplay", species ? VelkCache::GetElementIconSprite(species->element) : nullptr, 0.6f);
        if (engine::GameObject* bar = BattleScreens::FindObject(*slot, "EXPBar")) {
            Vector3 scale = bar->transform().localScale();
            // The bar starts empty and grows to its share within a second: 30 of 120 experience
            // fills it to 0.25.
            scale.x = 0;
            bar->transform().SetLocalScale(scale);
            const float filled =
                unit.nextEXP > 0
                    ? std::clamp(static_cast<float>(unit.exp) / static_cast<float>(unit.nextEXP), 0.0f, 1.0f)
                    : 0.0f;
            TransformTweens::ScaleX(bar->transform(), filled, 1.0f);
        }
        if (label) {
            // The index test covers a party larger than the flag list; such a unit counts as not
            // levelled.
            const bool levelled = i < levelUpIndexes.size() && levelUpIndexes[i];
            label->SetActive(levelled);
            if (levelled) {
                TransformTweens::LocalMoveY(label->transform(), 80, 3.5f, true)->SetRelative()->SetId(kLoopGroup);
            }
        }
    }
}

// Moves the pager on by one page: the rewards first, then a page for each unit that rose, each
// followed by a skill page if it has a new skill, and then the close. If two units rose and only
// the first has a new skill, the presses show unit one, its skill, unit two, and the fourth
// closes.
void VelkBattle::PostBattleNextButtonPressed() {
    Sound("Open", 0);
    const bool levelUpShowing = postBattleCover2 && postBattleCover2->activeSelf();
    const SkillDatabase::Entry skill = nextSkillToLearn >= 0 ? SkillDatabase::get(nextSkillToLearn) : nullptr;
    if (levelUpShowing && skill && postBattleCover3) {
        SetShown(postBattleCover1, false);
        SetShown(postBattleCover2, false);
        SetShown(postBattleCover3, true);
        engine::GameObject& page = *postBattleCover3;
        ShowIcon(page, "IconDisplay", VelkCache::GetSkillIconSprite(skill->id), 1.0f);
        ShowIcon(page, "ElementDisplay", VelkCache::GetElementIconSprite(engine::Utf8::ToUpper(skill->element)), 1.0f);
        SetText(page, "SkillName", engine::Utf8::ToUpper(skill->getName()));
        SetText(page, "Description", engine::Utf8::ToUpper(skill->getDescription()));
        SetText(page, "Cost", std::to_string(skill->cost));
        // Cleared so that the next press goes on to the next unit instead of showing this skill
        // again.
        nextSkillToLearn = -1;
        return;
    }
    // A skill that has no record or no page to show it is dropped here, so it cannot turn up after
    // another unit.
    nextSkillToLearn = -1;
    const int size = playerParty ? static_cast<int>(playerParty->units.size()) : 0;
    for (int i = 0; i < static_cast<int>(levelUpIndexes.size()) && i < size; ++i) {
        if (levelUpIndexes[static_cast<std::size_t>(i)]) {
            // Cleared before the page is shown; otherwise the same unit would come up on every
            // press.
            levelUpIndexes[static_cast<std::size_t>(i)] = false;
            ShowLevelUp(*playerParty->units[static_cast<std::size_t>(i)]);
            return;
        }
    }
    // Once ClosePostBattle has hidden the covers, further presses end here, so the battle is not
    // finished twice.
    const bool pageShowing = (postBattleCover1 && postBattleCover1->activeSelf()) || levelUpShowing ||
                             (postBattleCover3 && postBattleCover3->activeSelf());
    if (!pageShowing) {
        return;
    }
    ClosePostBattle();
}

// Fills the level-up page for one unit and sets nextSkillToLearn, which the next press of the
// button reads to decide on a skill page. It compares the unit with one of the same species built
// a level lower.
void VelkBattle::ShowLevelUp(Unit& unit) {
    SetShown(postBattleCover1, false);
    SetShown(postBattleCover2, true);
    SetShown(postBattleCover3, false);
    Sound("LEVELUP", 2);
    const std::string name = engine::Utf8::ToUpper(unit.name);
    // A species without a skill tree gets an empty list and so learns nothing.
    const std::vector<int> learned = SkillTreeDatabase::get(name)
                                         ? SkillTreeDatabase::getLearnedSkillsForMonster(name, unit.level)
                                         : std::vector<int>{};
    if (!learned.empty()) {
        // Only the first skill learned at this level is taken up.
        nextSkillToLearn = learned.front();
        // With all slots taken nothing is replaced; the skill tree window is shown instead. With a
        // free slot the skill is equipped at once unless the unit already has it.
        const bool full = unit.countRealSkills() >= Unit::skillSlots;
        if (!full && !unit.HasSkillEquipped(nextSkillToLearn)) {
            // The first empty slot: the one after the filled ones, and never a known skill's slot.
            unit.EquipSkill(nextSkillToLearn);
        }
        SetShown(skillTreeWindow, full);
    }
    if (!postBattleCover2) {
        return;
    }
    engine::GameObject& page = *postBattleCover2;
    const VelkMonstersMetadata::Entry* species = VelkMonstersMetadata::Get(name);
    SetText(page, "NameLabel", name);
    SetText(page, "LevelLabel", LevelText("FFBA00", unit.level));
    SetText(page, "NewLevelLabel", LevelText("FFBA00", unit.level));
    SetText(page, "OldLevelLabel", LevelText("FFBA00", unit.level - 1));
    SetText(page, "HPLabel", std::to_string(unit.hp) + "/" + std::to_string(unit.maxHP));
    SetText(page, "MPLabel", std::to_string(unit.mp) + "/" + std::to_string(unit.maxMP));
    if (engine::GameObject* bar = BattleScreens::FindObject(page, "HPBar")) {
        BattleScreens::FillHealthBar(*bar, unit.hp, unit.maxHP);
    }
    ShowIcon(page, "MonsterDisplay", VelkCache::GetDatabaseFrameSprite(name), ByEdition(0.65f, 1.0f));
    ShowIcon(page, "ElementDisplay", species ? VelkCache::GetElementIconSprite(species->element) : nullptr, 1.0f);
    // Serves only as the comparison for the old values and is dropped when the method ends. The
    // lower bound of 1 keeps the level valid. It may be null, in which case the old column stays
    // as it is and no value gets a mark.
    const std::shared_ptr<Unit> before = VelkSaveData::CreateUnit(name, std::max(1, unit.level - 1));
    const auto fill = [&page](const char* group, const Unit* values) {
        engine::GameObject* column = BattleScreens::FindObject(page, group);
        if (!column || !values) {
            return;
        }
        SetText(*column, "HP", std::to_string(values->maxHP));
        // The "STA" row holds the unit's maxMP.
        SetText(*column, "STA", std::to_string(values->maxMP));
        SetText(*column, "ATK", std::to_string(values->attack));
        SetText(*column, "DEF", std::to_string(values->defense));
        // Speed is a fraction, unlike the integer rows above, so it goes through the float
        // formatter.
        SetText(*column, "SPD", engine::NumberText::FormatFloat(values->speed));
    };
    fill("OLDVALUES", before.get());
    fill("NEWVALUES", &unit);
    // The rise mark stands beside the level and beside each value that rose, and nowhere else.
    const auto rise = [&](auto Unit::*value) { return before && unit.*value > (*before).*value; };
    // The order must match ARROW0 to ARROW5 on the page: level, HP, MP, attack, defense, speed.
    // The level is always marked, since the page appears only after a rise.
    const bool rose[] = {
        true, rise(&Unit::maxHP), rise(&Unit::maxMP), rise(&Unit::attack), rise(&Unit::defense), rise(&Unit::speed)};
    for (int k = 0; k < 6; ++k) {
        if (engine::GameObject* arrow = BattleScreens::FindObject(page, "ARROW" + std::to_string(k))) {
            arrow->SetActive(rose[k]);
        }
    }
    if (engine::GameObject* column = BattleScreens::FindObject(page, "NEWVALUES")) {
        float at = 0;
        // The new values echo one after another: HP at 0, STA at 0.2, ATK at 0.4, DEF at 0.6 and
        // SPD at 0.8 seconds. A missing row still takes its time, so the others keep their beat.
        for (const char* row : {"HP", "STA", "ATK", "DEF", "SPD"}) {
            if (engine::GameObject* label = BattleScreens::FindObject(*column, row)) {
                engine::Ref<engine::GameObject> handle(label);
                After(at, [this, handle] {
                    // The label may be gone when the delay ends, so the handle is tested first.
                    if (handle) {
                        EchoObject(*handle);
                    }
                })->SetId(kPostBattleGroup);
            }
            at += 0.2f;
        }
    }
}

// Hides the pager and the stage, fades to black and then leaves the battle, by way of the
// evolution screen if a unit is waiting for it.
void VelkBattle::ClosePostBattle() {
    SetShown(postBattleCover1, false);
    SetShown(postBattleCover2, false);
    SetShown(postBattleCover3, false);
    SetShown(postBattleScreen, false);
    if (solidLayer) {
        solidLayer->SetColor({0, 0, 0, 0});
        solidLayer->gameObject().SetActive(true);
        engine::ColorTweens::Alpha(*solidLayer, 1.0f, 1.5f);
    }
    HideCommandBoxes();
    for (const auto& picture : {playerDisplay, enemyDisplay}) {
        if (picture) {
            picture->gameObject().SetActive(false);
        }
    }
    SetShown(playerShadow, false);
    SetShown(enemyShadow, false);
    // A little longer than the 1.5 second fade, so the change happens behind a fully black layer.
    After(1.6f, [this] {
        engine::Tweens::Kill(kFanfareGroup);
        if (evolutionQueue.empty()) {
            if (BattleOpener* opener = BattleOpener::Current()) {
                opener->BattleFinished();
            }
            return;
        }
        // Tablets use the template of the same name with the tablet suffix.
        const std::string path =
            std::string(VelkEvolution::kTemplate) + (VelkSaveData::RunningIPad() ? kTabletSuffix : "");
        engine::GameObject* container = engine::Templates::Instantiate(path);
        VelkEvolution* evolution = container ? container->GetComponent<VelkEvolution>() : nullptr;
        if (!evolution) {
            // Without the screen the queued units stay unevolved, but the battle still ends;
            // otherwise the player would be left on the black layer.
            engine::Log::Error("[VelkBattle] no evolution screen; back to the map");
            if (BattleOpener* opener = BattleOpener::Current()) {
                opener->BattleFinished();
            }
            return;
        }
        // On this path BattleFinished is not called here. The evolution screen receives the queue
        // and the battle's own object.
        evolution->Load(evolutionQueue, &gameObject());
    });
}

// Ends the battle as won without the victory pages: it grants experience by a simple rule, lists
// the results in the log box, and leaves the way back to VictoryLogDismissed. Coins are not paid
// out.
void VelkBattle::FakeVictoryPressed() {
    HideCommandBoxes();
    for (const auto& box : {playerStatusBox, enemyStatusBox, partyBox, useItemBox}) {
        SetShown(box, false);
    }
    if (playerParty) {
        playerParty->RemoveStatusEffects();
        playerParty->RemoveBuffers();
    }
    if (VelkSaveData::current) {
        VelkSaveData::current->SetGlobalSwitch(kBattleWonSwitch, true);
    }
    SetShown(victoryLogBox, true);
    std::string log = "VICTORY LOG\n\n";
    // The sum over the enemy party goes in full to each player unit below level 99: enemies of
    // level 10 and 5 give 40 + 20 = 60 to each. Whether a unit has fainted plays no part.
    int gain = 0;
    if (enemyParty) {
        for (const auto& enemy : enemyParty->units) {
            // Each player unit is given 4 x level per defeated enemy; the log shows that same figure.
            log += "Defeated " + enemy->name + " (lvl. " + std::to_string(enemy->level) + "). Yields " +
                   std::to_string(4 * enemy->level) + " EXP.\n";
            gain += 4 * enemy->level;
        }
    }
    log += "\n-----\n\n";
    if (playerParty) {
        for (const auto& unit : playerParty->units) {
            if (unit->level >= 99) {
                log += unit->name + " is already level 99.\n";
                continue;
            }
            unit->exp = engine::SaturatingAdd(unit->exp, gain);
            log += unit->name + " has " + std::to_string(unit->exp) + " out of " + std::to_string(unit->nextEXP) +
                   " EXP needed to level up.\n";
            // At most one level per press, and only above the threshold: 101 of 100 rises, 100 of
            // 100 does not. If the level cannot be built, the log simply leaves the rise out.
            if (unit->nextEXP < unit->exp && VelkSaveData::ChangeUnitLevel(*unit, unit->level + 1, unit->rebirths)) {
                log += unit->name + " leveled up to LVL. " + std::to_string(unit->level) + "!\n";
                const VelkMonstersMetadata::Entry* species = VelkMonstersMetadata::Get(unit->name);
                if (species && !species->evolutionName.empty() && species->evolutionLevel >= 2 &&
                    unit->level >= species->evolutionLevel) {
                    // Kept because the name is overwritten before the log line that needs both.
                    const std::string old = unit->name;
                    unit->name = species->evolutionName;
                    log += old + " evolved to " + unit->name + "!\n";
                }
            }
        }
    }
    log += "\n";
    if (victoryLogBox) {
        if (engine::Text* info = BattleScreens::Find<engine::Text>(*victoryLogBox, "Info")) {
            info->SetText(log);
        }
    }
}

// Leaves after the log has been read: the party is freed of effects, the battle counts as won and
// the opener takes over.
void VelkBattle::VictoryLogDismissed() {
    if (playerParty) {
        playerParty->RemoveStatusEffects();
        playerParty->RemoveBuffers();
    }
    if (VelkSaveData::current) {
        VelkSaveData::current->SetGlobalSwitch(kBattleWonSwitch, true);
    }
    if (BattleOpener* opener = BattleOpener::Current()) {
        opener->BattleFinished();
    }
}

// Uses the same undo as a real offline defeat but skips the fade, the warden switch and the game
// over scene. The battle-won switch stays off and the opener takes over at once.
void VelkBattle::FakeDefeatPressed() {
    UndoBattleForDefeat();
    if (BattleOpener* opener = BattleOpener::Current()) {
        opener->BattleFinished();
    }
}
