// The people, signs and doors of the three older maps: every script line reads (a known keyword, enough
// fields, numbers where numbers go) and every text, portrait and interior it names exists in all six
// languages; the forest's first morning and its elder played with taps; what the others open.
#include "core/model/Party.h"
#include "core/model/Unit.h"
#include "core/save/VelkSaveData.h"
#include "engine/codec/Utf8.h"
#include "engine/resources/Resources.h"
#include "legacy/battle/BattleScreenController.h"
#include "legacy/interiors/InteriorController.h"
#include "legacy/interiors/InteriorHealingController.h"
#include "legacy/interiors/Interiors.h"
#include "legacy/starter/StarterScreenController.h"
#include "services/text/GameStrings.h"
#include "tests/legacy/LegacyFieldFixture.h"

#include <gtest/gtest.h>

namespace {

// The counts and event names expected below belong to these three maps; a further map changes the
// total of scripts.
constexpr const char* kMaps[] = {"001-FOREST", "003-ROUTE-101-1", "004-ROUTE-102"};
constexpr const char* kLanguages[] = {"ENGLISH", "SPANISH", "FRENCH", "GERMAN", "KOREAN", "CHINESE"};

// Adds to the field fixture what scripts need: a language, the loaded interiors and an empty save
// whose party can take the starter.
class LegacyMapPeopleTest : public LegacyFieldFixture {
protected:
    void SetUp() override {
        LegacyFieldFixture::SetUp();
        GameStrings::SetupLanguage("ENGLISH");
        Interiors::Load();
        VelkSaveData::current = std::make_shared<VelkSaveData>();
    }
    // The language is global and the tests below switch it, so English is restored even when a
    // test stops halfway.
    void TearDown() override {
        VelkSaveData::current = nullptr;
        GameStrings::SetupLanguage("ENGLISH");
        LegacyFieldFixture::TearDown();
    }

    void Tap() {
        // The press and the release are set for the next two frames, and both of these are then
        // run, so the tap is over when this returns.
        input().PointerDown(frame() + 1, Screen(0, 200));
        input().PointerUp(frame() + 2, Screen(0, 200));
        RunFrames(2);
    }
    // Waits out the message box's half second, then taps it.
    void NextMessage() {
        // At sixty frames a second the half second lasts 30 frames; the 31st makes sure that it
        // has passed. A tap that came earlier would not close the message.
        RunFrames(31);
        Tap();
    }

