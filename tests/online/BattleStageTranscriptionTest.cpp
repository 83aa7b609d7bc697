// When summoned monsters arrive and how the crowd flashes of an online duel blink, held row by row against
// copies made by hand apart from the code (tests/data/transcriptions). Headless battles of each kind summon
// a monster on each side, timed frame by frame, and the times are written in the file's own format, so a
// failure shows both rows.
#include "battle/BattleEffects.h"
#include "online/VelkMultiplayerLobby.h"
#include "online/VelkOnlineMatch.h"
#include "tests/battle/BattleFixture.h"
#include "tests/support/TranscriptionCells.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

class BattleStageTranscriptionTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        BattleEffects::observer = [this](int id, bool) {
            if (id == 501) {
                lights.push_back(BattleTime());
            }
        };
    }
    void TearDown() override {
        BattleEffects::observer = nullptr;
        VelkOnlineMatch::instance = nullptr;
        BattleFixture::TearDown();
    }

    // A battle of the kind a row names ("wild", "trainer", "online person", "online bot"), opened the way
    // the map or the lobby opens it; the player's monster is the faster, so the player moves first.
    VelkBattle& Open(const std::string& kind) {
        std::shared_ptr<Unit> mine = MakeUnit("GNOB", 30);
        std::shared_ptr<Unit> theirs = MakeUnit("HOBYN", 30);
        mine->speed = 80;
        theirs->speed = 10;
        SetParty({mine});
        if (!kind.starts_with("online")) {
            BattleOpener::Override(&opener);
            VelkBattle::backgroundToUse = "route-1";
            SetEnemies({theirs});
            return OpenBattle(kind == "trainer");
        }
        BattleOpener::Override(nullptr);
        auto match = std::make_shared<VelkOnlineMatch>();
        VelkOnlineMatch::instance = match;
        // The lobby starts first (it resets the match), then the duel's match is set up as found.
        lobby = engine::GameObject::Create("Lobby")->AddComponent<VelkMultiplayerLobby>();
        RunFrames(1);
        match->sharedSeed = 77;
        match->enemyParty = std::make_shared<Party>();
        match->enemyParty->units = {theirs};
        if (kind == "online bot") {
            match->enemyBot = std::make_shared<VelkOnlineBots::Bot>();
        }
        lobby->searchingForCasualMatch = true; // a duel is handed over only from a search
        lobby->BothPlayersStartupComplete();
        EXPECT_TRUE(match->battleInstance);
        battle = match->battleInstance;
        RunFrames(1);
        openedAtFrame = frame();
        return *battle;
    }
    void AwaitPlayersTurn(VelkBattle& b) {
        for (int i = 0; i < 300 && !Shown(b.actionsBox); ++i) {
            RunFrames(1);
        }
        ASSERT_TRUE(Shown(b.actionsBox));
    }

    VelkMultiplayerLobby* lobby = nullptr;
    std::vector<float> lights;
};

