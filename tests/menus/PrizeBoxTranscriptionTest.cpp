// The prize-box screen held against hand-made copies of its rules: the confirmation of each kind with and
// without the diamonds, and its timelines (the confirmation, the opening view, leaving it, the opening and
// the reset after OK) measured frame by frame on the real screen opened from the map.
#include "engine/core/GameObject.h"
#include "menus/ItemScreenUi.h"
#include "menus/VelkWheel.h"
#include "platform/premium/VelkPremium.h"
#include "services/text/GameStrings.h"
#include "tests/menus/ItemScreensWorld.h"
#include "tests/support/TranscriptionCells.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using Values = std::optional<std::vector<float>>;

// One watched property: its name in the copy, how to read it (none: the object is not there) and how
// many decimals its value shows with (-1: a yes or no).
struct Probe {
    std::string thing;
    // Called once for each sample. It refers to the wheel's own fields, so the wheel must outlive
    // the probe.
    std::function<Values()> read;
    // Affects only how the final value is written; changes are looked for at three decimals
    // whatever stands here.
    int decimals;
};

// Writes one sample as a table cell: "-" when the object is missing, otherwise the values joined
// by commas. With two decimals 0.456 is rounded to 0.46; with -1 any value but zero becomes "yes".
std::string Written(const Values& values, int decimals) {
    if (!values) {
        return "-";
    }
    std::string text;
    for (const float value : *values) {
        const float step = std::pow(10.0f, static_cast<float>(std::max(decimals, 0)));
        const std::string cell =
            decimals < 0 ? (value != 0 ? "yes" : "no") : CellNumber(std::round(value * step) / step);
        text += (text.empty() ? "" : ",") + cell;
    }
    return text;
}

// One change of one property: it begins `start` seconds after the press, lasts `duration` seconds
// (0 for a step) and ends at `value`.
struct Measured {
    std::string thing;
    float start;
    float duration;
    std::string value;
};

// The changes of each probe over the samples taken at `times`: runs of changed samples (gaps of two
// unchanged samples or fewer belong to the run); a run of one change is a step at its sample.
std::vector<Measured> Runs(const std::vector<Probe>& probes, const std::vector<float>& times,
                           const std::vector<std::vector<Values>>& samples) {
    std::vector<Measured> runs;
    for (std::size_t p = 0; p < probes.size(); ++p) {
        std::vector<std::size_t> changed;
        for (std::size_t k = 1; k < samples.size(); ++k) {
            // Compared as text, so drift that does not show at three decimals is no change, while
            // an object that appears or vanishes is one, because a missing object is written as
            // "-".
            if (Written(samples[k][p], 3) != Written(samples[k - 1][p], 3)) {
                changed.push_back(k);
            }
        }
        for (std::size_t i = 0; i < changed.size();) {
            std::size_t j = i;
            // Indexes 3 apart have two unchanged samples between them. With changes at samples 5,
            // 6, 9 and 13, 9 - 6 = 3 joins the run and 13 - 9 = 4 starts a new one, giving runs 5
            // to 9 and 13 alone.
            while (j + 1 < changed.size() && changed[j + 1] - changed[j] <= 3) {
                ++j;
            }
            const std::size_t first = changed[i];
            const std::size_t last = changed[j];
            // A longer run set off from the sample before its first change, so it starts there:
            // changes at 5 to 9 run from times[4] to times[9]. The index cannot fall below 0,
            // because the search for changes begins at sample 1.
            const float start = i == j ? times[first] : times[first - 1];
            runs.push_back(
                {probes[p].thing, start, times[last] - start, Written(samples[last][p], probes[p].decimals)});
            i = j + 1;
        }
    }
    return runs;
}

