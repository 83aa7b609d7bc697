// The older menu device on the field: its open table held against the hand copy by pressing each button,
// where its screens live, that a screen blocks the device's other buttons, and the cancel back to the field.
#include "engine/core/Templates.h"
#include "legacy/screens/BackpackScreenController.h"
#include "legacy/screens/DatabaseScreenController.h"
#include "legacy/screens/PartyScreenController.h"
#include "legacy/screens/ProfileScreenController.h"
#include "legacy/screens/SkillScreenController.h"
#include "tests/legacy/LegacyMenuFixture.h"
#include "tests/support/TranscriptionFile.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace {

// Presses the device's buttons and follows each screen from opening to closing. A table of member
// pointers ties each button to the device field that holds its screen, so the same loops can run
// over all the buttons. The helpers work out a screen's controller, its field and its close
// operation from the running objects, and the joined result is compared with the hand-written
// table. Destruction takes effect over a frame, so the tests run frames before asking whether an
// object is gone. Screens are watched through engine references, which turn false once their
// object is destroyed.
class LegacyMenuDeviceTest : public LegacyMenuFixture {
protected:
    void SetUp() override {
        LegacyMenuFixture::SetUp();
        AddUnit("SEAGUARD");
    }

    using Field = engine::Ref<engine::GameObject> PLinkerController::*;
    // Members are named by pointer rather than by object, so one entry serves whichever device a
    // test has open. The field name is spelled out because the hand-written table is compared as
    // text.
    struct Button {
        engine::Ref<engine::WidgetButton> PLinkerController::*button;
        Field field;
        const char* fieldName;
    };
    // The device's buttons by the operation their click list calls.
    static const std::map<std::string, Button>& Buttons() {
        // Built once, on first use. The map sorts by operation name, so loops over it run from
        // BackpackPressed to SkillsPressed and not in the order written here.
        static const std::map<std::string, Button> buttons = {
            {"DatabasePressed",
             {&PLinkerController::databaseButton, &PLinkerController::databaseContainer, "databaseContainer"}},
            {"ProfilePressed",
             {&PLinkerController::profileButton, &PLinkerController::profileContainer, "profileContainer"}},
            {"BackpackPressed", {&PLinkerController::backpackButton, &PLinkerController::backpackMenu, "backpackMenu"}},
            {"PartyPressed", {&PLinkerController::partyButton, &PLinkerController::partyContainer, "partyContainer"}},
            {"SkillsPressed",
             {&PLinkerController::skillsButton, &PLinkerController::skillsContainer, "skillsContainer"}},
        };
        return buttons;
    }

    // Tries each known controller type on the screen's own object and returns the name of the one
    // found, or "none". The type is a template argument, so each test needs a lambda of its own;
    // they capture the screen by reference and are used only within this call.
    static std::string ComponentName(engine::GameObject& screen) {
        const std::map<std::string, std::function<bool()>> kinds = {
            {"DatabaseScreenController", [&] { return screen.GetComponent<DatabaseScreenController>() != nullptr; }},
            {"ProfileScreenController", [&] { return screen.GetComponent<ProfileScreenController>() != nullptr; }},
            {"BackpackScreenController", [&] { return screen.GetComponent<BackpackScreenController>() != nullptr; }},
            {"PartyScreenController", [&] { return screen.GetComponent<PartyScreenController>() != nullptr; }},
            {"SkillScreenController", [&] { return screen.GetComponent<SkillScreenController>() != nullptr; }},
        };
        for (const auto& [name, has] : kinds) {
            if (has()) {
                return name;
            }
        }
        return "none";
    }

    // The name of the device field that holds `screen`.
    static std::string FieldHolding(PLinkerController& device, engine::GameObject* screen) {
        // Compares object identity, so a second screen of the same kind would not pass for the one
        // given.
        for (const auto& [operation, button] : Buttons()) {
            if ((device.*button.field).get() == screen) {
                return button.fieldName;
            }
        }
        return "none";
    }

