/*
 * Turns the participation table of a finished battle into coins and experience, then leads the
 * player through the results. Load has to run first: it credits the coins, splits the experience
 * into shares and fills the labels. Update then hands the shares out step by step, and level-ups
 * on the way fill levelUpTable and learnedSkillsTable. The button handler empties those tables
 * panel by panel and ends in CheckForEvolutions or Leave. Both of these write the changed party
 * back through StoreParty, to the older state or the current save.
 */
#include "legacy/battle/PostBattle.h"

#include "content/skills/SkillDatabase.h"
#include "content/skilltrees/SkillTreeDatabase.h"
#include "content/species/MonsterDatabase.h"
#include "core/save/VelkSaveData.h"
#include "effects/monster/MonsterAnimation.h"
#include "engine/codec/Utf8.h"
#include "engine/core/Templates.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "legacy/battle/BattleScreenController.h"
#include "legacy/battle/EvolutionEntry.h"
#include "legacy/battle/EvolutionScreenController.h"
#include "legacy/battle/MonsterDataPresenter.h"
#include "legacy/field/FieldScreenController.h"
#include "legacy/state/Core.h"
#include "legacy/widgets/LegacyWidgets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

// These lie between the results template's backdrop at 800 and its label order of 840, so all
// three draw over the backdrop and the panel frames at 801.
constexpr int kLevelUpTagOrder = 820;
constexpr int kLevelUpMonsterOrder = 830;
constexpr int kSkillIconOrder = 810;
constexpr float kLevelUpMonsterScale = 0.6f;

// A null object or one without a label is skipped, so callers may pass unset references.
void SetText(engine::GameObject* object, const std::string& text) {
    if (engine::WidgetLabel* label = object ? LegacyWidgets::LabelOf(object) : nullptr) {
        label->SetText(text);
    }
}

void SetText(const engine::Ref<engine::GameObject>& object, const std::string& text) {
    SetText(object.get(), text);
}

// A face slot's level label.
void SetLevel(engine::GameObject& slot, int level) {
    engine::Transform* label = slot.transform().Find("LevelLabel");
    SetText(label ? &label->gameObject() : nullptr, std::to_string(level));
}

// A whole number with group separators: 12345.6 -> "12,346".
std::string Grouped(double value) {
    const long long whole = std::llround(value);
    // The sign comes off first, since it would count as a digit: "-123" would turn into "-,123".
    std::string digits = std::to_string(whole < 0 ? -whole : whole);
    // Commas go in from the right, so the positions still to come stay valid: 1234567 gets one at
    // 4, then one at 1, giving 1,234,567. Stopping before 0 keeps "123" free of a leading comma.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<std::size_t>(at), 1, ',');
    }
    return (whole < 0 ? "-" : "") + digits;
}

std::string OneDecimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

std::string Upper(const std::string& text) {
    return engine::Utf8::ToUpper(text);
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

} // namespace

