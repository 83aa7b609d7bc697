// The starter choice's cursor in each edition, with the screen picked by taps as its player picks: on the
// desktop the cursor comes to the first slot as the opening ends, to No as the information page opens, back
// to the chosen slot after No, and Yes takes it away; phones and tablets show no cursor at all.
#include "core/save/VelkSaveData.h"
#include "engine/core/Templates.h"
#include "frontend/starter/VelkStarter.h"
#include "platform/VelkSteam.h"
#include "services/text/GameStrings.h"
#include "tests/support/DesktopCursorHolder.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/LightContentLoad.h"
#include "tests/support/TestEdition.h"

#include <gtest/gtest.h>
#include <string>

namespace {

class StarterCursorTest : public HeadlessFixture, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        UseLightContentLoad();
        VelkSaveData::current = std::make_shared<VelkSaveData>();
        GameStrings::SetupLanguage("ENGLISH");
        VelkStarter::Register();
        defaultReport_ = VelkStarter::report;
        VelkStarter::report = [](const std::string&, const std::map<std::string, std::string>&) {};
    }
    void TearDown() override {
        VelkStarter::report = defaultReport_;
        VelkSaveData::current = nullptr;
        HeadlessFixture::TearDown();
    }
    // The screen opened over a new game in the edition of the case.
    VelkStarter& Open() {
        edition_.Select(GetParam());
        MakeDesktopCursorHolder();
        engine::GameObject* screen = engine::Templates::Instantiate(VelkStarter::kTemplate);
        RunFrames(1);
        return *screen->GetComponent<VelkStarter>();
    }
    void RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds * 60 + 0.5f)); }
    static std::string CursorAt() { return VelkSteam::currentCursorLocation.value_or("(none)"); }

private:
    TestEdition edition_;
    decltype(VelkStarter::report) defaultReport_;
};

TEST_P(StarterCursorTest, TheDesktopCursorFollowsTheChoiceAndPhonesShowNone) {
    const bool desktop = GetParam();
    const auto expected = [desktop](const char* place) { return desktop ? std::string(place) : "(none)"; };
    VelkStarter& starter = Open();
    RunSeconds(5.1f);
    EXPECT_EQ(CursorAt(), "(none)") << "the slots are still popping in";
    RunSeconds(0.2f);
    EXPECT_EQ(CursorAt(), expected("starter_selection"));
    TapElement(*starter.slots[2]);
    RunSeconds(1.4f);
    EXPECT_EQ(CursorAt(), expected("starter_selection_no"));
    TapElement(*starter.noButton);
    RunSeconds(1.0f);
    EXPECT_EQ(CursorAt(), expected("starter_selection"));
    TapElement(*starter.slots[2]);
    RunSeconds(1.4f);
    TapElement(*starter.yesButton);
    EXPECT_EQ(CursorAt(), "(none)");
}

INSTANTIATE_TEST_SUITE_P(Editions, StarterCursorTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Desktop" : "Phone"; });

} // namespace