    // The first close operation that, called on the device, destroys `screen`.
    std::string CloseOperationOf(PLinkerController& device, engine::GameObject* screen) {
        // A vector keeps this order, and the closes ahead of the right one are really called. For
        // the party screen, the database, profile and backpack closes run first on empty fields,
        // and the fourth call destroys it. This only gives the right name if a close with an empty
        // field leaves other screens alone.
        const std::vector<std::pair<std::string, void (PLinkerController::*)()>> closes = {
            {"DatabaseMenuClosed", &PLinkerController::DatabaseMenuClosed},
            {"ProfileMenuClosed", &PLinkerController::ProfileMenuClosed},
            {"BackpackMenuClosed", &PLinkerController::BackpackMenuClosed},
            {"PartyMenuClosed", &PLinkerController::PartyMenuClosed},
            {"SkillsMenuClosed", &PLinkerController::SkillsMenuClosed},
        };
        // Tells when the screen is destroyed, where a plain pointer would simply be left dangling.
        const engine::Ref<engine::GameObject> held(screen);
        for (const auto& [name, close] : closes) {
            (device.*close)();
            // The frame lets the destruction happen before the check. Without it a close could go
            // unnoticed and the next one would get the credit.
            RunFrames(1);
            if (!held) {
                return name;
            }
        }
        return "none";
    }
};

TEST_F(LegacyMenuDeviceTest, EachButtonOpensItsRowOfTheTable) {
    PLinkerController& device = OpenDevice();
    const std::vector<TranscriptionRow> rows = ReadTranscription("legacy-menu-device.tsv");
    // Equal counts make sure that a button missing from the file doesn't go unchecked.
    ASSERT_EQ(rows.size(), Buttons().size());
    for (const TranscriptionRow& row : rows) {
        const std::string& operation = row.cells.at(0);
        SCOPED_TRACE(operation);
        // An operation that the button table doesn't know throws here and fails the test.
        const Button& button = Buttons().at(operation);
        (device.*button.button)->onClick().Invoke();
        RunFrames(1);
        engine::GameObject* screen = (device.*button.field).get();
        ASSERT_NE(screen, nullptr);
        // A screen at the top of the scene has no parent and gets an empty column instead.
        const std::string parent =
            screen->transform().parent() ? screen->transform().parent()->gameObject().name() : "";
        // The columns are joined by tabs in the order of the file: operation, screen name, parent,
        // field, controller and close operation.
        std::string shown = operation + "\t" + screen->name() + "\t" + parent + "\t" + FieldHolding(device, screen);
        shown += "\t" + ComponentName(*screen);
        // Last: finding the close operation destroys the screen.
        shown += "\t" + CloseOperationOf(device, screen);
        EXPECT_EQ(shown, row.text()) << "line " << row.line;
        // The next round depends on this, because an open screen would block its button.
        EXPECT_FALSE(device.ScreenOpen());
    }
}

TEST_F(LegacyMenuDeviceTest, EachScreensExitRunsItsCloseAndTheDeviceForgetsIt) {
    PLinkerController& device = OpenDevice();
    for (const auto& [operation, button] : Buttons()) {
        SCOPED_TRACE(operation);
        (device.*button.button)->onClick().Invoke();
        RunFrames(1);
        // This is a copy of the field's reference. The field is emptied on closing, and the copy
        // still tells whether the object itself was destroyed.
        const engine::Ref<engine::GameObject> screen = device.*button.field;
        ASSERT_TRUE(screen);
        MenuScreen* menu = MenuScreen::On(*screen);
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(menu->closeDelegate);
        // Runs what the screen's own exit would run, without knowing which close operation of the
        // device lies behind it.
        menu->closeDelegate();
        RunFrames(1);
        EXPECT_FALSE(screen) << "the exit's callback destroyed the screen";
        EXPECT_FALSE(device.*button.field);
    }
    // A close whose field is already empty destroys nothing.
    const engine::Ref<engine::GameObject> deviceObject(&device.gameObject());
    device.BackpackMenuClosed();
    RunFrames(1);
    // The device must still be there too, so an empty field isn't taken to mean the device's own
    // object.
    EXPECT_TRUE(deviceObject);
}

TEST_F(LegacyMenuDeviceTest, TheProfileGoesWithTheDeviceTheOtherScreensOutliveIt) {
    PLinkerController& device = OpenDevice();
    device.ProfilePressed();
    const engine::Ref<engine::GameObject> profile = device.profileContainer;
    ASSERT_TRUE(profile);
    // The profile hangs under the device's transform, which is why destroying the device takes it
    // along.
    EXPECT_TRUE(profile->transform().IsChildOf(device.transform()));
    // The field destroys its device when told the device is done.
    FieldScreenController& field = *FieldScreenController::instance;
    field.PLinkerClosed();
    RunFrames(1);
    EXPECT_FALSE(profile);

    // The first device is gone, so the field has to make a second one, and the frame lets it start
    // up before it is used.
    field.PLinkerButtonPressed();
    RunFrames(1);
    PLinkerController& second = *field.pLinkerMenu->GetComponent<PLinkerController>();
    second.PartyPressed();
    // The reference is taken while the device exists. After the field closes the device, `second`
    // must not be touched again.
    const engine::Ref<engine::GameObject> party = second.partyContainer;
    field.PLinkerClosed();
    RunFrames(1);
    EXPECT_FALSE(field.pLinkerMenu);
    ASSERT_TRUE(party);
    // The party screen hangs under the separate screens root, so it stays when the device goes.
    EXPECT_EQ(party->transform().parent()->gameObject().name(), PLinkerController::kScreensRoot);
}