// A timeline test opens the wheel in a known state and has Record press a button and sample the
// probes on every frame. Runs condenses the samples into changes, and Compare holds these against
// the copy's rows.
class PrizeBoxTranscriptionTest : public ItemScreensWorld {
protected:
    // Hides the base fixture's OpenWheel. It sets the wallet and the golden boxes before the
    // screen opens and returns once the 1.5 s gate is past. Each call starts again from a plain
    // map, so use the wheel it returns and not one from an earlier call.
    VelkWheel& OpenWheel(int diamonds, int goldenBoxes) {
        StartOnPlainMap();
        // A single unit leaves room in the party, so a won creature can join it without a swap.
        save().playerParty.units = {MakeUnit("GNOB", 10)};
        save().SetDiamonds(diamonds);
        save().SetGoldenBoxes(goldenBoxes);
        map().WheelButtonPressed();
        RunFrames(1);
        VelkWheel& wheel = *map().WheelContainer->GetComponent<VelkWheel>();
        RunSeconds(1.6f);
        return wheel;
    }

    // Builds the list of everything watched. The readers hold references to the wheel's fields and
    // not copies, so an object created, replaced or destroyed during the recording is seen at the
    // next sample.
    std::vector<Probe> Probes(VelkWheel& w) {
        const auto x = [](const VelkWheel::Object& o) {
            return [&o]() -> Values { return o ? Values{{o->transform().localPosition().x}} : std::nullopt; };
        };
        const auto y = [](const VelkWheel::Object& o) {
            return [&o]() -> Values { return o ? Values{{o->transform().localPosition().y}} : std::nullopt; };
        };
        const auto place = [](const VelkWheel::Object& o) {
            return [&o]() -> Values {
                return o ? Values{{o->transform().localPosition().x, o->transform().localPosition().y}} : std::nullopt;
            };
        };
        const auto scale = [](const VelkWheel::Object& o) {
            return [&o]() -> Values { return o ? Values{{o->transform().localScale().x}} : std::nullopt; };
        };
        const auto turn = [](const VelkWheel::Object& o) {
            return [&o]() -> Values { return o ? Values{{o->transform().localRotationZ()}} : std::nullopt; };
        };
        const auto alpha = [](const VelkWheel::Object& o) {
            // A missing object and an object without an image both read as not there.
            return [&o]() -> Values {
                const engine::Image* image = o ? o->GetComponent<engine::Image>() : nullptr;
                return image ? Values{{image->color().a}} : std::nullopt;
            };
        };
        // Reads the object's own switch and ignores its parents. A missing object counts as "no"
        // here and not as "-", so creating an object that stays hidden is no change.
        const auto shown = [](const VelkWheel::Object& o) {
            return [&o]() -> Values { return Values{{o && o->activeSelf() ? 1.0f : 0.0f}}; };
        };
        const auto flag = [](const bool& value) {
            return [&value]() -> Values { return Values{{value ? 1.0f : 0.0f}}; };
        };
        const auto image = [](const engine::Ref<engine::Image>& i) {
            return [&i]() -> Values { return i ? Values{{i->color().a}} : std::nullopt; };
        };
        // The names are the keys by which Compare finds the copy's rows, so they must match its
        // second column letter for letter.
        std::vector<Probe> probes = {
            {"confirmation shown", shown(w.confirmationScreen), -1},
            {"window scale",
             [&w]() -> Values {
                 const engine::Vector3 s = w.confirmationWindow->transform().localScale();
                 return Values{{s.x, s.y}};
             },
             2},
            {"yes scale", scale(w.yesButton), 2},
            {"no scale", scale(w.noButton), 2},
            {"opening view", [&w]() -> Values { return Values{{w.goldenScene || w.silverScene ? 1.0f : 0.0f}}; }, -1},
            {"exit locked", flag(w.exitLocked), -1},
            {"cache cleared", flag(w.cacheCleared), -1},
            {"labels shown",
             [&w]() -> Values { return Values{{w.goldLabel->gameObject().activeSelf() ? 1.0f : 0.0f}}; }, -1},
            {"tap hint shown", shown(w.tapBG), -1},
            {"black y", y(w.blackBox), 0},
            {"wallet x", x(w.walletButton), 0},
            {"exit x", x(w.exitButton), 0},
            {"open y", y(w.openButton), 0},
            {"remaining x", [&w]() -> Values { return Values{{w.remainingLabel->transform().localPosition().x}}; }, 0},
            {"gold place", place(w.goldBox), 0},
            {"gold scale", scale(w.goldBox), 2},
            {"gold turn", turn(w.goldBox), 0},
            {"gold image alpha", alpha(w.goldBox), 2},
            {"silver place", place(w.silverBox), 0},
            {"silver scale", scale(w.silverBox), 2},
            {"silver turn", turn(w.silverBox), 0},
            {"silver image alpha", alpha(w.silverBox), 2},
            {"gold lid place", place(w.goldTop), 0},
            {"gold lid turn", turn(w.goldTop), 0},
            {"gold lid scale", scale(w.goldTop), 2},
            {"gold lid alpha", alpha(w.goldTop), 2},
            {"silver lid place", place(w.silverTop), 0},
            {"silver lid turn", turn(w.silverTop), 0},
            {"silver lid scale", scale(w.silverTop), 2},
            {"silver lid alpha", alpha(w.silverTop), 2},
            {"gold body alpha", image(w.goldBottom), 2},
            {"silver body alpha", image(w.silverBottom), 2},
            {"sparkle shown",
             [&w]() -> Values { return Values{{w.animatedGoldBoxDisplay->gameObject().activeSelf() ? 1.0f : 0.0f}}; },
             -1},
            {"glow alpha", alpha(w.goldGlow), 2},
            {"creature alpha", alpha(w.monsterDisplay), 2},
            {"creature scale", scale(w.monsterDisplay), 2},
            {"creature place", place(w.monsterDisplay), 0},
            {"reward glow alpha", alpha(w.rewardGlow1), 2},
            {"reward window shown", shown(w.rewardWindow), -1},
            {"reward window y", y(w.rewardWindow), 0},
            {"choice shown", shown(w.postActionScreen), -1},
            {"ok shown", shown(w.okButton), -1},
        };
        for (const char* sound :
             {"Select", "Back", "Open", "JIGGLE", "SpawningSound", "VictoryFanfare", "OLD-SELECT", "OLD-CURSOR"}) {
            // A sound is watched through its play count: each play is a step, and the value is the
            // total since the recording began. Plays three frames apart or closer merge into one
            // run.
            probes.push_back({std::string("sound ") + sound,
                              [this, sound]() -> Values { return Values{{static_cast<float>(TimesPlayed(sound))}}; },
                              0});
        }
        return probes;
    }

