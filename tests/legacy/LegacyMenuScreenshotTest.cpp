// Screenshots of the older menu device and its screens on the walk fixture map for a person to look at,
// phone and tablet: the device, the backpack with an item chosen, the party with its info panel, the
// database with seen, captured and unseen species, the profile, the skill screen of a young unit, and the
// storage box with its deposit question open. Files go to build/<preset>/screenshots/legacy-menu/.
#include "content/species/MonsterDatabase.h"
#include "engine/core/Templates.h"
#include "legacy/screens/BackpackScreenController.h"
#include "legacy/screens/DatabaseScreenController.h"
#include "legacy/screens/HatcheryScreenController.h"
#include "legacy/screens/PartyScreenController.h"
#include "legacy/screens/SkillScreenController.h"
#include "legacy/state/Hatchery.h"
#include "tests/legacy/LegacyMenuFixture.h"
#include "tests/support/ScreenshotFixture.h"

#include <gtest/gtest.h>

namespace {

// Runs its pictures once for each screen size in the parameter list. LegacyMenuWorld is laid over
// ScreenshotFixture, so one test can drive the menu and save what was drawn.
class LegacyMenuScreenshotTest : public LegacyMenuWorld<ScreenshotFixture>,
                                 public ::testing::WithParamInterface<ScreenSize> {
protected:
    LegacyMenuScreenshotTest() : LegacyMenuWorld<ScreenshotFixture>(GetParam()) {}

    void SetUp() override {
        LegacyMenuWorld<ScreenshotFixture>::SetUp();
        const char* species[] = {"SEAGUARD", "ACCA", "ALGAMAID", "ARNUT"};
        // The four units differ on purpose: levels 4, 7, 10 and 13, with hit points at the full,
        // half, third and quarter mark, so the bars in the pictures can be told apart.
        for (int i = 0; i < 4; ++i) {
            std::shared_ptr<Unit> unit = AddUnit(species[i], 4 + 3 * i);
            unit->hp = unit->maxHP / (i + 1);
            unit->exp = unit->nextEXP / 3;
        }
        Inventory::Get("POTION")->setAmount(5);
        Inventory::Get("ETHER")->setAmount(2);
        Inventory::Get("ANTI_BURN")->setAmount(1);
        Inventory::Get("REVIVE")->setAmount(3);
    }
    // Lets three frames pass before the capture, so a press made just before is in the picture. An
    // empty path means nothing was saved; that fails the test but lets the later pictures be
    // taken.
    void Shot(const char* name) {
        RunFrames(3);
        EXPECT_FALSE(SaveScreenshot("legacy-menu", name).empty()) << name;
    }
};

// The steps share one save and one party, so what an earlier step changes is still there for the
// later pictures.
TEST_P(LegacyMenuScreenshotTest, DeviceAndItsScreens) {
    OpenDevice();
    Shot("device");

    BackpackScreenController& backpack = Open<BackpackScreenController>(&PLinkerController::BackpackPressed);
    backpack.BackpackSlotClicked(backpack.itemSlots[0].get());
    Shot("backpack");
    ExpectShown(backpack.itemSlots[0].get(), "the chosen item's slot");

    PartyScreenController& party = Open<PartyScreenController>(&PLinkerController::PartyPressed);
    Shot("party");
    EXPECT_GT(Colours(), 12) << "the party screen draws its cards";
    party.InfoPressed();
    Shot("party-info");

    const std::vector<std::string> names = MonsterDatabase::monsterList();
    // Marks entries 0, 2, 4 up to 14 as seen, which needs at least 15 species in the list. The odd
    // entries between them stay unseen.
    for (int i = 0; i < 8; ++i) {
        VelkSaveData::current->SeeZarnling(names[static_cast<std::size_t>(i * 2)]);
    }
    // Entries 0 and 4 were marked seen above, so the first rows mix captured, seen and unseen
    // species. The marks are made before the screen opens.
    VelkSaveData::current->CaptureZarnling(names[0]);
    VelkSaveData::current->CaptureZarnling(names[4]);
    DatabaseScreenController& database = Open<DatabaseScreenController>(&PLinkerController::DatabasePressed);
    database.SlotPressed(database.grid.slots[2].get());
    Shot("database");
    ExpectShown(database.grid.slots[2].get(), "a database slot");
    // The same slot is pressed a second time: the first press gives the picture of the chosen
    // slot, the second the one with its info.
    database.SlotPressed(database.grid.slots[2].get());
    Shot("database-info");

    Core::playerName = "ROWAN";
    Core::SetGold(2500);
    Core::capturedVelkling = {"SEAGUARD", "ACCA"};
    OpenDevice().ProfilePressed();
    Shot("profile");

    SkillScreenController& skills = Open<SkillScreenController>(&PLinkerController::SkillsPressed);
    skills.SkillSlotPressed(skills.skillSlots[1].get());
    Shot("skills");
    ExpectShown(skills.skillSlots[1].get(), "the chosen skill's slot");
}

TEST_P(LegacyMenuScreenshotTest, StorageBoxWithTheDepositQuestion) {
    StartField("T01-WALK", 3, 5);
    // Replaces the four units from SetUp with a party of three at level 12, beside seven stored
    // units at level 20.
    Core::playerParty.units.clear();
    Hatchery::Clear();
    for (const char* name : {"SEAGUARD", "ACCA", "ARNUT"}) {
        Core::playerParty.units.push_back(Core::createUnit(name, 12));
    }
    for (const char* name : {"ALGAMAID", "ABADDOG", "ALPANIA", "ALPOCA", "AZITE", "AULION", "BARKY"}) {
        Hatchery::units.push_back(Core::createUnit(name, 20));
    }
    // The box is put on the container stack directly instead of through the device, so it is then
    // found as the top of that stack.
    Core::PushContainer(engine::Templates::Instantiate(HatcheryScreenController::kTemplate));
    RunFrames(1);
    HatcheryScreenController& box = *Core::containerStack.back()->GetComponent<HatcheryScreenController>();
    Shot("storage-box");
    EXPECT_GT(Colours(), 12) << "the storage box draws its panels and creatures";
    box.DepositPressed();
    // Slot 1 holds ACCA. The question is left unanswered, so the picture shows it open.
    box.PartySlotPressed(box.partyDepositSlots.Slot(1));
    Shot("storage-box-deposit-question");
    // The stored units are static and would otherwise still be there for the next test or screen
    // size.
    Hatchery::Clear();
}

INSTANTIATE_TEST_SUITE_P(Sizes, LegacyMenuScreenshotTest, kScreenSizes, ScreenSizeName);

} // namespace
