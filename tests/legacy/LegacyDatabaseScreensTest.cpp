// The older database and profile screens on the field's menu device: slot numbers, seen, captured and
// unseen slots, the second press that opens a seen species, and the profile's counters.
#include "content/species/MonsterDatabase.h"
#include "legacy/screens/DatabaseScreenController.h"
#include "legacy/screens/ProfileScreenController.h"
#include "tests/legacy/LegacyMenuFixture.h"
#include "tests/legacy/LegacyTaps.h"

#include <gtest/gtest.h>

namespace {

// Opens the screens through the menu device's own handlers and reads their labels, grid and info
// panel. The database builds one slot for each species in list order and takes seen and captured
// from the current save, so tests fill the save before opening it. Slot index and species number
// differ by one throughout. The profile reads the older Core state instead, with the save's name
// as its fallback.
class LegacyDatabaseScreensTest : public LegacyMenuFixture {
protected:
    DatabaseScreenController& OpenDatabase() {
        return Open<DatabaseScreenController>(&PLinkerController::DatabasePressed);
    }
    // The mark is a child found by name; a slot that should not show one has no such child, which
    // reads as null.
    static engine::GameObject* Mark(engine::GameObject& slot) {
        engine::Transform* mark = slot.transform().Find("Captured");
        return mark ? &mark->gameObject() : nullptr;
    }
    static engine::WidgetSprite* Picture(engine::GameObject& slot) {
        return MenuGrid::Picture(slot)->GetComponent<engine::WidgetSprite>();
    }
    // The list is copied on the first call and kept for the whole run, so the returned references
    // stay valid. An index outside the list throws.
    static const std::string& NameAt(int index) {
        static const std::vector<std::string> names = MonsterDatabase::monsterList();
        return names.at(static_cast<std::size_t>(index));
    }
};

TEST_F(LegacyDatabaseScreensTest, SlotsAreNumberedFromOneWithThreeDigits) {
    DatabaseScreenController& database = OpenDatabase();
    ASSERT_EQ(database.grid.slots.size(), MonsterDatabase::monsterList().size());
    // The label is index plus one, padded to three digits: 0 gives 001, 9 gives 010, 301 gives
    // 302. The last case needs a list of at least 302 species.
    const std::pair<int, const char*> cases[] = {{0, "001"}, {9, "010"}, {99, "100"}, {301, "302"}};
    for (const auto& [index, number] : cases) {
        EXPECT_EQ(TextIn(*database.grid.slots[static_cast<std::size_t>(index)], "IDLabel"), number);
    }
    EXPECT_EQ(database.bottomBarLabel->text(), Core::getLine("DATABASE", 2));
    EXPECT_EQ(database.grid.selectedIndex, -1);
}

TEST_F(LegacyDatabaseScreensTest, SeenCapturedAndUnseenSlotsShowTheirPictures) {
    VelkSaveData& save = *VelkSaveData::current;
    // Slot 0 is only seen, slot 1 seen and captured, slot 2 only captured. Both totals come to 2
    // from different pairs, because capturing does not mark a species as seen.
    save.SeeZarnling(NameAt(0));
    save.SeeZarnling(NameAt(1));
    save.CaptureZarnling(NameAt(1));
    save.CaptureZarnling(NameAt(2)); // captured, never marked seen
    DatabaseScreenController& database = OpenDatabase();
    EXPECT_EQ(database.capturedAmountLabel->text(), "2");
    EXPECT_EQ(database.discoveredAmountLabel->text(), "2");
    struct Case {
        int index;
        bool picture;
        bool mark;
    };
    // Being seen decides everything a slot shows: number 2 is captured, yet it gets the question
    // picture and no mark, just like the untouched number 3.
    for (const Case& c : {Case{0, true, false}, Case{1, true, true}, Case{2, false, false}, Case{3, false, false}}) {
        SCOPED_TRACE(NameAt(c.index));
        engine::GameObject& slot = *database.grid.slots[static_cast<std::size_t>(c.index)];
        if (c.picture) {
            // ASSERT first, because a slot with no picture at all would also differ from the
            // question picture.
            ASSERT_NE(Picture(slot)->sprite(), nullptr);
            EXPECT_NE(Picture(slot)->sprite(), database.questionSprite);
            EXPECT_EQ(Picture(slot)->transform().localScale().x, 0.35f);
        } else {
            EXPECT_EQ(Picture(slot)->sprite(), database.questionSprite);
            // The question picture sits 30 lower than the slot's origin, while a species picture
            // is told by its scale of 0.35.
            EXPECT_EQ(Picture(slot)->transform().localPosition().y, -30.0f);
        }
        EXPECT_EQ(Mark(slot) != nullptr, c.mark);
        if (Mark(slot)) {
            EXPECT_EQ(Mark(slot)->GetComponent<engine::WidgetSprite>()->sprite(), database.capturedSprite);
        }
    }
}

TEST_F(LegacyDatabaseScreensTest, ASeenSpeciesOpensOnTheSecondPressAnUnseenOneNever) {
    VelkSaveData::current->SeeZarnling(NameAt(9));
    VelkSaveData::current->CaptureZarnling(NameAt(2));
    DatabaseScreenController& database = OpenDatabase();
    MenuInfoPanel& info = *database.infoRoot;
    // Slot 2 is captured but not seen, slot 5 neither. Both can be selected, but even a third
    // press leaves the panel closed.
    for (const int unseen : {2, 5}) {
        engine::GameObject* slot = database.grid.slots[static_cast<std::size_t>(unseen)].get();
        database.SlotPressed(slot);
        database.SlotPressed(slot);
        database.SlotPressed(slot);
        EXPECT_EQ(database.grid.selectedIndex, unseen);
        EXPECT_FALSE(info.gameObject().activeSelf());
    }
    engine::GameObject* seen = database.grid.slots[9].get();
    database.SlotPressed(seen);
    EXPECT_EQ(database.grid.selectedIndex, 9);
    ASSERT_TRUE(database.grid.selector);
    // The selector is moved under the pressed slot, so its parent shows which slot is marked.
    EXPECT_TRUE(database.grid.selector->transform().IsChildOf(seen->transform()));
    EXPECT_FALSE(info.gameObject().activeSelf()) << "the first press only selects";
    database.SlotPressed(seen);
    ASSERT_TRUE(info.gameObject().activeSelf());
    // Species numbers start at 1, so slot 9 is number 10.
    const MonsterDatabaseEntry& entry = *MonsterDatabase::monsterForID(10);
    EXPECT_EQ(info.infoNameLabel->text(), "010 " + entry.name);
    EXPECT_EQ(info.infoHPLabel->text(), std::to_string(entry.hp));
    EXPECT_EQ(info.infoDescriptionLabel->text(), Core::getLine(entry.name, 0));
    // Without this check the comparison above would also hold if both texts were empty.
    EXPECT_FALSE(info.infoDescriptionLabel->text().empty());
    // While the panel is open, the slots and the back button behind it take no touches; closing
    // the panel gives them back.
    EXPECT_FALSE(Touchable(seen));
    EXPECT_FALSE(Touchable(database.backButton.get()));
    database.InfoBackButtonPressed();
    EXPECT_FALSE(info.gameObject().activeSelf());
    EXPECT_TRUE(Touchable(seen));
    EXPECT_TRUE(Touchable(database.backButton.get()));
}

// Every value comes from Core and is set before the profile opens. Captured is the number of names
// in the list, here 3.
TEST_F(LegacyDatabaseScreensTest, TheProfileShowsTheLegacyPlayersCounters) {
    Core::playerName = "TESTER";
    Core::SetGold(1234);
    Core::SetDiamonds(56);
    Core::capturedVelkling = {"ACCA", "ARNUT", "AZITE"};
    PLinkerController& device = OpenDevice();
    device.ProfilePressed();
    RunFrames(1);
    auto* profile = device.profileContainer->GetComponent<ProfileScreenController>();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->nameLabel->text(), "TESTER");
    EXPECT_EQ(profile->coinsLabel->text(), "1234");
    EXPECT_EQ(profile->diamondsLabel->text(), "56");
    EXPECT_EQ(profile->capturedLabel->text(), "3");
    EXPECT_EQ(profile->bottomLabel->text(), Core::getLine("PROFILE", 0));
    // Invokes the button's own listener, which checks that it is wired up; the container is empty
    // one frame later.
    profile->exitButton->onClick().Invoke();
    RunFrames(1);
    EXPECT_FALSE(device.profileContainer);
}

TEST_F(LegacyDatabaseScreensTest, WithoutAnOlderNameTheProfileShowsTheGamesName) {
    // An empty name in Core is what makes the profile turn to the save's name.
    Core::playerName.clear();
    VelkSaveData::current->playerName = "RINA";
    PLinkerController& device = OpenDevice();
    // A real tap at the button's centre instead of a handler call, so the button must also be
    // reachable on the device.
    input().Tap(frame() + 1, ScreenCentreOf(device.profileButton->gameObject()));
    RunFrames(2);
    EXPECT_EQ(device.profileContainer->GetComponent<ProfileScreenController>()->nameLabel->text(), "RINA");
}

} // namespace