    // Runs `press` and `seconds` after it, sampling every probe before the press, right after it and at
    // the end of every frame; what changed, run by run.
    std::vector<Measured> Record(VelkWheel& wheel, const std::function<void()>& press, float seconds) {
        const std::vector<Probe> probes = Probes(wheel);
        const auto sample = [&] {
            std::vector<Values> row;
            for (const Probe& probe : probes) {
                row.push_back(probe.read());
            }
            return row;
        };
        // Clears the counts before the first sample, so the sound probes start from 0 and earlier
        // sounds do not enter the timeline.
        ForgetSounds();
        // Two samples share time 0, one before the press and one right after it. Something the
        // press changes at once thus differs between samples 0 and 1 and is reported as a step at
        // 0 s.
        std::vector<float> times = {0, 0};
        std::vector<std::vector<Values>> samples = {sample()};
        press();
        samples.push_back(sample());
        for (int frame = 1; frame <= Frames(seconds); ++frame) {
            RunFrames(1);
            // Frames are stamped at 60 to the second, so frame 30 is 0.5 s. Each frame adds one
            // time and one sample, which keeps the two lists in step for Runs.
            times.push_back(frame / 60.0f);
            samples.push_back(sample());
        }
        return Runs(probes, times, samples);
    }

    // The measured runs of `timeline` against the copy's rows for it, thing by thing in time order.
    static void Compare(const std::string& timeline, const std::vector<Measured>& measured) {
        // Keeps the order for reporting: first the copy's things as its rows list them, then those
        // that changed only in the game.
        std::vector<std::string> things;
        std::map<std::string, std::vector<TranscriptionRow>> copy;
        for (const TranscriptionRow& row : ReadTranscription("prize-box-timelines.tsv")) {
            if (row.cells.at(0) == timeline) {
                if (!copy.contains(row.cells.at(1))) {
                    things.push_back(row.cells.at(1));
                }
                copy[row.cells.at(1)].push_back(row);
            }
        }
        std::map<std::string, std::vector<Measured>> game;
        for (const Measured& run : measured) {
            // A change the copy does not mention is added too, so it fails the comparison instead
            // of being dropped.
            if (!copy.contains(run.thing) && !game.contains(run.thing)) {
                things.push_back(run.thing);
            }
            game[run.thing].push_back(run);
        }
        for (const std::string& thing : things) {
            // Indexing the maps creates an empty list for a thing that only one side has, so the
            // loop below treats it like any other.
            const std::vector<TranscriptionRow>& rows = copy[thing];
            const std::vector<Measured>& runs = game[thing];
            // Rows and runs are paired by position up to the longer list. With three rows and two
            // runs, the third row is compared with "(nothing)", and an extra run is likewise held
            // against "(nothing)".
            for (std::size_t i = 0; i < std::max(rows.size(), runs.size()); ++i) {
                const TranscriptionRow* row = i < rows.size() ? &rows[i] : nullptr;
                std::string seen = "(nothing)";
                if (i < runs.size()) {
                    // The copy's own cells go to the helpers along with the measured times, and
                    // the duration also gets two and a half frames, about 0.042 s. The value is
                    // added as written, with no such allowance.
                    seen = timeline + "\t" + thing + "\t" + MeasuredSeconds(runs[i].start, row ? row->cells[2] : "") +
                           "\t" + MeasuredCell(runs[i].duration, row ? row->cells[3] : "", 2.5f / 60) + "\t" +
                           runs[i].value;
                }
                EXPECT_EQ(seen, row ? NormalizedRow(*row) : "(nothing)")
                    << (row ? "line " + std::to_string(row->line) : timeline + ": a change the copy does not list");
            }
        }
    }
};

