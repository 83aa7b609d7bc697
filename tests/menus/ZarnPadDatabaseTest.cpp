// The database page: slots for the seen or captured species with their catalogue numbers, the first tap
// selecting and the second opening the info page, captured-only species that never open, the empty
// catalogue, the evolution note and one build of the slots per device.
#include "content/species/VelkMonstersMetadata.h"
#include "services/text/GameStrings.h"
#include "tests/menus/ZarnPadWorld.h"

#include <gtest/gtest.h>

namespace {

// Walks the device's database page from the save's seen and captured species to the slots, the
// arrow and the info page. Each test marks species in the current save before opening the page,
// because the slots are built at a device's first opening and then kept. Taps go through the slot
// objects: one selects, another on the same slot opens the info page. The device's exit button
// steps back one level at a time, from info page to database to main screen to map.
class ZarnPadDatabaseTest : public ZarnPadWorld {
protected:
    // Turns a catalogue number, counted from 1, into a place in the list, counted from 0:
    // Species(4) reads entry 3. The number must be at least 1 and within the catalogue.
    static const std::string& Species(int number) {
        return VelkMonstersMetadata::GetMonsterList()[static_cast<std::size_t>(number) - 1];
    }
    // A failed ASSERT here leaves this helper and not the calling test. The sounds are cleared
    // last, so later counts start with the page already open.
    void OpenDatabase() {
        OpenDevice();
        Press(pad()->databaseButton);
        ASSERT_TRUE(Shown(pad()->databaseSubMenu));
        ForgetSounds();
    }
    static std::string Label(engine::GameObject& slot) {
        return slot.transform().Find("NameLabel")->gameObject().GetComponent<engine::Text>()->text();
    }
    bool InfoShown() { return ShownObject(pad()->databaseInfoPage); }
};

TEST_F(ZarnPadDatabaseTest, SlotsCarryTheirCatalogueNumbersNotTheirPlaces) {
    StartOnPlainMap();
    VelkSaveData& save = *VelkSaveData::current;
    save.SeeZarnling(Species(1));
    save.SeeZarnling(Species(4));
    // Species 4 is both seen and captured while species 1 is just seen, which gives the second
    // slot number 004 and a captured total of 1.
    save.CaptureZarnling(Species(4));
    OpenDatabase();
    VelkZarnPad& device = *pad();
    const auto slots = SlotsOf(device.databaseSlotTemplate);
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_EQ(Label(*slots[0]), "<color=#ffc000>001</color> " + Species(1));
    EXPECT_EQ(Label(*slots[1]), "<color=#ffc000>004</color> " + Species(4));
    EXPECT_EQ(device.databaseTotalCapturedLabel->text(), "1/310");
    // Seen but not captured wears the missing mark; captured keeps the template's mark.
    auto mark = [](engine::GameObject& slot) {
        return slot.transform().Find("CapturedIcon")->gameObject().GetComponent<engine::Image>()->sprite();
    };
    EXPECT_EQ(mark(*slots[0]), device.databaseMissingIconSprite);
    EXPECT_NE(mark(*slots[1]), device.databaseMissingIconSprite);
    EXPECT_EQ(device.databaseCursor->transform().parent(), &slots[0]->transform()) << "the arrow starts on slot 0";
    EXPECT_EQ(device.selectedDatabaseIndex, 0);
    // Numbers are padded to three digits but not cut: 42 becomes "042" and 1000 keeps its four.
    for (int number : {1, 42, 123, 1000}) {
        EXPECT_EQ(VelkZarnPad::CatalogueNumber(number), number == 1     ? "001"
                                                        : number == 42  ? "042"
                                                        : number == 123 ? "123"
                                                                        : "1000");
    }
}

TEST_F(ZarnPadDatabaseTest, TheFirstTapSelectsAndTheSecondOpensTheInfoPage) {
    StartOnPlainMap();
    VelkSaveData& save = *VelkSaveData::current;
    save.SeeZarnling(Species(1));
    save.SeeZarnling(Species(2));
    save.CaptureZarnling(Species(2));
    OpenDatabase();
    VelkZarnPad& device = *pad();
    const auto slots = SlotsOf(device.databaseSlotTemplate);
    PressObject(slots[1]);
    EXPECT_FALSE(InfoShown());
    EXPECT_EQ(device.databaseCursor->transform().parent(), &slots[1]->transform());
    EXPECT_FLOAT_EQ(device.databaseCursor->transform().localPosition().y, -62);
    PressObject(slots[1]);
    ASSERT_TRUE(InfoShown());
    EXPECT_EQ(device.databaseInfoCapturedIcon->sprite(), device.databaseCapturedIconSprite);
    EXPECT_EQ(device.databaseInfoSTALabel->text(), "100");
    // One cursor sound for each of the two taps, counted since the page opened.
    EXPECT_EQ(TimesPlayed("OLD-CURSOR"), 2);

    Press(device.exitButton);
    EXPECT_FALSE(InfoShown());
    EXPECT_TRUE(Shown(device.databaseSubMenu)) << "the page stays with its selection";
    // The selection stayed on slot 1 when the info page closed, so slot 0 needs a selecting tap of
    // its own before it opens.
    PressObject(slots[0]);
    EXPECT_FALSE(InfoShown()) << "a tap on another slot moves the arrow";
    PressObject(slots[0]);
    ASSERT_TRUE(InfoShown());
    EXPECT_EQ(device.databaseInfoCapturedIcon->sprite(), device.databaseMissingIconSprite);
    EXPECT_EQ(device.databaseInfoNameLabel->text(), "001 " + Species(1));
}

TEST_F(ZarnPadDatabaseTest, ACapturedOnlySpeciesShowsQuestionMarksAndNeverOpens) {
    StartOnPlainMap();
    // Capturing without seeing gives the species a slot, but its name and picture stay hidden.
    VelkSaveData::current->CaptureZarnling(Species(7));
    OpenDatabase();
    VelkZarnPad& device = *pad();
    const auto slots = SlotsOf(device.databaseSlotTemplate);
    ASSERT_EQ(slots.size(), 1u);
    EXPECT_EQ(Label(*slots[0]), "<color=#ffc000>007</color>   ???");
    EXPECT_FALSE(ChildShown(*slots[0], "ElementIcon"));
    EXPECT_FALSE(ChildShown(*slots[0], "CapturedIcon"));
    EXPECT_EQ(slots[0]->transform().Find("MonsterDisplay")->gameObject().GetComponent<engine::Image>()->sprite(),
              device.databaseQuestionMarkSprite);
    // The first tap would select, the second would open an ordinary slot, and the third shows that
    // further taps change nothing.
    for (int tap = 0; tap < 3; ++tap) {
        PressObject(slots[0]);
    }
    EXPECT_FALSE(InfoShown());
}

TEST_F(ZarnPadDatabaseTest, AnEmptySaveShowsNoSlotsAndNoArrow) {
    StartOnPlainMap();
    OpenDatabase();
    VelkZarnPad& device = *pad();
    EXPECT_TRUE(SlotsOf(device.databaseSlotTemplate).empty());
    EXPECT_EQ(device.databaseTotalCapturedLabel->text(), "0/310");
    EXPECT_FALSE(device.databaseCursor->activeSelf());
    EXPECT_EQ(device.selectedDatabaseIndex, -1);
    // With no slots, index 0 is already past the end and -1 means no selection; neither may open
    // the page.
    device.databaseSelectSlot(0, "");
    device.databaseSelectSlot(-1, "");
    EXPECT_FALSE(InfoShown());
}

TEST_F(ZarnPadDatabaseTest, AnEvolvingSpeciesInfoNamesItAndItsLevel) {
    StartOnPlainMap();
    int evolving = 0;
    int last = 0;
    const auto& catalogue = VelkMonstersMetadata::GetMonsterList();
    // Picks the species from the catalogue itself instead of fixing names: the first one that
    // evolves at a level above 0, and the last one without an evolution. Zero means none was
    // found, as catalogue numbers start at 1.
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        const auto* species = VelkMonstersMetadata::Get(catalogue[i]);
        if (species && !species->evolutionName.empty() && species->evolutionLevel > 0 && evolving == 0) {
            evolving = static_cast<int>(i) + 1;
        } else if (species && species->evolutionName.empty()) {
            last = static_cast<int>(i) + 1;
        }
    }
    ASSERT_GT(evolving, 0);
    ASSERT_GT(last, 0);
    VelkSaveData::current->SeeZarnling(Species(evolving));
    VelkSaveData::current->SeeZarnling(Species(last));
    OpenDatabase();
    VelkZarnPad& device = *pad();
    const auto slots = SlotsOf(device.databaseSlotTemplate);
    // Slots follow catalogue order, not the order of seeing. If the evolving species has the lower
    // number it sits in slot 0, otherwise in slot 1, and 1 - at gives the other.
    const int at = evolving < last ? 0 : 1;
    PressObject(slots[at]);
    PressObject(slots[at]);
    ASSERT_TRUE(InfoShown());
    ASSERT_TRUE(ShownObject(device.databaseInfoEvolutionBox));
    std::string expected = GameStrings::Get(VelkZarnPad::kTexts, 61);
    // XXX1 stands for the species and XXX2 for the level. One occurrence of each is replaced, and
    // the check for "XXX" below confirms that no placeholder is left.
    expected.replace(expected.find("XXX1"), 4, Species(evolving));
    expected.replace(expected.find("XXX2"), 4,
                     std::to_string(VelkMonstersMetadata::Get(Species(evolving))->evolutionLevel));
    EXPECT_EQ(device.databaseInfoEvolutionLabel->text(), expected);
    EXPECT_EQ(expected.find("XXX"), std::string::npos);