TEST_F(BattleStageTranscriptionTest, SummonTimingsMatchTheTranscription) {
    const std::vector<TranscriptionRow> rows = ReadTranscription("summon-timings.tsv");
    EXPECT_EQ(rows.size(), 8u);
    for (const TranscriptionRow& row : rows) {
        ASSERT_EQ(row.cells.size(), 5u) << "line " << row.line;
        SCOPED_TRACE(row.text());
        VelkBattle& b = Open(row.cells[0]);
        AwaitPlayersTurn(b);
        // The player may act before the opening's own enemy summon has ended; that one must not be timed.
        RunSeconds(3.0f);
        const bool ally = row.cells[1] == "player";
        const engine::Ref<engine::Image>& display = ally ? b.playerDisplay : b.enemyDisplay;
        engine::Transform& panel = b.topAnimationsPanel->transform();
        display->gameObject().SetActive(false);
        const int childrenBefore = panel.childCount();
        lights.clear();
        const float start = BattleTime();
        b.SummonBattler(ally, 0, false, false, false);

        // The thrown trap is the new picture of the trap sprite; it lands when it stops moving.
        engine::Transform* trap = nullptr;
        ASSERT_TRUE(b.RegularZarnTrapSprite);
        for (int i = childrenBefore; i < panel.childCount(); ++i) {
            const auto* image = panel.GetChild(i)->gameObject().GetComponent<engine::Image>();
            if (image && image->sprite() == b.RegularZarnTrapSprite) {
                trap = panel.GetChild(i);
            }
        }
        engine::Ref<engine::Transform> trapRef(trap);
        float landed = -1;
        float onStage = Shown(display) ? 0.0f : -1.0f;
        engine::Vector3 last = trap ? trap->localPosition() : engine::Vector3{};
        for (int i = 0; i < 240 && onStage < 0; ++i) {
            RunFrames(1);
            if (trapRef) {
                const engine::Vector3 now = trapRef->localPosition();
                if (now.x != last.x || now.y != last.y) {
                    landed = -1;
                } else if (landed < 0) {
                    landed = BattleTime() - 1.0f / 60 - start;
                }
                last = now;
            }
            if (Shown(display)) {
                onStage = BattleTime() - start;
            }
        }
        const std::string trapCell = trap == nullptr ? "-"
                                     : landed < 0    ? "never still"
                                                     : MeasuredSeconds(landed, row.cells[2]);
        const std::string lightCell = lights.empty() ? "-" : MeasuredSeconds(lights.front() - start, row.cells[3]);
        // The arrival follows two delays in a row, each ending on the first frame after it is due.
        const std::string stageCell = onStage < 0 ? "never" : MeasuredCell(onStage, row.cells[4], 2.5f / 60);
        const std::string code =
            row.cells[0] + "\t" + row.cells[1] + "\t" + trapCell + "\t" + lightCell + "\t" + stageCell;
        EXPECT_EQ(code, NormalizedRow(row)) << "line " << row.line;
        EXPECT_LE(lights.size(), 1u);
        engine::GameObject::Destroy(&b.gameObject());
        if (lobby) {
            engine::GameObject::Destroy(&lobby->gameObject());
            lobby = nullptr;
        }
        RunFrames(2);
        VelkOnlineMatch::instance = nullptr;
    }
}

TEST_F(BattleStageTranscriptionTest, OnlineCrowdFlashesMatchTheTranscription) {
    const std::vector<TranscriptionRow> rows = ReadTranscription("online-flashes.tsv");
    EXPECT_EQ(rows.size(), 4u);
    VelkBattle& b = Open("online person");
    ASSERT_EQ(b.onlineFlashes.size(), rows.size());
    // Each flash's times of showing and hiding over the first eight seconds, from the battle's start.
    std::map<std::size_t, std::vector<float>> shows, hides;
    std::vector<bool> was(b.onlineFlashes.size(), false);
    for (int i = 0; i < 8 * 60; ++i) {
        for (std::size_t f = 0; f < b.onlineFlashes.size(); ++f) {
            const bool now = Shown(b.onlineFlashes[f]);
            if (now != was[f]) {
                (now ? shows : hides)[f].push_back(BattleTime());
            }
            was[f] = now;
        }
        RunFrames(1);
    }
    for (const TranscriptionRow& row : rows) {
        ASSERT_EQ(row.cells.size(), 4u) << "line " << row.line;
        const std::size_t f = static_cast<std::size_t>(std::stoi(row.cells[0]));
        ASSERT_GE(shows[f].size(), 2u) << "flash " << f << " does not show twice in 8 s";
        ASSERT_GE(hides[f].size(), 1u) << "flash " << f << " never hides";
        const float wait = shows[f][0];
        const float shown = hides[f][0] - shows[f][0];
        // Each repetition waits again before it shows.
        const float rest = shows[f][1] - hides[f][0] - wait;
        // Three frame-rounded times make the rest: it may be off by up to three frames.
        const float step = 3.0f / 60;
        const std::string code = row.cells[0] + "\t" + MeasuredCell(wait, row.cells[1], step) + "\t" +
                                 MeasuredCell(shown, row.cells[2], step) + "\t" +
                                 MeasuredCell(rest, row.cells[3], step);
        EXPECT_EQ(code, NormalizedRow(row)) << "line " << row.line;
    }
}

} // namespace