TEST_F(PrizeBoxTranscriptionTest, TheConfirmationModesMatchTheCopy) {
    for (const TranscriptionRow& row : ReadTranscription("prize-box-confirmation.tsv")) {
        // The cells are indexed without checks further down, so a row of another length ends the
        // test here.
        ASSERT_EQ(row.cells.size(), 9u) << "line " << row.line;
        const bool golden = row.cells[0] == "golden";
        const std::string& held = row.cells[1];
        // A cell such as "500>100" means 500 diamonds when the screen opens and 100 by the time of
        // the answer. Without the ">" the whole cell is the opening balance, since substr accepts
        // npos as a length.
        const std::size_t fall = held.find('>');
        VelkWheel& wheel = OpenWheel(std::stoi(held.substr(0, fall)), 0);
        // With no box of either kind in stock, a press asks about buying instead of going to the
        // opening view.
        save().SetSilverBoxes(0);
        ForgetSounds();
        golden ? wheel.PressedGoldenButton() : wheel.PressedSilverButton();
        const std::string sound = SoundPlayed("Select") ? "Select" : SoundPlayed("OLD-ERROR") ? "OLD-ERROR" : "-";
        std::string line = "-";
        // The label is matched against the three possible texts to recover its number; "-" remains
        // when none fits.
        for (const int n : {6, 7, 8}) {
            if (wheel.confirmationLabel->text() == GameStrings::Get("ui/wheel", n)) {
                line = std::to_string(n);
            }
        }
        // Mode, sound and text are all taken before the answer, so the row records what the press
        // alone chose.
        const int mode = wheel.confirmationMode;
        RunSeconds(0.6f);
        // The balance changes while the question is open, which shows whether the answer goes by
        // the old balance or the new one.
        if (fall != std::string::npos) {
            save().SetDiamonds(std::stoi(held.substr(fall + 1)));
        }
        row.cells[2] == "yes" ? wheel.BuyYesPressed() : wheel.BuyNoPressed();
        RunSeconds(0.6f);
        const bool store = engine::GameObject::Find("VelkPremium") != nullptr;
        // The opening view is looked at first, so "store" is reported only when neither box's view
        // is open.
        const std::string view = wheel.goldenScene || wheel.silverScene ? "opening" : store ? "store" : "selection";
        const std::vector<std::string> game = {
            row.cells[0],
            held,
            row.cells[2],
            std::to_string(mode),
            sound,
            line,
            std::to_string(save().GetDiamonds()),
            std::to_string(golden ? save().GetGoldenBoxes() : save().GetSilverBoxes()),
            view};
        // The first three cells come from the row itself and always match; they are there to name
        // the case when another cell differs.
        EXPECT_EQ(game, row.cells) << "line " << row.line;
        // The store is looked up by object name, so one left open could be taken for the result of
        // the next row.
        if (store) {
            engine::GameObject::Find("VelkPremium")->GetComponent<VelkPremium>()->ExitButtonPressed();
            RunSeconds(1);
        }
    }
}

