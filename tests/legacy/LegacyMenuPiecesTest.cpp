// The pieces the older menu screens share: the info panel's speed text, its picture's frame timing and what
// it shows for a species the older registry lacks, the party slots' faces after a reload and their bars
// for units without maximums, and the screens' text tables in every language.
#include "content/species/MonsterDatabase.h"
#include "engine/resources/Resources.h"
#include "legacy/screens/PartyScreenController.h"
#include "legacy/widgets/LegacyWidgets.h"
#include "tests/legacy/LegacyMenuFixture.h"

#include <gtest/gtest.h>

namespace {

// Tests the parts that the menu screens share, mostly by opening the party screen from a fresh
// device and reading the labels, pictures and bars it shows. Units are changed before the screen
// opens, because the slots are filled from the live party. The info panel is opened from the party
// screen and takes the first unit when no slot has been pressed. The last test needs no screen and
// reads the text tables directly.
class LegacyMenuPiecesTest : public LegacyMenuFixture {};

TEST_F(LegacyMenuPiecesTest, SpeedIsShownWithOneDecimalHalvesToEven) {
    // 0.25 and 0.75 are exact halves and go to the even digit, 0.2 and 0.8. The float nearest 0.35
    // lies just below it and gives 0.3, while the one nearest 12.05 lies just above and gives
    // 12.1. A zero decimal is left off, so 1.0 reads "1" and 0.04 reads "0".
    const std::pair<float, const char*> cases[] = {{0.25f, "0.2"}, {0.75f, "0.8"},   {0.35f, "0.3"},
                                                   {1.0f, "1"},    {12.05f, "12.1"}, {0.04f, "0"}};
    for (const auto& [speed, shown] : cases) {
        EXPECT_EQ(MenuInfoPanel::SpeedText(speed), shown) << speed;
    }
}

TEST_F(LegacyMenuPiecesTest, TheInfoPictureChangesFrameEveryThirdFrameAtSixtyFramesASecond) {
    AddUnit("SEAGUARD");
    PartyScreenController& party = Open<PartyScreenController>(&PLinkerController::PartyPressed);
    party.InfoPressed();
    MenuInfoPanel& info = *party.infoBox;
    ASSERT_NE(info.loadedMonsterData, nullptr);
    // A reference to the species' own list, not a copy, so the check after closing sees that very
    // list emptied.
    const auto& frames = *info.loadedMonsterData->idleSprites;
    ASSERT_GE(frames.size(), 3u);
    EXPECT_EQ(info.infoSprite->sprite(), frames[0]);
    EXPECT_EQ(info.infoSprite->transform().localScale().x, MenuInfoPanel::kPictureScale);
    std::vector<int> shown;
    // Three game frames per picture plus one more run through the whole cycle and show the return
    // to the first picture.
    for (int i = 0; i < 3 * static_cast<int>(frames.size()) + 1; ++i) {
        RunFrames(1);
        shown.push_back(info.animIndex);
        EXPECT_EQ(info.infoSprite->sprite(), frames[static_cast<std::size_t>(info.animIndex)]);
    }
    std::vector<int> expected;
    for (int i = 1; i <= 3 * static_cast<int>(frames.size()) + 1; ++i) {
        // At 1/60 s a frame, two frames make 0.033 s and three make 0.05 s, which passes 0.04.
        // Frames 1 and 2 therefore show picture 0, and frame 3 shows picture 1.
        expected.push_back((i / 3) % static_cast<int>(frames.size()));
    }
    EXPECT_EQ(shown, expected) << "0.04 s gathers on the third frame; what is left over is dropped";
    // Closing drops the frames and stops the picture.
    info.Close();
    EXPECT_TRUE(frames.empty());
}

TEST_F(LegacyMenuPiecesTest, ASpeciesTheRegistryLacksShowsItsStatsWithUnknownTypeAndNoPicture) {
    const std::shared_ptr<Unit> unit = AddUnit("SEAGUARD");
    AddUnit("ACCA");
    // The new name is one the registry doesn't have, so type and rareness can't be looked up,
    // while the numbers still come from the unit itself.
    unit->name = "Stranger";
    unit->speed = 0.75f;
    PartyScreenController& party = Open<PartyScreenController>(&PLinkerController::PartyPressed);
    party.InfoPressed();
    MenuInfoPanel& info = *party.infoBox;
    EXPECT_EQ(info.infoNameLabel->text(), "STRANGER");
    EXPECT_EQ(info.infoTypeLabel->text(), "???");
    EXPECT_EQ(info.infoRarenessLabel->text(), "???");
    EXPECT_EQ(info.infoAGILabel->text(), "0.8");
    EXPECT_EQ(info.infoATKLabel->text(), std::to_string(unit->attack));
    EXPECT_FALSE(info.infoSprite->gameObject().activeSelf()) << "no plain block where a picture would be";
    // Five frames go past the third, where a picture would change, so the panel must also get
    // through that moment with no pictures to show.
    RunFrames(5);
    party.InfoBackButtonPressed();
    // A known species fills the type from the registry.
    party.SlotPressed(party.partySlots.Slot(1));
    party.InfoPressed();
    EXPECT_EQ(info.infoTypeLabel->text(), MonsterDatabase::get("ACCA")->element);
    // The same panel hid its picture for the stranger and has to turn it on again here.
    EXPECT_TRUE(info.infoSprite->gameObject().activeSelf());
}

TEST_F(LegacyMenuPiecesTest, ReloadingThePartySlotsLeavesOneFacePerSlot) {
    AddUnit("SEAGUARD");
    AddUnit("ACCA");
    PartyScreenController& party = Open<PartyScreenController>(&PLinkerController::PartyPressed);
    // Faces are never loaded by the game's sprite sets (and a field start drops what the sets hold); one
    // given here shows how a reload treats them.
    for (const char* name : {"SEAGUARD", "ACCA"}) {
        Core::GetMonsterData(name)->faceSprite = LegacyWidgets::Picture("HAND");
    }
    // Loading three times without a frame in between means the old faces must already be gone from
    // the slot's children when the next ones are added.
    for (int reload = 0; reload < 3; ++reload) {
        party.partySlots.Load(&LiveParty());
    }
    for (int i = 0; i < 6; ++i) {
        int faces = 0;
        for (engine::Transform* child : party.partySlots.Slot(i)->transform().children()) {
            faces += child->gameObject().name() == MenuPartySlots::kFace ? 1 : 0;
        }
        // Two units fill slots 0 and 1; the other four slots must have no face.
        EXPECT_EQ(faces, i < 2 ? 1 : 0) << "slot " << i;
    }
}

TEST_F(LegacyMenuPiecesTest, BarsOfAUnitWithoutMaximumsReadEmpty) {
    const std::shared_ptr<Unit> unit = AddUnit("SEAGUARD");
    // A maximum of 0 would mean dividing by zero, and -5 would give a negative share. Each case
    // must give an empty bar, even with 10 experience points already gained.
    unit->maxHP = 0;
    unit->maxMP = -5;
    unit->nextEXP = 0;
    unit->exp = 10;
    PartyScreenController& party = Open<PartyScreenController>(&PLinkerController::PartyPressed);
    engine::GameObject& slot = *party.partySlots.Slot(0);
    for (const char* bar : {"HPBar", "MPBar", "EXPBar"}) {
        EXPECT_EQ(slot.transform().Find(bar)->gameObject().GetComponent<engine::WidgetSprite>()->fillAmount(), 0.0f)
            << bar;
    }
    party.InfoPressed();
    EXPECT_EQ(party.infoBox->infoExpBar->fillAmount(), 0.0f);
    RunFrames(2);
}

TEST_F(LegacyMenuPiecesTest, EveryLanguageHasTheScreensLinesAndADescriptionOfEverySpecies) {
    // The number is how many lines the table has. Line numbers start at 0, so asking for that
    // number is one past the end and must give an empty text; adding a line to a table means
    // raising its number here.
    const std::pair<const char*, int> tables[] = {{"BACKPACK", 6},  {"PARTY", 8},   {"DATABASE", 3},
                                                  {"HATCHERY", 12}, {"PROFILE", 1}, {"SKILLSCREEN", 1}};
    for (const char* language : {"ENGLISH", "SPANISH", "FRENCH", "GERMAN", "CHINESE", "KOREAN"}) {
        SCOPED_TRACE(language);
        GameStrings::SetupLanguage(language);
        for (const auto& [table, lines] : tables) {
            for (int line = 0; line < lines; ++line) {
                EXPECT_FALSE(Core::getLine(table, line).empty()) << table << " " << line;
            }
            EXPECT_TRUE(Core::getLine(table, lines).empty()) << table << " has no extra line";
        }
        for (const char* table : {"PARTY", "HATCHERY"}) {
            EXPECT_NE(Core::getLine(table, table[0] == 'P' ? 5 : 1, {"@"}).find('@'), std::string::npos)
                << table << " names the unit";
        }
        for (const std::string& name : MonsterDatabase::monsterList()) {
            // The first line of a species' table must contain the registry name unchanged, in the
            // Chinese and Korean texts as well.
            EXPECT_NE(Core::getLine(name, 0).find(name), std::string::npos) << name;
        }
    }
}

} // namespace