void PostBattle::Load(const Party& shown, const ParticipationTable& participationTable) {
    engine::Log::Info("PARTICIPATION: " + participationTable.ToString());
    std::string partyText;
    for (const auto& unit : shown.units) {
        partyText += (partyText.empty() ? "" : ", ") + (unit ? unit->name + " " + std::to_string(unit->level) : "-");
    }
    engine::Log::Info("PARTY: [" + partyText + "]");
    engine::Log::Info("SIZEEEE " + std::to_string(participationTable.size()));
    stage = Stage::ShowingExperience;
    party.units = shown.units;

    int coins = 0;
    int totalExperience = 0;
    // Every enemy in the table counts here, even if nobody who fought it is still alive. A level 5
    // enemy adds 20 coins and 550 experience, a null one adds nothing.
    for (const auto& [enemy, positions] : participationTable.entries()) {
        const int level = enemy ? enemy->level : 0;
        coins += level * kCoinsPerLevel;
        totalExperience += level * kExperiencePerLevel;
    }
    displayedGainedGold = static_cast<float>(coins);
    // Read before the reward is added, so that the total on screen starts from the old balance.
    const int savedCoins = Coins();
    displayedGold = static_cast<float>(savedCoins);
    SetText(totalExperienceLabel, std::to_string(totalExperience));
    SetText(coinsLabel, Grouped(displayedGainedGold));
    SetText(totalCoinsLabel, Grouped(displayedGold));

    for (std::size_t i = 0; i < faceSlots.size(); ++i) {
        engine::GameObject* slot = faceSlots[i].get();
        if (!slot) {
            continue;
        }
        if (i >= party.units.size() || !party.units[i]) {
            slot->SetActive(false);
            continue;
        }
        const Unit& unit = *party.units[i];
        const engine::Vector3 at = slot->transform().localPosition();
        // The name label hangs under WidgetRoot and not under the slot, so it is placed from the
        // slot's position and has to be removed separately later.
        engine::GameObject* name =
            engine::Templates::Instantiate(kNameLabelTemplate, WidgetRoot ? &WidgetRoot->transform() : &transform());
        if (name) {
            name->transform().SetLocalPosition({at.x + 40, at.y + 76, 0});
            name->transform().SetLocalScale({1, 1, 1});
            name->SetName("NAMELABEL");
            if (engine::WidgetLabel* label = LegacyWidgets::LabelOf(name)) {
                label->SetText(Upper(unit.name));
                label->SetDepth(3);
                label->SetFontSize(12);
            }
        }
        SetLevel(*slot, unit.level);
        learnedSkillsTable[static_cast<int>(i)] = {};
    }
    RefreshBars();
    delayTimer = kDelayFrames;
    // For 20 coins this is about 0.17 a step; the float keeps the fraction, and Grouped rounds it
    // for the label.
    goldSteps = static_cast<float>(coins) / kSteps;

    shares.clear();
    for (const auto& [enemy, positions] : participationTable.entries()) {
        std::vector<int> living;
        // Only positions that exist, hold a unit and still have hp take part in the split; fallen
        // units leave their part to the others.
        for (const int p : positions) {
            if (p >= 0 && p < static_cast<int>(party.units.size()) && party.units[static_cast<std::size_t>(p)] &&
                party.units[static_cast<std::size_t>(p)]->hp > 0) {
                living.push_back(p);
            }
        }
        if (living.empty() || !enemy) {
            continue;
        }
        // 550 experience among three living units is 183.33, cut to 183 each. The lower bound of 1
        // gives every living unit a point even for an enemy of level 0.
        const double each = static_cast<double>(enemy->level * kExperiencePerLevel) / living.size();
        const int share = static_cast<int>(std::max(each, 1.0));
        for (const int p : living) {
            // A unit that fought several enemies has one Share that adds them up. The iterator is
            // taken again after push_back, which may move the vector's storage.
            auto held = std::find_if(shares.begin(), shares.end(), [p](const Share& s) { return s.position == p; });
            if (held == shares.end()) {
                shares.push_back({p});
                held = shares.end() - 1;
            }
            held->total += share;
        }
    }
    for (Share& share : shares) {
        share.step = static_cast<float>(share.total) / static_cast<float>(kSteps);
    }
    // The whole reward is stored here. The count on screen changes only displayedGold, so cutting
    // it short has no effect on the balance.
    SetCoins(savedCoins + coins);
}

bool PostBattle::OlderParty() const {
    return battleScreenController && battleScreenController->olderParty;
}

int PostBattle::Coins() const {
    if (OlderParty()) {
        return Core::GetGold();
    }
    return VelkSaveData::current ? VelkSaveData::current->GetGold() : 0;
}

// Writes to the same place Coins reads from; with neither the older party nor a current save,
// nothing is stored.
void PostBattle::SetCoins(int coins) const {
    if (OlderParty()) {
        Core::SetGold(coins);
    } else if (VelkSaveData::current) {
        VelkSaveData::current->SetGold(coins);
    }
}

void PostBattle::StoreParty() const {
    if (OlderParty()) {
        Core::playerParty.units = party.units;
    } else if (VelkSaveData::current) {
        VelkSaveData::current->playerParty.units = party.units;
    }
}

void PostBattle::Start() {
    if (SpriteButton* button = nextButton ? nextButton->GetComponent<SpriteButton>() : nullptr) {
        button->handler = this;
    }
}