TEST_F(PrizeBoxTranscriptionTest, TheConfirmationTimelinesMatchTheCopy) {
    VelkWheel& golden = OpenWheel(500, 0);
    Compare("confirm-golden", Record(
                                  golden, [&] { golden.PressedGoldenButton(); }, 1.0f));
    // Recorded on the same wheel, one second after the golden press, so the confirmation is open
    // when the no is given.
    Compare("answer-no", Record(
                             golden, [&] { golden.BuyNoPressed(); }, 1.0f));
    // A fresh wheel, so nothing left from the golden box's timelines enters the silver one.
    VelkWheel& silver = OpenWheel(500, 0);
    Compare("confirm-silver", Record(
                                  silver, [&] { silver.PressedSilverButton(); }, 1.0f));
}

TEST_F(PrizeBoxTranscriptionTest, TheOpeningViewAndLeavingItMatchTheCopy) {
    // One golden box in stock and no diamonds: the press goes straight to the opening view.
    VelkWheel& wheel = OpenWheel(0, 1);
    Compare("choose", Record(
                          wheel, [&] { wheel.PressedGoldenButton(); }, 2.0f));
    // The first wheel has already run 2.0 s, past the shake at 1.4 s, so leaving is recorded on a
    // new one stopped at 1.3 s.
    VelkWheel& again = OpenWheel(0, 1);
    again.PressedGoldenButton();
    // Past the opening view's last move (1.2 s) and before the box's second shake (1.4 s).
    RunSeconds(1.3f);
    Compare("leave", Record(
                         again, [&] { again.ExitButtonPressed(); }, 1.6f));
}

TEST_F(PrizeBoxTranscriptionTest, TheOpeningAndTheResetMatchTheCopy) {
    VelkWheel& wheel = OpenWheel(0, 1);
    wheel.PressedGoldenButton();
    RunSeconds(1.3f);
    // 6.0 s take in the whole opening, as the placement choice appears 5.6 s after the press.
    Compare("open", Record(
                        wheel, [&] { wheel.PressedOpenButton(); }, 6.0f));
    // The creature has to be placed before OK is pressed. The party holds one unit, so it joins
    // directly and no swap page opens.
    wheel.ToPartyButtonPressed();
    RunSeconds(0.3f);
    // Runs a little past the 2.5 s for which presses stay locked after OK.
    Compare("reset", Record(
                         wheel, [&] { wheel.OKPressed(); }, 2.7f));
}

TEST_F(PrizeBoxTranscriptionTest, TheSilverOpeningMatchesTheCopy) {
    VelkWheel& wheel = OpenWheel(0, 0);
    // OpenWheel takes only golden boxes, so the silver one is put in the save before the press
    // that needs it.
    save().SetSilverBoxes(1);
    wheel.PressedSilverButton();
    RunSeconds(1.3f);
    Compare("open-silver", Record(
                               wheel, [&] { wheel.PressedOpenButton(); }, 6.0f));
}

