// The display profiles: the table against its hand-made copy, the nearest lookup, the camera factors and
// the refresh of the components that apply a profile when the window changes size.
#include "platform/display/ResolutionProfile.h"

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "platform/display/DisplayDevice.h"
#include "platform/display/ModifyLayoutBasedOnResolutionProfile.h"
#include "platform/display/ScaleMapBasedOnResolutionProfile.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/TranscriptionFile.h"

#include <gtest/gtest.h>

namespace {

// The profile in use is cached in a static member, so a test could otherwise see the profile of an
// earlier screen. The cache is emptied on both sides of a test, and screen size and tablet hook
// are put back.
class ResolutionProfileTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        ResolutionProfile::cachedProfile.reset();
    }
    void TearDown() override {
        engine::Screen::SetSize(1334, 750, false);
        ResolutionProfile::cachedProfile.reset();
        DisplayDevice::runningTablet = nullptr;
        HeadlessFixture::TearDown();
    }

    static double KeyAt(int width, int height) {
        // The cast keeps the division from being done in whole numbers, where 1334 by 750 would
        // become 1. The lookup gets the ratio directly, so neither the screen nor the cache
        // matters here.
        return ResolutionProfile::Nearest(static_cast<double>(width) / height)->first;
    }
};

TEST_F(ResolutionProfileTest, TableMatchesTheHandMadeCopyRowByRow) {
    const auto& table = ResolutionProfile::entries();
    const std::vector<TranscriptionRow> rows = ReadTranscription("display-profiles.tsv");
    // The sizes must agree before the loop, since it uses the row number as an index into the
    // table.
    ASSERT_EQ(rows.size(), table.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& [key, e] = table[i];
        // The order here is the column order of the text file. A field added to the profile needs
        // its column at the same place, and a flag is written as 1 or 0.
        const std::vector<float> game = {static_cast<float>(key),
                                         e.mapScale,
                                         e.rocketPunchScale,
                                         e.trainerOpeningBGScale,
                                         e.pictureScale,
                                         e.battleZarnpadScale,
                                         e.captureBackgroundScale,
                                         e.cameraAdjustment.x,
                                         e.cameraAdjustment.y,
                                         e.actionButtonLocalPosition.x,
                                         e.actionButtonLocalPosition.y,
                                         e.tutorialArrowZarnbox.x,
                                         e.tutorialArrowZarnbox.y,
                                         e.tutorialArrowPremiumShop.x,
                                         e.tutorialArrowPremiumShop.y,
                                         e.finalBattleBackgroundScaleTarget,
                                         e.squareZarnPad ? 1.0f : 0.0f};
        ASSERT_EQ(rows[i].cells.size(), game.size()) << "line " << rows[i].line;
        // Exact comparison works because both sides are the same decimal number rounded to a
        // float. The key in column 1 is narrowed to float here, so it is compared once more at
        // full width after the loop.
        for (std::size_t c = 0; c < game.size(); ++c) {
            EXPECT_EQ(std::stof(rows[i].cells[c]), game[c]) << "line " << rows[i].line << ", column " << c + 1;
        }
        // The key is kept as a 64-bit number, exactly as written.
        EXPECT_EQ(key, std::stod(rows[i].cells[0])) << "line " << rows[i].line;
    }
}

TEST_F(ResolutionProfileTest, TheNearestKeyWinsAndTheEarlierOneOnATie) {
    struct Case {
        int width, height;
        double key;
    };
    // The ratio decides: 2220 by 1080 is about 2.056 and goes to 2.05, while 2340 by 1080 is about
    // 2.167 and goes to 2.16. At 1.71 both 1.65 and 1.77 are 0.06 away, and the earlier key is
    // taken.
    const Case cases[] = {
        {2048, 1536, 1.33}, {1100, 800, 1.33}, // 1.375 lies exactly halfway between 1.33 and 1.42
        {1710, 1000, 1.65},                    // halfway between 1.65 and 1.77
        {1334, 750, 1.77},  {1920, 1080, 1.77}, {2160, 1080, 2},    {2220, 1080, 2.05}, {2340, 1080, 2.16},
        {2436, 1125, 2.16}, {2400, 1080, 2.22}, {1000, 1000, 1.33}, {3000, 1000, 2.22}, // beyond the table: its ends
        {1024, 768, 1.33},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyAt(c.width, c.height), c.key) << c.width << " x " << c.height;
    }
}