void PostBattle::Update() {
    // One frame of waiting per update. A button press is not held up by it, because the handler
    // runs the steps itself.
    if (delayTimer > 0) {
        --delayTimer;
        return;
    }
    if (stage != Stage::ShowingExperience) {
        return;
    }
    if (stepsTaken < kSteps) {
        takeStepForShowingExperience();
        RefreshBars();
    } else {
        stage = Stage::ExperienceShown;
    }
}

void PostBattle::takeStepForShowingExperience() {
    // Raised before the awards, so that the 120th call sees stepsTaken == kSteps and closes every
    // share.
    ++stepsTaken;
    displayedGold += goldSteps;
    SetText(totalCoinsLabel, Grouped(displayedGold));
    for (Share& share : shares) {
        // The last step hands out whatever the equal steps left, so every share arrives whole.
        Award(share,
              stepsTaken == kSteps ? static_cast<float>(share.total - share.awarded) - share.pending : share.step);
    }
}

void PostBattle::Award(Share& share, float amount) {
    if (share.position < 0 || share.position >= static_cast<int>(party.units.size()) ||
        !party.units[static_cast<std::size_t>(share.position)]) {
        return;
    }
    Unit& unit = *party.units[static_cast<std::size_t>(share.position)];
    // Fractions are saved up. With a total of 110 the step is about 0.92: the first call awards
    // nothing, the second reaches 1.83, awards one point and keeps 0.83.
    share.pending += amount;
    while (share.pending >= 1.0f) {
        share.pending -= 1.0f;
        // A unit at level 99 takes no more points: the loop ends without raising exp or awarded.
        if (unit.level >= kTopLevel) {
            break;
        }
        ++share.awarded;
        // Points go in one at a time, so the threshold is compared after each one, also right
        // after a level-up within the same award.
        ++unit.exp;
        if (unit.exp >= unit.nextEXP) {
            LevelUp(share.position, unit);
        }
    }
}

void PostBattle::LevelUp(int position, Unit& unit) {
    VelkSaveData::ChangeUnitLevel(unit, unit.level + 1, unit.rebirths);
    engine::GameObject* slot =
        position < static_cast<int>(faceSlots.size()) ? faceSlots[static_cast<std::size_t>(position)].get() : nullptr;
    if (slot) {
        SetLevel(*slot, unit.level);
        if (!slot->transform().Find("LEVELUP")) {
            engine::GameObject* tag = engine::GameObject::Create("LEVELUP", &slot->transform());
            auto* renderer = tag->AddComponent<engine::SpriteRenderer>();
            renderer->SetSprite(levelUpTag);
            renderer->SetSortingOrder(kLevelUpTagOrder);
            tag->transform().SetLocalPosition({0, 50, 0});
        }
    }
    // Only the first rise is noted, with the level before it: a unit going from 4 to 6 keeps 4,
    // and its panel shows 4 and 6.
    if (std::none_of(levelUpTable.begin(), levelUpTable.end(), [&](const auto& e) { return e.first == position; })) {
        levelUpTable.push_back({position, unit.level - 1});
    }
    // Runs for each level gained, so skills of a level passed on the way are included. Every skill
    // is queued for its own panel, but it is equipped only while the unit has at most three real
    // skills. Their count is also the index written: with two skills the new one goes to index 2.
    for (const int id : SkillTreeDatabase::getLearnedSkillsForMonster(unit.name, unit.level)) {
        learnedSkillsTable[position].push_back(id);
        if (unit.countRealSkills() <= 3 && !unit.HasSkillEquipped(id)) {
            unit.skills[static_cast<std::size_t>(unit.countRealSkills())] = id;
        }
    }
}

void PostBattle::RefreshBars() {
    for (std::size_t i = 0; i < faceSlots.size() && i < party.units.size(); ++i) {
        engine::Transform* bar = faceSlots[i] ? faceSlots[i]->transform().Find("ExpBar") : nullptr;
        const Unit* unit = party.units[i].get();
        if (bar && unit) {
            // An exp of 30 with a nextEXP of 120 scales the bar to 0.25. A nextEXP of 0 gives an
            // empty bar instead of a division by zero.
            const float fill = unit->nextEXP > 0 ? static_cast<float>(unit->exp) / unit->nextEXP : 0.0f;
            bar->SetLocalScale({fill, 1, 1});
        }
    }
}