// Opens the swap page in the phone and the desktop edition with the same six units, and compares
// what each slot shows with its row in the copy.
TEST_F(PrizeBoxTranscriptionTest, TheSwapPageSlotsMatchTheCopy) {
    struct Member {
        const char* species;
        int hp, maxHP;
    };
    // The hp values sit close to thirds: 67 and 66 of 100 lie either side of two thirds, 34 and 33
    // either side of one third, and 2 of 3 is exactly two thirds. The last unit has none left.
    const Member party[] = {{"GNOB", 67, 100},    {"HOBYN", 66, 100}, {"PLATYFOO", 34, 100},
                            {"MUSTINO", 33, 100}, {"IGNIA", 2, 3},    {"FROPIP", 0, 50}};
    const auto copy = ReadTranscription("prize-box-swap-slots.tsv");
    // Runs on through both editions, phone rows first: slot 3 of the desktop pass is row 6 + 3 =
    // 9, counted from 0.
    std::size_t next = 0;
    for (const bool desktop : {false, true}) {
        // Chosen before the wheel is opened, so the screen is built under that edition.
        edition.Select(desktop);
        VelkWheel& wheel = OpenWheel(0, 1);
        // Replaces OpenWheel's single unit with six. Only a full party brings up the swap page
        // when the creature is sent to the party.
        save().playerParty.units.clear();
        for (int i = 0; i < 6; ++i) {
            std::shared_ptr<Unit> unit = MakeUnit(party[i].species, 5 + i);
            unit->hp = party[i].hp;
            unit->maxHP = party[i].maxHP;
            unit->mp = 20;
            unit->maxMP = 30;
            save().playerParty.units.push_back(unit);
        }
        wheel.PressedGoldenButton();
        RunSeconds(1.3f);
        wheel.PressedOpenButton();
        // The choice appears 5.6 s after the press, so 5.8 s is enough to send the creature to the
        // party.
        RunSeconds(5.8f);
        wheel.ToPartyButtonPressed();
        for (int i = 0; i < 6; ++i, ++next) {
            // Ends the test if the copy has too few rows, before the index below could run past
            // its end.
            ASSERT_LT(next, copy.size());
            engine::GameObject& slot = *wheel.partySlots[static_cast<std::size_t>(i)];
            const auto label = [&](const char* child) {
                return ItemScreenUi::Child<engine::Text>(slot, child)->text();
            };
            const engine::Image& bar = *ItemScreenUi::Child<engine::Image>(slot, "HPBar");
            const engine::Color c = bar.color();
            // The colours must match exactly; any other shade is written as "other" and shows up
            // in the comparison.
            const std::string colour = c == engine::Color{0, 1, 0, 1}   ? "green"
                                       : c == engine::Color{1, 1, 0, 1} ? "yellow"
                                       : c == engine::Color{1, 0, 0, 1} ? "red"
                                                                        : "other";
            // Scales are rounded to hundredths, so 0.6667 is compared as 0.67.
            const auto rounded = [](float value) { return CellNumber(std::round(value * 100) / 100); };
            const std::vector<std::string> game = {
                desktop ? "desktop" : "phone",
                std::to_string(i),
                label("Name"),
                label("Level"),
                label("HPLabel"),
                label("StaminaLabel"),
                rounded(bar.transform().localScale().x),
                colour,
                rounded(ItemScreenUi::Child<engine::Image>(slot, "MonsterDisplay")->transform().localScale().x)};
            EXPECT_EQ(game, copy[next].cells) << "line " << copy[next].line;
        }
    }
    // Goes back to the phone edition, the one the loop began with.
    edition.Select(false);
    // Surplus rows in the copy fail here: two editions of six slots must use up exactly 12.
    EXPECT_EQ(next, copy.size());
}

} // namespace
