// The status ticks, the health bar bands and the bosses whose level stays hidden, held row by row against copies of
// them made by hand apart from the code (tests/data/transcriptions). A headless battle shows each status tick, each
// health and each enemy name, and what it shows is written in the file's own format, so a failure shows both rows.
#include "battle/BattleEffects.h"
#include "battle/BattleScreens.h"
#include "content/species/VelkMonstersMetadata.h"
#include "engine/codec/Utf8.h"
#include "services/music/MusicPlayer.h"
#include "services/text/GameStrings.h"
#include "tests/battle/BattleFixture.h"
#include "tests/battle/StandInMatchLink.h"
#include "tests/support/TranscriptionCells.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

// Checks what a battle shows against tables kept in text files. Each test reads its rows, puts a
// running battle into the state a row describes, and reads the result off the battle's own labels,
// bars, sounds and animator. For ticks and health bands that result is joined with tabs into a row
// of the file's format and compared as one string. Effects arrive through a static observer, which
// collects them with their times between SetUp and TearDown.
class BattleTurnsTranscriptionTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // Only the id and the time are kept; the flag that comes with them plays no part in the
        // tables.
        BattleEffects::observer = [this](int id, bool) { effects.push_back({id, BattleTime()}); };
    }
    void TearDown() override {
        // The callback holds `this`, so it has to go before the fixture does.
        BattleEffects::observer = nullptr;
        BattleFixture::TearDown();
    }

    // A wild battle whose opening has run: the player may act.
    VelkBattle& StartedBattle() { return OpenWildAtThePlayersTurn(20, 20); }

    // The line of ui/battle that reads `text`, as "line N"; the text itself when no line does.
    static std::string LineOf(const std::string& text) {
        for (int line = 1; line <= 120; ++line) {
            if (GameStrings::Get("ui/battle", line) == text) {
                return std::to_string(line);
            }
        }
        return "text \"" + text + "\"";
    }

    struct Effect {
        int id;
        float at;
    };
    // Cleared just before the measured tick of each row, so its first entry is that tick's status
    // effect and a later one can be the impact.
    std::vector<Effect> effects;
};

TEST_F(BattleTurnsTranscriptionTest, MaskedBossesMatchTheTranscription) {
    const std::vector<TranscriptionRow> rows = ReadTranscription("masked-bosses.tsv");
    EXPECT_EQ(rows.size(), 15u);
    std::set<std::string> listed;
    for (const TranscriptionRow& row : rows) {
        listed.insert(row.cells.at(0));
    }
    VelkBattle& b = StartedBattle();
    Unit& enemy = *b.EnemyUnit();
    // The switch and the name are both set before the boxes are refreshed, because the label is
    // read straight afterwards. A missing label gives a text of its own, so the comparison fails
    // with a reason and no null pointer is followed.
    const auto levelText = [&](const std::string& name, bool storyReached) {
        VelkSaveData::current->SetGlobalSwitch(295, storyReached);
        enemy.name = name;
        b.RefreshStatusBoxes();
        const engine::Text* label = BattleScreens::Find<engine::Text>(*b.enemyStatusBox, "LevelLabel");
        return label ? label->text() : std::string("no level label");
    };
    // Built once for all names: the loop changes the enemy's name and the switch, while its level
    // stays as it was.
    const std::string shown = "<color=#ffc000>Lv</color> " + std::to_string(enemy.level);
    const std::string masked = "<color=#ffc000>Lv</color> ???";
    // Every listed name, every species of the game and a few spellings: masked exactly when listed.
    std::vector<std::string> names(listed.begin(), listed.end());
    for (const std::string& species : VelkMonstersMetadata::GetMonsterList()) {
        names.push_back(engine::Utf8::ToUpper(species));
    }
    names.insert(names.end(), {"Titan", "titan", "TITAN2", "VENTRAS", ""});
    for (const std::string& name : names) {
        // The expectation comes from the table itself, looked up in capitals: "titan" and "Titan"
        // are both sought as "TITAN". The extra spellings and the empty name are judged by the
        // same lookup.
        const bool expected = listed.contains(engine::Utf8::ToUpper(name));
        EXPECT_EQ(levelText(name, false), expected ? masked : shown) << name;
        // With switch 295 on, no name is masked any more, listed or not.
        EXPECT_EQ(levelText(name, true), shown) << name << " after the story reached switch 295";
    }
}