void PostBattle::spriteButtonPressed(SpriteButton&) {
    switch (stage) {
    case Stage::ShowingExperience:
        // Runs the steps that are left, the closing one included, so a press during the count
        // gives the same experience as waiting.
        while (stepsTaken < kSteps) {
            takeStepForShowingExperience();
        }
        RefreshBars();
        stage = Stage::ExperienceShown;
        break;
    case Stage::ExperienceShown:
        if (levelUpTable.empty()) {
            Leave();
            return;
        }
        // The name labels are not children of the experience screen, so hiding that screen would
        // leave them in view.
        RemoveNameLabels();
        SetShown(experienceScreen, false);
        SetShown(levelUpScreen, true);
        ShowNextLevelUp();
        stage = Stage::ShowingLevelUp;
        break;
    case Stage::ShowingLevelUp: {
        // Goes by the unit whose panel came last: each press shows one of its new skills, then the
        // next unit's panel, and after the last unit the evolution check. If two units levelled
        // and the first learned one skill, the presses bring that skill, the second panel, then
        // the check.
        auto& learned = learnedSkillsTable[indexOfLastMonsterLevelUpInfoShown];
        if (!learned.empty()) {
            SetShown(levelUpScreen, false);
            SetShown(skillScreen, true);
            LoadSkillInfo(learned.front());
            learned.pop_front();
        } else if (levelUpTable.empty()) {
            CheckForEvolutions();
        } else {
            SetShown(skillScreen, false);
            SetShown(levelUpScreen, true);
            ShowNextLevelUp();
        }
        break;
    }
    }
}

void PostBattle::ShowNextLevelUp() {
    // The table must not be empty, which both callers check. The pair is copied out before erase
    // removes it.
    const auto [position, oldLevel] = levelUpTable.front();
    levelUpTable.erase(levelUpTable.begin());
    LoadLevelUpInfo(position, oldLevel);
}

void PostBattle::LoadLevelUpInfo(int unitIndex, int unitOriginalLevel) {
    // Set before the early return below, since the button handler uses it to find the skills to
    // show next.
    indexOfLastMonsterLevelUpInfoShown = unitIndex;
    if (currentMonsterDataBeingDisplayed) {
        currentMonsterDataBeingDisplayed->unLoad();
        currentMonsterDataBeingDisplayed.reset();
    }
    if (currentMonsterBeingDisplayedOnLevelUp) {
        engine::GameObject::Destroy(currentMonsterBeingDisplayedOnLevelUp.get());
        currentMonsterBeingDisplayedOnLevelUp = nullptr;
    }
    if (unitIndex < 0 || unitIndex >= static_cast<int>(party.units.size()) ||
        !party.units[static_cast<std::size_t>(unitIndex)]) {
        return;
    }
    const Unit& unit = *party.units[static_cast<std::size_t>(unitIndex)];
    currentMonsterDataBeingDisplayed = Core::GetMonsterData(Upper(unit.name));
    engine::GameObject* picture =
        engine::GameObject::Create("LevelUpMonster", levelUpScreen ? &levelUpScreen->transform() : &transform());
    auto* renderer = picture->AddComponent<engine::SpriteRenderer>();
    renderer->SetSortingOrder(kLevelUpMonsterOrder);
    auto* animation = picture->AddComponent<MonsterAnimation>();
    animation->spriteRenderer = engine::Ref<engine::SpriteRenderer>(renderer);
    if (currentMonsterDataBeingDisplayed) {
        MonsterDataPresenter::applyOnMonsterAnimation(*currentMonsterDataBeingDisplayed, animation);
    }
    picture->transform().SetLocalPosition({160, 10, 0});
    picture->transform().SetLocalScale({kLevelUpMonsterScale, kLevelUpMonsterScale, kLevelUpMonsterScale});
    currentMonsterBeingDisplayedOnLevelUp = engine::Ref<engine::GameObject>(picture);

    SetText(levelUpNameLabel, Upper(unit.name));
    SetText(levelUpOldLevelLabel, std::to_string(unitOriginalLevel));
    SetText(levelUpNewLevelLabel, std::to_string(unit.level));
    // The old stats come from a new unit of the same name at the old level. The "new" labels take
    // the difference, not the new value: a maxHP of 100 that is now 120 shows as 100 and 20.
    const std::shared_ptr<Unit> before = VelkSaveData::CreateUnit(unit.name, unitOriginalLevel);
    if (!before) {
        return;
    }
    SetText(oldHPLabel, std::to_string(before->maxHP));
    SetText(oldMPLabel, std::to_string(before->maxMP));
    SetText(oldAtkLabel, std::to_string(before->attack));
    SetText(oldDefLabel, std::to_string(before->defense));
    SetText(oldAgiLabel, OneDecimal(before->speed));
    SetText(newHPLabel, std::to_string(std::abs(unit.maxHP - before->maxHP)));
    SetText(newMPLabel, std::to_string(std::abs(unit.maxMP - before->maxMP)));
    SetText(newAtkLabel, std::to_string(std::abs(unit.attack - before->attack)));
    SetText(newDefLabel, std::to_string(std::abs(unit.defense - before->defense)));
    SetText(newAgiLabel, OneDecimal(std::fabs(unit.speed - before->speed)));
}