    // The texts a command line shows: {table, line} pairs.
    static std::vector<std::pair<std::string, int>> Texts(const std::vector<std::string>& f) {
        // A field that is missing its number becomes -1, which keeps the lookup going so that the
        // test can report the line.
        const auto number = [&](std::size_t i) { return EventScript::Int(f[i]).value_or(-1); };
        const std::string keyword = engine::Utf8::Trim(f[0]);
        std::vector<std::pair<std::string, int>> texts;
        if (keyword == "MESSAGE") {
            texts.emplace_back(f[2], number(3));
            // The speaker of a message is either written out or given as a number. Only a number
            // refers to the NAMES table and needs a text there.
            if (EventScript::Int(f[1])) {
                texts.emplace_back("NAMES", number(1));
            }
        } else if (keyword == "CHOICE") {
            texts.emplace_back(f[2], number(3));
            texts.emplace_back(f[2], f.size() == 6 ? number(4) : 0);
            texts.emplace_back(f[2], f.size() == 6 ? number(5) : 0);
        } else if (keyword == "NOTIFICATION") {
            texts.emplace_back(f[1], number(2));
        }
        // Keywords that show no text give an empty list, so the caller can pass every command
        // through here.
        return texts;
    }
};

// Reads each script as text without playing it, so that branches which a playthrough would miss
// are covered too.
TEST_F(LegacyMapPeopleTest, EveryScriptLineReadsAndNamesWhatExists) {
    int scripts = 0;
    for (const char* map : kMaps) {
        FieldScreenController& field = StartField(map, 7, 6, "DOWN", false);
        for (const auto& ev : field.mapEvents) {
            // Critters need no script, so they are neither examined nor counted.
            if (ev->critter) {
                continue;
            }
            EXPECT_FALSE(ev->eventCommands.empty()) << map << ": " << ev->name << " has a script";
            ++scripts;
            for (const std::string& text : ev->eventCommands) {
                if (text.empty() || text.starts_with("//")) {
                    continue; // the file's last line break, or a comment
                }
                // The command of a conditional line whatever its conditions say.
                const std::string command = EventScript::Read(text, true).command;
                const std::vector<std::string> fields = EventScript::Split(command, ',');
                const EventScript::Keyword* keyword = EventScript::Find(engine::Utf8::Trim(fields[0]));
                // Stops the test on an unknown keyword, because the checks below read through this
                // pointer.
                ASSERT_NE(keyword, nullptr) << ev->name << ": " << text;
                EXPECT_GE(static_cast<int>(fields.size()), keyword->minimumFields) << ev->name << ": " << text;
                EXPECT_TRUE(EventScript::NumbersRead(*keyword, fields)) << ev->name << ": " << text;
                // The tables are looked up in the language set at that moment, so each command is
                // checked once per language and English is restored before the next one.
                for (const char* language : kLanguages) {
                    GameStrings::SetupLanguage(language);
                    for (const auto& [table, index] : Texts(fields)) {
                        EXPECT_FALSE(Core::getLine(engine::Utf8::Trim(table), index).empty())
                            << language << " " << table << " line " << index << " for " << ev->name;
                    }
                }
                GameStrings::SetupLanguage("ENGLISH");
                // A FACE command with NULL names no portrait, so there is no picture to look for.
                if (keyword->name == "FACE" && engine::Utf8::Trim(fields[1]) != "NULL") {
                    EXPECT_TRUE(engine::Resources::Exists("PORTRAITS/" + engine::Utf8::Trim(fields[1]))) << text;
                }
                if (keyword->name == "INTERIOR" || keyword->name == "INTERIOR-HEALING") {
                    EXPECT_TRUE(Interiors::data.count(EventScript::Int(fields[1]).value_or(-1))) << text;
                }
            }
        }
    }
    // The total guards the loops above: if a map loaded without its events, they would pass
    // without having checked anything.
    EXPECT_EQ(scripts, 8) << "an opening, a sign, the elder, a door, a walker, a healing centre, a pedlar, a fighter";
    // The interiors' own lines and the starters' descriptions.
    for (const char* language : kLanguages) {
        GameStrings::SetupLanguage(language);
        for (const auto& [id, entries] : Interiors::data) {
            for (const auto& [name, messages] : entries) {
                // The NAME entry is not a list of messages and is passed over by looping over an
                // empty list instead.
                for (const std::string& message : name == "NAME" ? std::vector<std::string>{} : messages) {
                    EXPECT_FALSE(Interiors::Text(message).empty()) << language << " " << message;
                }
            }
        }
        for (const char* starter : {"VULAZY", "BLIZO", "FETHRA", "BEVY", "SPRUNK", "VELOKITTI", "PETRIL"}) {
            EXPECT_FALSE(Core::getLine(starter, 0).empty()) << language << " " << starter;
        }
    }
}

// Plays one script after another on the same field, so each step relies on the state left by the
// one before: the opening has to end before the elder can be addressed.
TEST_F(LegacyMapPeopleTest, TheForestsFirstMorningAndItsElderGiveAPartner) {
    FieldScreenController* field = &StartField(FieldScreenController::kNewGameMap, 7, 5);
    ASSERT_TRUE(field->runningEvent) << "the opening runs at once";
    EXPECT_EQ(field->messageBoxLabel->text(), "WAKE UP, SLEEPYHEAD! THE FOREST IS ALREADY AWAKE.");
    EXPECT_TRUE(field->leftPortrait->gameObject().activeSelf());
    NextMessage();
    EXPECT_EQ(field->messageBoxLabel->text(), "FOLLOW THE PATH EAST TO REACH THE ROUTE. TALK TO THE ELDER FIRST!");
    NextMessage();
    EXPECT_FALSE(field->runningEvent);
    EXPECT_FALSE(field->leftPortrait->gameObject().activeSelf());
    EXPECT_TRUE(field->player->HasEmoticon());
    EXPECT_EQ(field->GetMapEventByName("FOREST-INTRO"), nullptr) << "the opening happens once";
    // The notification is not up as soon as the script ends; it is given a few frames to appear.
    RunFrames(5);
    EXPECT_TRUE(field->notificationBar->activeSelf());

    // The elder, two tiles up the path.
    field->playerX = 11;
    field->playerY = 6;
    // The player is set down on the tile without walking, so the direction has to be given as
    // well: the action button reaches for whatever lies ahead.
    field->TurnPlayerToDirection("UP");
    RunFrames(1);
    field->ActionButtonPressed();
    MapEvent& elder = *field->GetMapEventByName("FOREST-ELDER");
    EXPECT_TRUE(elder.HasEmoticon());
    NextMessage();
    EXPECT_FALSE(elder.HasEmoticon()) << "the message linked to the elder ends the elder's bubble";
    ASSERT_TRUE(field->choiceBox->activeSelf());
    field->ChoiceFirstPressed();
    ASSERT_TRUE(field->starterPickMenu);
    // The menu gets a frame before its buttons are used.
    RunFrames(1);
    auto& starter = *field->starterPickMenu->GetComponent<StarterScreenController>();
    // Pressing a slot only marks the starter and the select button confirms it. Index 5 is the
    // sixth button, VELOKITTI.
    starter.SlotPressed(starter.buttons[5].get());
    starter.SelectButtonPressed();
    ASSERT_EQ(VelkSaveData::current->playerParty.units.size(), 1u);
    // Names are compared in capitals, so the test does not depend on how the unit's name is
    // written.
    EXPECT_EQ(engine::Utf8::ToUpper(VelkSaveData::current->playerParty.units.front()->name), "VELOKITTI");
    EXPECT_TRUE(Switches::Check("STARTERCHOSEN"));
    NextMessage();
    EXPECT_FALSE(field->runningEvent);
    RunFrames(1);
    // With the partner chosen, the elder answers with a single message, and closing it ends the
    // event without another choice.
    field->ActionButtonPressed();
    EXPECT_EQ(engine::Utf8::ToUpper(field->messageBoxLabel->text()), "HOW IS YOUR PARTNER DOING?");
    NextMessage();
    EXPECT_FALSE(field->runningEvent) << "the elder gives one partner only";
    EXPECT_EQ(VelkSaveData::current->playerParty.units.size(), 1u);
}

TEST_F(LegacyMapPeopleTest, DoorsPedlarAndFighterOpenTheirScreens) {
    struct Case {
        const char* map;
        const char* event;
        const char* opens;
    };
    // Marks the opening as already spent. Otherwise it would start on entering the forest, as in
    // the test above, and be running when the door is triggered.
    Core::permakilledEvents = {"FOREST-INTRO"};
    for (const Case& c :
         {Case{"001-FOREST", "FOREST-DOOR", "interior"}, Case{"003-ROUTE-101-1", "ROUTE-HEALER", "healing centre"},
          Case{"003-ROUTE-101-1", "ROUTE-PEDLAR", "shop"}, Case{"004-ROUTE-102", "ROUTE-FIGHTER", "battle"}}) {
        FieldScreenController& field = StartField(c.map, 7, 6);
        field.TriggerEvent(*field.GetMapEventByName(c.event));
        const std::string opens = c.opens;
        // Each script ends in one of three ways: an interior, a battle or the shopping status. The
        // limit of 120 passes keeps a script that opens nothing from hanging the test; the checks
        // below then fail.
        for (int i = 0; i < 120 && !field.interiorScreen && !FieldScreenController::battleScreenContainer &&
                        field.status != FieldScreenController::Status::Shopping;
             ++i) {
            // Messages on the way are tapped through, since the script waits for them. Such a pass
            // takes 34 frames, any other just one.
            if (field.messageBox->activeSelf()) {
                NextMessage();
            }
            RunFrames(1);
        }
        if (opens == "interior") {
            ASSERT_TRUE(field.interiorScreen) << c.event;
            // Both kinds of interior are kept in the same field member, so only the component on
            // the screen tells a plain one from a healing centre.
            EXPECT_NE(field.interiorScreen->GetComponent<InteriorController>(), nullptr);
        } else if (opens == "healing centre") {
            ASSERT_TRUE(field.interiorScreen) << c.event;
            EXPECT_NE(field.interiorScreen->GetComponent<InteriorHealingController>(), nullptr);
        } else if (opens == "shop") {
            EXPECT_EQ(field.status, FieldScreenController::Status::Shopping);
            // The shop covers the map, so the field's object is inactive although its status can
            // still be read.
            EXPECT_FALSE(field.gameObject().activeSelf());
        } else {
            ASSERT_TRUE(FieldScreenController::battleScreenContainer) << c.event;
            ASSERT_TRUE(Core::battleEnemyParty);
            ASSERT_EQ(Core::battleEnemyParty->units.size(), 1u);
            EXPECT_EQ(Core::battleEnemyParty->units.front()->hp, 1);
            // The battle's own way out after a won fight.
            FieldScreenController::battleScreenContainer->GetComponent<BattleScreenController>()->LeaveBattle(false);
            // Leaving the battle wakes the field again and lets the fighter's script go on from
            // where it had stopped.
            EXPECT_TRUE(field.gameObject().activeSelf());
            EXPECT_TRUE(field.messageBox->activeSelf()) << "the fighter speaks after the battle";
        }
    }
}

TEST_F(LegacyMapPeopleTest, TextTablesMayLieInFoldersButNamesCannotLeaveTheTextFolder) {
    EXPECT_EQ(Core::getLine("STORY/0001-FOREST", 0), "Oh, you're up early.");
    EXPECT_EQ(Core::getLine("healing-centers/town-1", 2), "Take care out there!");
    // Refused are a leading slash, an empty folder name, a name ending in a slash, a step upwards
    // and a backslash. The fourth would lead back to an existing table, so it is the form of the
    // name that is refused and not a missing file; the answer is an empty text.
    for (const char* name : {"/STORY/0001-FOREST", "STORY//0001-FOREST", "STORY/", "STORY/../STORY/0001-FOREST",
                             "STORY\\0001-FOREST"}) {
        EXPECT_EQ(Core::getLine(name, 0), "") << name;
    }
}

} // namespace