// Each row goes through two stages: four quick ticks find how much the status takes and when, then
// a fifth tick is watched for its sound, effect, label, picture and aftermath.
TEST_F(BattleTurnsTranscriptionTest, StatusTicksMatchTheTranscription) {
    const std::vector<TranscriptionRow> rows = ReadTranscription("status-ticks.tsv");
    EXPECT_EQ(rows.size(), 7u);
    VelkBattle& b = StartedBattle();
    std::shared_ptr<Unit> enemy = b.enemyParty->units.at(0);
    MusicPlayer& music = *MusicPlayer::instance;
    const std::string folder = "Velk/PROJECT/resources/audio/sfx/";
    for (const TranscriptionRow& row : rows) {
        // The row is indexed up to its eighth cell below, so a short row must stop the test here.
        ASSERT_EQ(row.cells.size(), 9u) << "line " << row.line;
        SCOPED_TRACE(row.cells[0]);
        // A tick of the enemy's status at `maxHP` full hit points, online or not: the hit points it takes.
        const auto damageOf = [&](int maxHP, bool onlineDuel, bool tryingToMove) {
            // Hit points and status are written afresh for each tick, so that losses do not add up
            // from one measurement to the next.
            enemy->hp = enemy->maxHP = maxHP;
            enemy->currentStatusEffect = StatusEffect{row.cells[0], 5};
            if (onlineDuel) {
                // A link makes the battle count as online for this one tick; it is taken away
                // right after the call, so the next measurement starts offline again.
                b.online = std::make_shared<StandInMatchLink>();
            }
            const float delay = b.InterpretStatusEffect(false, false, tryingToMove, false);
            b.online = nullptr;
            EXPECT_FLOAT_EQ(delay, 1.85f);
            return maxHP - enemy->hp;
        };
        // 420 divides evenly by many small numbers, so a fixed share comes out whole: a loss of 42
        // reads as a divisor of 10.
        const int offline = damageOf(420, false, false);
        // At 420000 hit points a tenth would be 42000, so this tick shows whether the loss stops
        // at 300.
        const int capped = damageOf(420000, false, false);
        const int onlineStill = damageOf(420, true, false);
        const int onlineMoving = damageOf(420, true, true);
        // Lets the late parts of these four ticks play out, so that none of them is taken for part
        // of the measured one.
        RunSeconds(2.5f);
        std::string divisor = "-";
        std::string when = "-";
        // A status that takes nothing keeps both cells at "-"; the guard also keeps zero out of
        // the division.
        if (offline > 0) {
            divisor = 420 % offline == 0 ? std::to_string(420 / offline) : "420 hp take " + std::to_string(offline);
            if (capped != 300) {
                divisor += " (takes " + std::to_string(capped) + " of 420000, not 300)";
            }
            // An online tick that takes as much without a move attempt means "always". A loss of
            // 42 offline, 0 online at rest and 42 online while trying to move gives the second
            // wording; any other mix prints its numbers.
            when = onlineStill == offline ? "always"
                   : onlineMoving == offline && onlineStill == 0
                       ? "offline or trying to move"
                       : "online " + std::to_string(onlineStill) + " / " + std::to_string(onlineMoving);
        }

        // The measured tick: its sound, effect, label, picture, and what follows the damage.
        enemy->hp = enemy->maxHP = 420;
        enemy->currentStatusEffect = StatusEffect{row.cells[0], 5};
        // Animation, colour and clip are put back to a known state, so whatever differs afterwards
        // was caused by this tick.
        b.enemyAnimator.Play("IDLE");
        b.enemyDisplay->SetColor(engine::Color::White());
        music.secondarySoundEffectsSource->SetClip(nullptr);
        // Labels of earlier ticks may still hang in the container, so only children added from
        // this index on are looked at.
        const int labelsBefore = b.damageLabelsContainer->transform().childCount();
        effects.clear();
        const float start = BattleTime();
        b.InterpretStatusEffect(false, false, false, false);

        // Sound, effect, label and picture are all read before another frame runs: they must be
        // set inside the call, whereas the impact and the blinking come later.
        const auto& clip = music.secondarySoundEffectsSource->clip();
        std::string sound = clip ? clip->name() : std::string("none");
        // The table names sounds relative to this folder; a clip from anywhere else keeps its full
        // name and so fails visibly.
        if (sound.starts_with(folder)) {
            sound = sound.substr(folder.size());
        }
        const std::string effect = effects.empty() ? "none" : std::to_string(effects.front().id);
        std::string line = "no label";
        for (int i = labelsBefore; i < b.damageLabelsContainer->transform().childCount(); ++i) {
            if (const auto* label =
                    b.damageLabelsContainer->transform().GetChild(i)->gameObject().GetComponent<engine::Text>()) {
                line = LineOf(label->text());
            }
        }
        // The first "HIT" frame is held as long as the animator's timer lies below zero.
        const float hold = b.enemyAnimator.frameTimer == 0 ? 0.0f : -b.enemyAnimator.frameTimer;
        // The timer runs up from a negative start, so -0.5 means that the first frame is held for
        // 0.5 seconds. Any other state prints "unchanged" for "IDLE" or the animation's name.
        const std::string picture = b.enemyAnimator.animation == "HIT" && b.enemyAnimator.frameIndex == 0
                                        ? CellNumber(hold)
                                    : b.enemyAnimator.animation == "IDLE" ? "unchanged"
                                                                          : b.enemyAnimator.animation;
        bool blinked = false;
        bool tinted = false;
        // 150 frames are 2.5 seconds, looked at one by one because a blink or a red flash may last
        // only briefly; once seen, it stays noted.
        for (int i = 0; i < 150; ++i) {
            RunFrames(1);
            const engine::Color c = b.enemyDisplay->color();
            blinked = blinked || c.a < 0.01f;
            tinted = tinted || (c.r > 0.99f && c.g < 0.01f && c.b < 0.01f);
        }
        std::string impact = "-";
        // The first effect 504 is taken as the impact and timed from the start of the tick;
        // without one the cell stays "-".
        for (const Effect& e : effects) {
            if (e.id == 504) {
                impact = MeasuredSeconds(e.at - start, row.cells[7]);
                break;
            }
        }
        const std::string after = blinked && tinted ? "blink and flicker"
                                  : blinked         ? "blink"
                                  : tinted          ? "flicker"
                                                    : "-";
        const std::string code = row.cells[0] + "\t" + sound + "\t" + effect + "\t" + line + "\t" + picture + "\t" +
                                 divisor + "\t" + when + "\t" + impact + "\t" + after;
        EXPECT_EQ(code, NormalizedRow(row)) << "line " << row.line;
        // Catches surplus effects that the row cannot show, since its cells hold just the first
        // effect and the impact.
        EXPECT_EQ(effects.size(), row.cells[7] == "-" ? 1u : 2u) << "the status effect, then the impact if any";
    }
}