void PostBattle::LoadSkillInfo(int skillID) {
    const SkillDatabase::Entry skill = SkillDatabase::get(skillID);
    if (!skill) {
        return;
    }
    engine::GameObject* icon =
        engine::GameObject::Create("SkillIcon", skillScreen ? &skillScreen->transform() : &transform());
    icon->transform().SetLocalPosition({-8, 8, 0});
    auto* renderer = icon->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(skill->iconSprite());
    renderer->SetSortingOrder(kSkillIconOrder);
    SetText(skillDescriptionLabel, Upper(skill->getDescription()));
}

void PostBattle::RemoveNameLabels() {
    engine::Transform& labels = WidgetRoot ? WidgetRoot->transform() : transform();
    // Destroying detaches at once, so each search finds the next label.
    while (engine::Transform* label = labels.Find("NAMELABEL")) {
        engine::GameObject::Destroy(&label->gameObject());
    }
}

void PostBattle::CheckForEvolutions() {
    std::vector<std::int32_t> evolving;
    for (std::size_t i = 0; i < party.units.size(); ++i) {
        const Unit* unit = party.units[i].get();
        const MonsterDatabaseEntry* record = unit ? MonsterDatabase::get(unit->name) : nullptr;
        // Reaching the level is enough: with an evolutionLevel of 16, a unit at 16 is listed.
        if (EvolutionEntry::Evolves(record) && unit->level >= record->evolutionLevel) {
            evolving.push_back(static_cast<std::int32_t>(i));
        }
    }
    if (evolving.empty()) {
        Leave();
        return;
    }
    // evolvingMonsters holds positions in this party, so the party is stored along with it, before
    // the battle object is destroyed.
    StoreParty();
    Core::evolvingMonsters = evolving;
    EvolutionScreenController::olderParty = OlderParty();
    engine::GameObject* battle = battleScreenController ? &battleScreenController->gameObject() : &gameObject();
    // The field's reference is cleared only if it points to this battle, so another container
    // would stay registered.
    if (FieldScreenController::battleScreenContainer.get() == battle) {
        FieldScreenController::battleScreenContainer = nullptr;
    }
    engine::GameObject::Destroy(battle);
    engine::GameObject* evolution = engine::Templates::Instantiate("EvolutionContainer");
    if (evolution) {
        evolution->transform().SetLocalPosition({0, 0, 20});
        evolution->transform().SetLocalScale({1, 1, 1});
        FieldScreenController::evolutionScreenContainer = engine::Ref<engine::GameObject>(evolution);
    }
}

void PostBattle::Leave() {
    StoreParty();
    // With a controller, leaving is the battle's job. Without one, this screen returns to the
    // owner and destroys its own object.
    if (battleScreenController) {
        battleScreenController->LeaveBattle(false);
        return;
    }
    BattleScreenController::ReturnToOwner(false);
    engine::GameObject::Destroy(&gameObject());
}
