// An online duel against a scripted opponent: the lobby and match as the lobby sets them up, the commands
// the battle sends (decoded), the dice it draws, and the opponent's commands handed to the match.
#pragma once

#include "battle/BattleDice.h"
#include "battle/BattleEffects.h"
#include "content/skills/SkillDatabase.h"
#include "engine/codec/Base64.h"
#include "engine/core/Templates.h"
#include "online/VelkMultiplayerLobby.h"
#include "online/VelkOnlineMatch.h"
#include "tests/battle/BattleFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// A plain hit: sure to land, no status, buffer, healing or jump.
inline int PlainHit() {
    for (int id = 1; id <= 139; ++id) {
        const SkillDatabase::Entry s = SkillDatabase::get(id);
        if (s && s->hurtOther && s->power >= 40 && s->hurtOtherAccuracy >= 100 && s->statusEffect.empty() &&
            s->buffers.empty() && s->healConstant == 0 && s->healPercentage == 0 && !s->jump) {
            return id;
        }
    }
    return 1;
}

class OnlineDuelFixture : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        VelkOnlineMatch::instance = std::make_shared<VelkOnlineMatch>();
        match = VelkOnlineMatch::instance;
        // The lobby starts first (it resets the match), then the duel's match is set up as found.
        lobby = engine::GameObject::Create("Lobby")->AddComponent<VelkMultiplayerLobby>();
        RunFrames(1);
        // No server takes these duels' results: the finish shows the points the duel earns at once. What
        // the finish shows while a server judges them is tried with the lobby over the real server.
        lobby->resultSubmitter = nullptr;
        match->sharedSeed = 424242;
        match->localSeed = 5;
        match->enemySeed = 3;
        match->player.Alias = "ME";
        match->enemy.Alias = "RIVAL";
        match->relay = [this](const std::string& encoded) {
            std::string text;
            ASSERT_TRUE(engine::Base64::Decode(encoded, text));
            sentTexts.push_back(text);
            const engine::Json::ParseResult parsed = engine::Json::Parse(text);
            ASSERT_TRUE(parsed.ok);
            sent.push_back(parsed.value);
        };
        match->enemyParty = std::make_shared<Party>();
        match->knownLobby = engine::Ref<VelkMultiplayerLobby>(lobby);
        BattleDice::observer = [this](std::string_view what, std::string_view from, float) {
            dice.push_back(std::string(what) + "/" + std::string(from));
        };
    }
    void TearDown() override {
        BattleDice::observer = nullptr;
        BattleEffects::observer = nullptr;
        VelkOnlineMatch::instance = nullptr;
        BattleFixture::TearDown();
    }

    std::shared_ptr<Unit> Fighter(const std::string& species, float speed, int hp) {
        std::shared_ptr<Unit> unit = MakeUnit(species, 30);
        unit->skills = {PlainHit(), 0, 0, 0};
        unit->speed = speed;
        unit->hp = unit->maxHP = hp;
        unit->mp = unit->maxMP = 100;
        unit->attack = 60;
        unit->defense = 40;
        return unit;
    }
    // Makes the duel's battle in the lobby's place (no map opener, the match's party, a trainer battle) and
    // records it in the match; its start-up runs in the next frame.
    VelkBattle& CreateDuel(bool tablet = false) {
        BattleOpener::Override(nullptr);
        engine::GameObject* root = engine::Templates::Instantiate(std::string(VelkBattle::kTemplate) +
                                                                  (tablet ? VelkBattle::kTabletSuffix : ""));
        VelkBattle* component = root->GetComponent<VelkBattle>();
        component->incomingOnlineBattle = true;
        component->incomingMatch = match;
        match->battleInstance = engine::Ref<VelkBattle>(component);
        lobby->battle = engine::Ref<engine::GameObject>(root);
        battle = engine::Ref<VelkBattle>(component);
        return *component;
    }
    // The duel after its start-up frame.
    VelkBattle& OpenDuel(bool tablet = false) {
        VelkBattle& b = CreateDuel(tablet);
        RunFrames(1);
        openedAtFrame = frame();
        return b;
    }
    // The duel once its opening is over and the opponent's commands are taken.
    VelkBattle& OpenDuelPastItsOpening() {
        VelkBattle& b = OpenDuel();
        EXPECT_TRUE(RunUntil([&] { return !b.stageBusy; }, 6));
        return b;
    }
    void Opponent(const std::string& json) { match->HandleCommunicatorMessage(json); }
    template <class Done> bool RunUntil(Done done, float limit) {
        for (int i = 0; i < static_cast<int>(limit * 60) && !done(); ++i) {
            RunFrames(1);
        }
        return done();
    }
    std::vector<std::string> SentTypes() const {
        std::vector<std::string> types;
        for (const engine::Json& command : sent) {
            types.push_back(command["TYPE"].Value());
        }
        return types;
    }

    std::shared_ptr<VelkOnlineMatch> match;
    VelkMultiplayerLobby* lobby = nullptr;
    std::vector<engine::Json> sent;
    // The same commands as the JSON text that went out, keys in the order sent.
    std::vector<std::string> sentTexts;
    std::vector<std::string> dice;
};