    Press(device.exitButton);
    PressObject(slots[1 - at]);
    PressObject(slots[1 - at]);
    ASSERT_TRUE(InfoShown());
    EXPECT_FALSE(ShownObject(device.databaseInfoEvolutionBox)) << "the last stage has no note";
}

TEST_F(ZarnPadDatabaseTest, OneDeviceBuildsTheSlotsOnceAndTheNextOneAgain) {
    StartOnPlainMap();
    VelkSaveData& save = *VelkSaveData::current;
    save.SeeZarnling(Species(3));
    OpenDatabase();
    Press(pad()->exitButton);
    // Seen after this device built its slots, so reopening the page still shows one.
    save.SeeZarnling(Species(5));
    RunFrames(1);
    Press(pad()->databaseButton);
    EXPECT_EQ(SlotsOf(pad()->databaseSlotTemplate).size(), 1u) << "kept from the first opening";
    // The first exit leaves the database and the second closes the device, which is what makes the
    // next opening build its slots afresh, now for species 3 and 5.
    Press(pad()->exitButton);
    RunFrames(1);
    Press(pad()->exitButton);
    ASSERT_FALSE(map().ZarnPadContainer);
    RunSeconds(1);
    OpenDatabase();
    EXPECT_EQ(SlotsOf(pad()->databaseSlotTemplate).size(), 2u);
}

} // namespace