TEST_F(ResolutionProfileTest, CameraTravelWidensOnlyOnTheWideProfiles) {
    struct Case {
        int width, height;
        float x, y;
    };
    // On the 2:1 profile 142 grows by a factor of about 1.155 in x and 1.714 in y. The other two
    // sizes leave both values as they were.
    const Case cases[] = {{2160, 1080, 163.98709f, 243.42857f}, {1334, 750, 142, 142}, {1024, 768, 142, 142}};
    for (const Case& c : cases) {
        engine::Screen::SetSize(c.width, c.height, false);
        // The previous case has left its profile in the cache, so the new size has to be announced
        // before the camera asks.
        ResolutionProfile::SetDirty();
        // The function changes its arguments in place, so each case starts again from 142;
        // otherwise the factors would pile up.
        float x = 142;
        float y = 142;
        ResolutionProfile::RecalculateCameraMovement(x, y);
        EXPECT_EQ(x, c.x) << c.width << " x " << c.height;
        EXPECT_EQ(y, c.y) << c.width << " x " << c.height;
    }
}

TEST_F(ResolutionProfileTest, TheCameraComputesTheProfileWhenNoneIsCached) {
    engine::Screen::SetSize(2160, 1080, false);
    // The values are multiplied, so a negative travel keeps its sign and a zero stays zero.
    float x = -142;
    float y = 0;
    ResolutionProfile::RecalculateCameraMovement(x, y);
    EXPECT_EQ(x, -163.98709f);
    EXPECT_EQ(y, 0);
    // SetUp emptied the cache and nothing here calls SetDirty, so the camera call itself must have
    // filled it. The assertion also guards the dereference that follows.
    ASSERT_TRUE(ResolutionProfile::cachedProfile);
    EXPECT_EQ(ResolutionProfile::cachedProfile->mapScale, 1.15f);
}

TEST_F(ResolutionProfileTest, SquareOnTabletsAndBelowTheWideRatio) {
    struct Case {
        int width, height;
        bool tablet, square;
    };
    // The limit is 1.76 and is itself not square: 1759 by 1000 passes, 1760 by 1000 does not. A
    // tablet counts as square even at 1334 by 750, about 1.78.
    const Case cases[] = {{1024, 768, false, true},  {1759, 1000, false, true}, {1760, 1000, false, false},
                          {1334, 750, false, false}, {1334, 750, true, true},   {2160, 1080, false, false}};
    for (const Case& c : cases) {
        engine::Screen::SetSize(c.width, c.height, false);
        // Static so that the lambda can read it without a capture. The initialiser runs just once,
        // which is why the case's value is assigned on a line of its own.
        static bool tablet = false;
        tablet = c.tablet;
        DisplayDevice::runningTablet = [] { return tablet; };
        EXPECT_EQ(ResolutionProfile::IsSquare(), c.square) << c.width << " x " << c.height << " " << c.tablet;
    }
}

TEST_F(ResolutionProfileTest, TheChangeCodeNeverRepeatsAndStaysInRange) {
    int previous = ResolutionProfile::UpdateCode;
    for (int i = 0; i < 2000; ++i) {
        ResolutionProfile::SetDirty();
        // Only neighbouring codes have to differ; an older code may come back. Two equal codes in
        // a row would look like no change to a component that compares the current code with the
        // last one it saw.
        EXPECT_NE(ResolutionProfile::UpdateCode, previous);
        EXPECT_GE(ResolutionProfile::UpdateCode, 1);
        EXPECT_LE(ResolutionProfile::UpdateCode, 9999999);
        previous = ResolutionProfile::UpdateCode;
    }
}

