#include "tests/battle/BattleFixture.h"

#include "battle/BattleTemplates.h"
#include "content/skills/SkillDatabase.h"
#include "core/model/Inventory.h"
#include "core/save/GameSavedContainer.h"
#include "effects/EffectTemplates.h"
#include "engine/core/Templates.h"
#include "engine/random/Random.h"
#include "platform/premium/VelkPremium.h"
#include "services/music/MusicPlayer.h"
#include "services/music/MusicPlayerTemplate.h"
#include "tests/support/BattleContentLoad.h"
#include "tests/support/LightContentLoad.h"

#include <cmath>
#include <gtest/gtest.h>

// Rules are handed over once: the member falls back to its defaults, so a second battle in the
// same test starts from default rules unless the test sets them again.
BattleOpener::Rules StandInOpener::TakeRules() {
    Rules handed = rules;
    rules = Rules{};
    return handed;
}

void StandInOpener::BattleFinished() {
    ++finished;
    // Reads the switch during the call, so entry n tells its state at the nth finish even if it
    // changes later; without a save the entry is false.
    switch300AtFinish.push_back(VelkSaveData::current &&
                                VelkSaveData::current->GetGlobalSwitch(VelkBattle::kBattleWonSwitch));
}

void BattleFixture::SetUp() {
    HeadlessFixture::SetUp();
    UseLightContentLoad();
    LoadBattleTables();
    VelkSaveData::current = std::make_shared<VelkSaveData>();
    MusicPlayerTemplate::Register();
    MusicPlayer::Generate();
    EffectTemplates::Register();
    GameSavedContainer::Register();
    BattleTemplates::Register();
    VelkPremium::Register();
    BattleOpener::Override(&opener);
    VelkBattle::backgroundToUse = "route-1";
    VelkBattle::tutorial = -1;
    VelkBattle::canShowEnemyPartySize = true;
}

void BattleFixture::TearDown() {
    // The override points into this fixture, so it has to go before the fixture is destroyed.
    BattleOpener::Override(nullptr);
    VelkSaveData::current = nullptr;
    HeadlessFixture::TearDown();
}

std::shared_ptr<Unit> BattleFixture::MakeUnit(const std::string& species, int level) {
    std::shared_ptr<Unit> unit = VelkSaveData::CreateUnit(species, level);
    EXPECT_NE(unit, nullptr) << species;
    return unit;
}

void BattleFixture::SetParty(std::vector<std::shared_ptr<Unit>> units) {
    VelkSaveData::current->playerParty.units = std::move(units);
}

void BattleFixture::SetEnemies(std::vector<std::shared_ptr<Unit>> units) {
    opener.party->units = std::move(units);
}

VelkBattle& BattleFixture::OpenBattle(bool trainer, bool tablet) {
    const std::string path = std::string(VelkBattle::kTemplate) + (tablet ? VelkBattle::kTabletSuffix : "");
    engine::GameObject* root = engine::Templates::Instantiate(path);
    EXPECT_NE(root, nullptr);
    VelkBattle* component = root->GetComponent<VelkBattle>();
    // Set before the first frame runs, since the start-up in that frame has to find the battle's
    // kind already chosen.
    component->trainerBattle = trainer;
    battle = engine::Ref<VelkBattle>(component);
    RunFrames(1);
    openedAtFrame = frame();
    return *component;
}

VelkBattle& BattleFixture::OpenWildAtThePlayersTurn(int playerLevel, int enemyLevel) {
    SetParty({MakeUnit("GNOB", playerLevel)});
    SetEnemies({MakeUnit("HOBYN", enemyLevel)});
    VelkBattle& b = OpenBattle();
    // Gives up after 240 frames, 4 s at 60 frames a second, so a stuck opening fails the
    // expectation below instead of hanging.
    for (int i = 0; i < 240 && !Shown(b.actionsBox); ++i) {
        RunFrames(1);
    }
    EXPECT_TRUE(Shown(b.actionsBox));
    return b;
}

void BattleFixture::RunSeconds(float seconds) {
    RunFrames(static_cast<int>(std::lround(seconds * 60.0f)));
}

void BattleFixture::SeedForAMissedThrow(float chance) {
    int seed = 77;
    for (;; ++seed) {
        engine::Random::InitState(seed);
        // With a chance of 35 a draw of 36 or more ends the search. The chance must stay below
        // 100, or no draw could beat it.
        if (static_cast<float>(engine::Random::Range(0, 101)) > chance) {
            break;
        }
    }
    // The trial draw used up the number, so the generator is seeded again to make the next draw
    // repeat it.
    engine::Random::InitState(seed);
}

float BattleFixture::BattleTime() const {
    return static_cast<float>(frame() - openedAtFrame) / 60.0f;
}

bool BattleFixture::Shown(const engine::Ref<engine::GameObject>& object) {
    return object && object->activeInHierarchy();
}

bool BattleFixture::Shown(const engine::Ref<engine::Image>& image) {
    return image && image->gameObject().activeInHierarchy();
}

std::shared_ptr<Unit> BattleFixture::Fighter(const std::string& species, int level, int skill, int hp, int attack,
                                             int defense) {
    std::shared_ptr<Unit> unit = MakeUnit(species, level);
    unit->skills = {skill, 0, 0, 0};
    unit->hp = unit->maxHP = hp;
    unit->attack = attack;
    unit->defense = defense;
    unit->mp = unit->maxMP = 100;
    return unit;
}

int BattleFixture::FindSkill(const std::function<bool(const SkillDatabaseEntry&)>& wanted) {
    for (int id = 1; id <= 139; ++id) {
        if (const SkillDatabase::Entry skill = SkillDatabase::get(id); skill && wanted(*skill)) {
            return id;
        }
    }
    ADD_FAILURE() << "no skill of the kind the test needs";
    return 1;
}

int BattleFixture::PlainHit() {
    return FindSkill([](const SkillDatabaseEntry& s) {
        // The cost limit lets a Fighter, which starts with 100 mp, use the skill at least ten
        // times.
        return s.hurtOther && s.power >= 40 && s.hurtOtherAccuracy >= 100 && s.statusEffect.empty() &&
               s.buffers.empty() && s.healConstant == 0 && s.healPercentage == 0 && !s.jump && s.cost <= 10;
    });
}