TEST_F(BattleTurnsTranscriptionTest, HealthBandsMatchTheTranscription) {
    const std::vector<TranscriptionRow> rows = ReadTranscription("health-bands.tsv");
    VelkBattle& b = StartedBattle();
    Unit& player = *b.PlayerUnit();
    Unit& enemy = *b.EnemyUnit();
    // With a maximum of 100, hit points and percent are the same number.
    player.maxHP = enemy.maxHP = 100;
    // Compares the bar with three exact colours; any other shade or a missing bar gets a text of
    // its own, which no proper row contains.
    const auto colourOf = [](const engine::Ref<engine::GameObject>& box) {
        const auto* bar = BattleScreens::Find<engine::Image>(*box, "HPBar");
        if (!bar) {
            return std::string("no bar");
        }
        const engine::Color c = bar->color();
        return c == engine::Color{1, 0, 0, 1}   ? std::string("red")
               : c == engine::Color{1, 1, 0, 1} ? std::string("yellow")
               : c == engine::Color{0, 1, 0, 1} ? std::string("green")
                                                : std::string("another colour");
    };
    // What the boxes show at `hp` of 100, as the file's last two cells.
    const auto shown = [&](int hp) {
        // Both units get the same value, and the enemy's bar is mentioned only when it differs
        // from the player's. A matching row therefore vouches for both bars.
        player.hp = enemy.hp = hp;
        b.RefreshStatusBoxes();
        const std::string colour = colourOf(b.playerStatusBox);
        const std::string enemyColour = colourOf(b.enemyStatusBox);
        return colour + "\t" + (b.lowHPSource->enabled() ? "yes" : "no") +
               (enemyColour == colour ? "" : " (the enemy's bar " + enemyColour + ")");
    };
    // The first value that no row has covered yet. If a run ends at 20, the next one has to begin
    // at 21, so a gap or an overlap between rows is reported.
    int next = 0;
    for (const TranscriptionRow& row : rows) {
        ASSERT_EQ(row.cells.size(), 3u) << "line " << row.line;
        const std::vector<int> run = TranscribedIds(row.cells[0]);
        EXPECT_EQ(run.front(), next) << "line " << row.line << ": the runs must follow one another from 0";
        next = run.back() + 1;
        // The run's cells when every value in it shows the same, else each value with what it shows.
        std::set<std::string> seen;
        std::string each;
        for (const int hp : run) {
            // Equal results fall together in the set: one entry means that the whole run agrees
            // and can be written as one row, otherwise every value is listed with what it showed.
            seen.insert(shown(hp));
            each += " " + std::to_string(hp) + "=" + shown(hp);
        }
        const std::string code = row.cells[0] + "\t" + (seen.size() == 1 ? *seen.begin() : "varies:" + each);
        EXPECT_EQ(code, row.text()) << "line " << row.line;
    }
    // The last run has to end at 100, so the table reaches from empty to full health.
    EXPECT_EQ(next, 101);
}

} // namespace