// The watcher and both appliers on one screen, resized while they run.
class ProfileRefreshTest : public ResolutionProfileTest {
protected:
    // Call this after setting the screen size, so that the first frames apply the profile under
    // test. The elementID is assigned after AddComponent, so the component can first make use of
    // it when frames run.
    void Build() {
        engine::GameObject::Create("ResolutionProfile")->AddComponent<ResolutionProfile>();
        map = engine::GameObject::Create("Map")->AddComponent<ScaleMapBasedOnResolutionProfile>();
        auto* panelObject = engine::GameObject::Create("CommandPanel");
        panel = panelObject->AddComponent<engine::RectTransform>();
        panelObject->AddComponent<ModifyLayoutBasedOnResolutionProfile>()->elementID = "battle_zarnpad";
        auto* backgroundObject = engine::GameObject::Create("CaptureBackground");
        background = backgroundObject->AddComponent<engine::RectTransform>();
        backgroundObject->AddComponent<ModifyLayoutBasedOnResolutionProfile>()->elementID = "post_capture_background";
        auto* otherObject = engine::GameObject::Create("Other");
        other = otherObject->AddComponent<engine::RectTransform>();
        // An ID that belongs to no profile value: this object must keep its scale of 1.
        otherObject->AddComponent<ModifyLayoutBasedOnResolutionProfile>()->elementID = "something_else";
    }
    // Marks every object with a scale no profile gives, to see which ones are applied again.
    void Mark() {
        // The fourth object is left out, since no profile is ever applied to it.
        for (engine::Transform* t : {&map->transform(), &panel->transform(), &background->transform()}) {
            t->SetLocalScale({7, 7, 7});
        }
    }

    ScaleMapBasedOnResolutionProfile* map = nullptr;
    engine::RectTransform* panel = nullptr;
    engine::RectTransform* background = nullptr;
    engine::RectTransform* other = nullptr;
};

TEST_F(ProfileRefreshTest, AResizeGivesOneNewCodeAndEveryApplierAppliesOnceOnItsNextFrame) {
    engine::Screen::SetSize(2160, 1080, false);
    Build();
    // After two frames the watcher and the appliers have all run with the 2:1 profile.
    RunFrames(2);
    EXPECT_EQ(map->transform().localScale().x, 1.15f);
    // The map is scaled in its plane and keeps a depth of 1.
    EXPECT_EQ(map->transform().localScale().z, 1);
    EXPECT_EQ(panel->transform().localScale().x, 0.86f);
    EXPECT_EQ(background->transform().localScale().y, 1.15f);
    EXPECT_EQ(other->transform().localScale().x, 1);

    // Nothing moves while the size stays: marks survive.
    const int code = ResolutionProfile::UpdateCode;
    Mark();
    RunFrames(5);
    EXPECT_EQ(ResolutionProfile::UpdateCode, code);
    EXPECT_EQ(map->transform().localScale().x, 7);
    EXPECT_EQ(panel->transform().localScale().x, 7);

    // One resize: one new code, every applier on the next frame, and only once.
    engine::Screen::SetSize(2400, 1080, false);
    // In the first frame after the resize the watcher gives out the new code. The scales are
    // checked one frame later, since an applier may have had its turn before the watcher.
    RunFrames(1);
    const int resized = ResolutionProfile::UpdateCode;
    EXPECT_NE(resized, code);
    RunFrames(1);
    EXPECT_EQ(map->transform().localScale().x, 1.27f);
    EXPECT_EQ(panel->transform().localScale().x, 0.8f);
    EXPECT_EQ(background->transform().localScale().x, 1.27f);
    // Marking again after the refresh shows whether it happens once: a second application would
    // overwrite the 7 during the next five frames.
    Mark();
    RunFrames(5);
    EXPECT_EQ(ResolutionProfile::UpdateCode, resized);
    EXPECT_EQ(map->transform().localScale().x, 7);
    EXPECT_EQ(panel->transform().localScale().x, 7);
    EXPECT_EQ(background->transform().localScale().x, 7);
    // 2400 by 1080 is about 2.22, so the cache must now hold that row and no longer the one for
    // 2:1 with its 1.15.
    EXPECT_EQ(ResolutionProfile::cachedProfile->mapScale, 1.27f);
}

TEST_F(ProfileRefreshTest, TheTabletProfileLeavesTheMapAtOneAndThePanelUnscaled) {
    engine::Screen::SetSize(1024, 768, false);
    Build();
    // New objects already have the scale 1, so 1 could not tell a panel left alone from one set to
    // 1. With 0.9 the difference shows.
    panel->transform().SetLocalScale({0.9f, 0.9f, 1});
    RunFrames(2);
    EXPECT_EQ(map->transform().localScale().x, 1);
    EXPECT_EQ(panel->transform().localScale().x, 0.9f);
    EXPECT_EQ(background->transform().localScale().x, 1);
}

} // namespace
