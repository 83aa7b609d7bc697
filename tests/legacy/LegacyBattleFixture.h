// The older battle run headless: the older field's world plus the tables and templates a battle reads, a live
// save whose party fights, the music player for the clips, and helpers that open a battle and step it.
#pragma once

#include "combat/ElementsTable.h"
#include "content/species/MonsterDatabase.h"
#include "core/model/Inventory.h"
#include "core/save/VelkSaveData.h"
#include "effects/EffectTemplates.h"
#include "effects/tables/MonsterAnimationSpeeds.h"
#include "effects/tables/MonsterDisplacements.h"
#include "effects/tables/MonsterShadows.h"
#include "engine/core/Templates.h"
#include "legacy/battle/BattleScreenController.h"
#include "legacy/battle/EvolutionScreenController.h"
#include "legacy/battle/NewMonsterInfoBox.h"
#include "legacy/battle/PostBattle.h"
#include "services/music/MusicPlayer.h"
#include "services/music/MusicPlayerTemplate.h"
#include "tests/legacy/LegacyFieldFixture.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

template <class Base> class LegacyBattleWorld : public LegacyFieldWorld<Base> {
protected:
    using LegacyFieldWorld<Base>::LegacyFieldWorld;
    using Units = std::vector<std::shared_ptr<Unit>>;

    void SetUp() override {
        LegacyFieldWorld<Base>::SetUp();
        static const bool loaded = [] {
            ElementsTable::Load();
            MonsterDisplacements::Load();
            MonsterAnimationSpeeds::Load();
            MonsterShadows::Load();
            return true;
        }();
        (void)loaded;
        EffectTemplates::Register();
        MusicPlayerTemplate::Register();
        MusicPlayer::Generate();
        VelkSaveData::current = std::make_shared<VelkSaveData>();
        Inventory::Clear();
        Core::ttts = 2;
        Core::trainerBattle = false;
        BattleScreenController::enemyPartyToUse.reset();
        BattleScreenController::backgroundToUse = "abstract";
        BattleScreenController::Register();
        EvolutionScreenController::olderParty = false;
        // The registry's own records evolve into themselves, which never happens: two lines that do evolve.
        EvolveForTest("ABADDOG", "ACCA");
        EvolveForTest("ACCA", "ALGAMAID");
    }

    void TearDown() override {
        for (const auto& [record, name] : evolutions_) {
            record->evolutionName = name;
        }
        evolutions_.clear();
        LegacyFieldWorld<Base>::TearDown();
    }

    // Makes `species` evolve into `into` until the test ends.
    void EvolveForTest(const std::string& species, const std::string& into) {
        auto* record = const_cast<MonsterDatabaseEntry*>(MonsterDatabase::get(species));
        ASSERT_NE(record, nullptr) << species;
        evolutions_.emplace_back(record, record->evolutionName);
        record->evolutionName = into;
    }

    // Registry species that evolve into another species the registry also knows, in list order.
    static std::vector<std::string> EvolvingSpecies() {
        std::vector<std::string> names;
        for (const std::string& name : MonsterDatabase::monsterList()) {
            const MonsterDatabaseEntry* record = MonsterDatabase::get(name);
            if (EvolutionEntry::Evolves(record) && MonsterDatabase::get(record->evolutionName)) {
                names.push_back(name);
            }
        }
        return names;
    }

    // A registry species at `level`; `hp` (when 0 or more) replaces its hit points.
    static std::shared_ptr<Unit> Monster(const std::string& name, int level, int hp = -1) {
        std::shared_ptr<Unit> unit = Core::createUnit(name, level);
        if (unit && hp >= 0) {
            unit->hp = hp;
        }
        return unit;
    }

    static std::shared_ptr<Party> PartyOf(const Units& units) {
        auto party = std::make_shared<Party>();
        party->units = units;
        return party;
    }

    // The player's side (the live save's party) and the enemy's, then the battle template; the battle starts on
    // the next frame, which this runs.
    BattleScreenController& OpenBattle(const Units& player, const Units& enemy) {
        VelkSaveData::current->playerParty.units = player;
        Core::battleEnemyParty = PartyOf(enemy);
        engine::GameObject* container = engine::Templates::Instantiate(BattleScreenController::kTemplate);
        this->RunFrames(1);
        return *container->GetComponent<BattleScreenController>();
    }

    // Runs frames until `done` holds; the number of frames run, or -1 when it did not within `limit`.
    int RunUntil(const std::function<bool()>& done, int limit) {
        for (int frames = 0; frames <= limit; ++frames) {
            if (done()) {
                return frames;
            }
            this->RunFrames(1);
        }
        return -1;
    }

    // Frames until the player's menus take input.
    int RunUntilTurn(const engine::Ref<BattleScreenController>& battle, int limit = 1200) {
        return RunUntil([&] { return !battle || battle->skillsCaptureAndMainButtonsActive; }, limit);
    }

    // Presses the results screen's next button, and the evolution screen's details and OK, until the game is
    // back with the battle's owner; false when it did not come about within a few dozen presses.
    bool LeaveResults(engine::GameObject* results) {
        engine::Ref<engine::GameObject> screen(results);
        for (int round = 0; round < 200; ++round) {
            if (auto* post = screen ? screen->GetComponent<PostBattle>() : nullptr) {
                post->spriteButtonPressed(*post->nextButton->GetComponent<SpriteButton>());
                this->RunFrames(1);
            } else if (engine::GameObject* box = engine::GameObject::Find(NewMonsterInfoBox::kTemplate)) {
                box->GetComponent<NewMonsterInfoBox>()->okPressed();
                this->RunFrames(1);
            } else if (engine::GameObject::Find(EvolutionScreenController::kTemplate)) {
                this->RunFrames(30);
            } else {
                return true;
            }
        }
        return false;
    }

    // How often a clip whose path ends in `name` has been played.
    static int Heard(const std::string& name) {
        int count = 0;
        for (const auto& call : engine::Audio::recorder().CallsOf(engine::AudioCallKind::Play)) {
            count += call.clip.size() >= name.size() &&
                     call.clip.compare(call.clip.size() - name.size(), name.size(), name) == 0;
        }
        return count;
    }

private:
    std::vector<std::pair<MonsterDatabaseEntry*, std::string>> evolutions_;
};

using LegacyBattleFixture = LegacyBattleWorld<HeadlessFixture>;