TEST_F(LegacyMenuDeviceTest, WhileAScreenIsOpenTheDevicesButtonsDoNothing) {
    for (const auto& [opened, first] : Buttons()) {
        SCOPED_TRACE(opened);
        // Each round starts the field and opens the device afresh.
        PLinkerController& device = OpenDevice();
        (device.*first.button)->onClick().Invoke();
        const engine::Ref<engine::GameObject> screen = device.*first.field;
        ASSERT_TRUE(screen);
        // Children are counted in both places where a screen can live, because the profile goes
        // under the device and other screens under the root.
        const int xRootChildren = engine::GameObject::Find(PLinkerController::kScreensRoot)->transform().childCount();
        const int deviceChildren = device.transform().childCount();
        // The button that opened the screen is pressed again as well, so a second copy of the same
        // screen would also be noticed in the counts.
        for (const auto& [operation, other] : Buttons()) {
            (device.*other.button)->onClick().Invoke();
        }
        device.cancelButton->onClick().Invoke();
        RunFrames(1);
        EXPECT_EQ(engine::GameObject::Find(PLinkerController::kScreensRoot)->transform().childCount(), xRootChildren);
        EXPECT_EQ(device.transform().childCount(), deviceChildren);
        EXPECT_EQ(device.*first.field, screen) << "the open screen stays the one its exit closes";
        // The cancel must be blocked too: had it reached the field, the status would have left
        // UsingPLinker.
        EXPECT_EQ(FieldScreenController::instance->status, FieldScreenController::Status::UsingPLinker);
        // The round ends through the screen's own exit, since a screen under the root would
        // outlive its device.
        MenuScreen::On(*screen)->closeDelegate();
        RunFrames(1);
    }
}

TEST_F(LegacyMenuDeviceTest, TappingCancelReturnsTheFieldToIdleAndItsButtonOpensTheDeviceAgain) {
    FieldScreenController& field = StartField("T01-WALK", 3, 5);
    // The position is kept for the second tap at the end, which has to find the field's button in
    // the same place.
    const engine::Vector3 deviceButton = field.pLinkerButton->transform().position();
    // The tap is set for the next frame, and three frames leave time for it to be handled and for
    // the device to start.
    input().Tap(frame() + 1, Screen(deviceButton.x, deviceButton.y));
    RunFrames(3);
    ASSERT_EQ(field.status, FieldScreenController::Status::UsingPLinker);
    PLinkerController* device = field.pLinkerMenu->GetComponent<PLinkerController>();
    ASSERT_NE(device, nullptr);
    // The field that opened the device is its handler, and so the one that hears of the cancel.
    EXPECT_EQ(device->handler.get(), &field);
    const engine::Vector3 cancel = device->cancelButton->transform().position();
    input().Tap(frame() + 1, Screen(cancel.x, cancel.y));
    RunFrames(3);
    EXPECT_EQ(field.status, FieldScreenController::Status::Idle);
    EXPECT_FALSE(field.pLinkerMenu);
    input().Tap(frame() + 1, Screen(deviceButton.x, deviceButton.y));
    RunFrames(3);
    EXPECT_EQ(field.status, FieldScreenController::Status::UsingPLinker);
    EXPECT_TRUE(field.pLinkerMenu);
}

TEST_F(LegacyMenuDeviceTest, WithoutAnOpenerOrAMapTheCancelLeavesTheDeviceAlone) {
    StartField("T01-WALK", 3, 5);
    // The device is made straight from its template, not by the field, so no opener is set. The
    // cancel then has nothing to tell and must neither fail nor destroy the device.
    engine::GameObject* device = engine::Templates::Instantiate(PLinkerController::kWorldTemplate);
    RunFrames(1);
    device->GetComponent<PLinkerController>()->CancelPressed();
    RunFrames(1);
    EXPECT_NE(engine::GameObject::Find(PLinkerController::kWorldTemplate), nullptr);
}

} // namespace
