// The order of the random draws of one offline move, held against a copy made by hand apart from the code
// (tests/data/transcriptions). Moves with made-up skills whose outcome does not hang on a draw (a sure hit
// or a sure miss by a huge accuracy buffer, a sure or an impossible status) are resolved in headless
// battles; each move's draws, watched through the battle's dice, must be the file's rows, in the file's
// order, whose conditions hold for that move, each value inside the row's range.
#include "battle/BattleDice.h"
#include "content/skills/SkillDatabase.h"
#include "engine/core/GameObject.h"
#include "tests/battle/BattleFixture.h"
#include "tests/support/TranscriptionFile.h"

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The dice's names for the file's draws.
const std::map<std::string, std::string> kDrawNames = {
    {"NONCE", "nonce"},    {"ACCURACY", "accuracy roll"}, {"VARIANCE", "damage variance"},
    {"VENTRA", "healing"}, {"STATUS", "status roll"},     {"DURATION", "status duration"},
};

struct Draw {
    std::string name;
    float value;
};

// One move and which of the file's conditions hold for it.
struct Case {
    std::string label;
    bool playerActs;
    std::string actor;
    SkillRow skill;
    std::string accuracyBuffer; // given to the actor: "ACCURACY_UP" (sure hit) or "ACCURACY_DOWN" (sure miss)
    std::map<std::string, bool> holds;
};

SkillRow Skill(float accuracy, float power, int heal, float statusAccuracy, bool statusOnHit) {
    SkillRow row{};
    row.id = 1;
    row.power = power;
    row.element = "NORMAL";
    row.hurtOther = true;
    row.hurtOtherAccuracy = accuracy;
    row.healConstant = heal;
    row.statusEffect = statusAccuracy == 0 ? "" : "POISON";
    row.statusEffectAccuracy = statusAccuracy;
    row.statusEffectDurationMin = 2;
    row.statusEffectDurationMax = 5;
    row.statusEffectDependsOnTargetHit = statusOnHit;
    return row;
}

class BattleDrawsTranscriptionTest : public BattleFixture {
protected:
    void TearDown() override {
        BattleDice::observer = nullptr;
        SkillDatabase::load();
        BattleFixture::TearDown();
    }

    std::vector<Draw> Resolve(const Case& c) {
        const SkillRow rows[] = {c.skill};
        EXPECT_TRUE(SkillDatabase::load(rows));
        std::shared_ptr<Unit> actor = MakeUnit(c.actor, 20);
        std::shared_ptr<Unit> other = MakeUnit(c.actor == "GNOB" ? "HOBYN" : "GNOB", 20);
        for (const auto& unit : {actor, other}) {
            unit->skills = {1, 0, 0, 0};
        }
        if (!c.accuracyBuffer.empty()) {
            actor->ApplyBuffer({c.accuracyBuffer, 100, false, "SELF", 1000});
        }
        SetParty({c.playerActs ? actor : other});
        SetEnemies({c.playerActs ? other : actor});
        VelkBattle& b = OpenBattle();
        std::vector<Draw> draws;
        BattleDice::observer = [&draws](std::string_view what, std::string_view, float value) {
            const auto name = kDrawNames.find(std::string(what));
            draws.push_back({name == kDrawNames.end() ? std::string(what) : name->second, value});
        };
        b.PerformSkill(c.playerActs, 1, 0);
        BattleDice::observer = nullptr;
        engine::GameObject::Destroy(&b.gameObject());
        RunFrames(2);
        return draws;
    }

    // Whether `value` lies in a range cell: "integer A to B", "real A to B" or "integer min to below max"
    // (the made-up skills' 2 to 5).
    static bool InRange(float value, const std::string& range) {
        std::istringstream words(range);
        std::string kind;
        words >> kind;
        std::string rest;
        std::getline(words, rest);
        float low = 0;
        float high = 0;
        bool below = false;
        if (rest == " min to below max") {
            low = 2;
            high = 5;
            below = true;
        } else if (std::sscanf(rest.c_str(), " %f to %f", &low, &high) != 2) {
            return false;
        }
        const bool whole = kind != "integer" || value == std::floor(value);
        return whole && value >= low && (below ? value < high : value <= high);
    }
};

TEST_F(BattleDrawsTranscriptionTest, EachMoveDrawsTheFilesRowsInOrder) {
    const std::vector<TranscriptionRow> rows = ReadTranscription("move-draws.tsv");
    const auto all = [](bool accuracy, bool variance, bool healing, bool status, bool duration) {
        return std::map<std::string, bool>{
            {"nonce", true},      {"accuracy roll", accuracy}, {"damage variance", variance},
            {"healing", healing}, {"status roll", status},     {"status duration", duration}};
    };
    const std::vector<Case> cases = {
        {"the enemy VENTRA hits, heals and poisons", false, "VENTRA", Skill(50, 50, 10, 500, false), "ACCURACY_UP",
         all(true, true, true, true, true)},
        {"the player misses; the status does not need the hit", true, "GNOB", Skill(50, 50, 10, 500, false),
         "ACCURACY_DOWN", all(true, false, false, true, true)},
        {"the player misses; the status needs the hit", true, "GNOB", Skill(50, 50, 0, 500, true), "ACCURACY_DOWN",
         all(true, false, false, false, false)},
        {"the enemy hits surely without power; the status cannot take", false, "HOBYN", Skill(100, 0, 10, -100, true),
         "", all(false, false, false, true, false)},
        {"the enemy VENTRA hits at accuracy 0 and heals nothing", false, "VENTRA", Skill(0, 30, 0, 0, false), "",
         all(false, true, false, false, false)},
        {"the player hits surely and heals", true, "GNOB", Skill(90, 40, 10, 0, false), "ACCURACY_UP",
         all(true, true, false, false, false)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The rows whose condition holds, by their order.
        std::map<int, std::string> due;
        for (const TranscriptionRow& row : rows) {
            ASSERT_EQ(row.cells.size(), 4u) << "line " << row.line;
            ASSERT_TRUE(c.holds.contains(row.cells[1])) << "a draw the test does not know: " << row.cells[1];
            if (c.holds.at(row.cells[1])) {
                due[std::stoi(row.cells[0])] = row.cells[0] + " " + row.cells[1] + "; ";
            }
        }
        std::string expected;
        for (const auto& [order, draw] : due) {
            expected += draw;
        }
        std::string drawn;
        for (const Draw& draw : Resolve(c)) {
            const TranscriptionRow* row = nullptr;
            for (const TranscriptionRow& candidate : rows) {
                row = candidate.cells[1] == draw.name ? &candidate : row;
            }
            drawn += (row ? row->cells[0] : "?") + " " + draw.name + "; ";
            if (row) {
                EXPECT_TRUE(InRange(draw.value, row->cells[2])) << draw.name << " drew " << draw.value;
            }
        }
        EXPECT_EQ(drawn, expected);
    }
}

} // namespace
