// The display adaptation components: drag threshold by pixel density, the letterbox rules, canvas matching
// on square screens, the notched-phone moves and the menu margins' slides, on real objects and frames.
#include "engine/core/GameObject.h"
#include "engine/input/DeviceInfo.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerInput.h"
#include "platform/UIMargins.h"
#include "platform/display/AndroidChangeDragThreshold.h"
#include "platform/display/ChangeCanvasMatchingWhenSquareScreen.h"
#include "platform/display/DisplayDevice.h"
#include "platform/display/InvertCanvasMatchingWhenSquareScreen.h"
#include "platform/display/Letterbox.h"
#include "platform/display/NotchedPhoneLayout.h"
#include "platform/display/ResolutionProfile.h"
#include "tests/support/HeadlessFixture.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

// The remoteString hook of the fixture below answers from this map. The transparent std::less<>
// lets find take the hook's string_view key without first building a std::string.
std::map<std::string, std::string, std::less<>> remoteText;
// These flags sit at namespace scope so that lambdas without captures can read them. The hooks
// read them at the moment of the call, so a test may change a flag halfway and the next query sees
// the new value.
bool android = true;
bool notched = false;
bool tallPhone = false;

// SetUp points the DisplayDevice hooks at the variables above, and TearDown takes them away again.
// A test picks its device by assigning the variables and then lets frames run, so the components
// meet the chosen device through their normal queries.
class DisplayAdaptationTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        // The variables outlive a test, so they are set back here. The notched layout test, for
        // one, ends with notched and tallPhone both true.
        remoteText.clear();
        android = true;
        notched = false;
        tallPhone = false;
        DisplayDevice::runningAndroid = [] { return android; };
        DisplayDevice::runningNotchedLayout = [] { return notched; };
        DisplayDevice::tallPhone = [] { return tallPhone; };
        // A key that is not in the map gives the caller's own fallback, which is how a list that
        // was never fetched is played.
        DisplayDevice::remoteString = [](std::string_view key, std::string_view fallback) {
            const auto found = remoteText.find(key);
            return found == remoteText.end() ? std::string(fallback) : found->second;
        };
        // The threshold is static state of PointerInput. It is read before the test body can
        // change it, so that TearDown can restore the value.
        defaultThreshold_ = engine::PointerInput::dragThreshold();
    }
    void TearDown() override {
        // Cleared so that no later test is answered from this file's variables. remoteFloat is not
        // among them: the test that sets it also clears it.
        DisplayDevice::runningAndroid = nullptr;
        DisplayDevice::runningNotchedLayout = nullptr;
        DisplayDevice::tallPhone = nullptr;
        DisplayDevice::remoteString = nullptr;
        engine::PointerInput::SetDragThreshold(defaultThreshold_);
        engine::DeviceInfo::SetDeviceModel("Unknown");
        engine::Screen::SetSize(1334, 750, false);
        HeadlessFixture::TearDown();
    }

    float defaultThreshold_ = 0;
};

TEST_F(DisplayAdaptationTest, DragThresholdFollowsThePixelDensityRoundingHalvesToEven) {
    auto* component = engine::GameObject::Create("Events")->AddComponent<AndroidChangeDragThreshold>();
    // The expected values fit 0.08 pixels per dpi: 420 gives 33.6, so 34, and 440 gives 35.2, so
    // 35. The last two pairs are the exact halves: 31.25 gives 2.5 and goes down to the even 2,
    // while 93.75 gives 7.5 and goes up to the even 8.
    const std::pair<float, float> cases[] = {{160, 13}, {420, 34}, {440, 35}, {500, 40}, {31.25f, 2}, {93.75f, 8}};
    for (const auto& [dpi, threshold] : cases) {
        component->UpdatePixelDrag(dpi);
        EXPECT_EQ(engine::PointerInput::dragThreshold(), threshold) << dpi << " dpi";
    }
    // An unknown density keeps the threshold the engine has.
    engine::PointerInput::SetDragThreshold(defaultThreshold_);
    // Zero and a negative density both count as unknown. The loop above left another threshold
    // behind, which is why the default is put back before these checks.
    for (float unknown : {0.0f, -96.0f}) {
        component->UpdatePixelDrag(unknown);
        EXPECT_EQ(engine::PointerInput::dragThreshold(), defaultThreshold_) << unknown << " dpi";
    }
}

TEST_F(DisplayAdaptationTest, TheRemoteMultiplierScalesTheThresholdWhenItStarts) {
    // The hook and the density are in place before the component is added, because the multiplier
    // is taken up when the component starts, within the one frame run below.
    DisplayDevice::remoteFloat = [](std::string_view key, float fallback) {
        return key == "android-threshold-multiplier" ? 2.0f : fallback;
    };
    engine::Screen::SetDpi(160);
    engine::GameObject::Create("Events")->AddComponent<AndroidChangeDragThreshold>();
    RunFrames(1);
    // 160 dpi gives 12.8, and doubled 25.6, which rounds to 26. Doubling the already rounded 13
    // gives 26 as well, so this number does not settle whether scaling or rounding comes first.
    EXPECT_EQ(engine::PointerInput::dragThreshold(), 26);
    // TearDown resets neither the multiplier hook nor the density, so the test does it here.
    DisplayDevice::remoteFloat = nullptr;
    engine::Screen::SetDpi(96);
}

TEST_F(DisplayAdaptationTest, AboutTwoByOneIsStrictlyBetweenOnePointNineAndTwoPointOne) {
    // The limits themselves are outside: 1900 by 1000 is 1.9 and 2100 by 1000 is 2.1, and both are
    // refused, while 1.901 is accepted.
    EXPECT_FALSE(Letterbox::IsAboutTwoByOne(1900, 1000));
    EXPECT_FALSE(Letterbox::IsAboutTwoByOne(2100, 1000));
    EXPECT_TRUE(Letterbox::IsAboutTwoByOne(2160, 1080));
    EXPECT_TRUE(Letterbox::IsAboutTwoByOne(1901, 1000));
    EXPECT_FALSE(Letterbox::IsAboutTwoByOne(1334, 750));
}

TEST_F(DisplayAdaptationTest, TheLetterboxStaysOnlyWhereTheShapeAndTheListsSayItShould) {
    // One device and what becomes of it: kept tells whether the KeepLetterBoxer object survives,
    // match is the canvas matching afterwards. The two go together, 1 with the bars kept and 0
    // without.
    struct Case {
        const char* what;
        int width, height;
        const char* model;
        const char* letterboxList; // none: never fetched ("null")
        const char* ignoreList;
        bool android;
        bool kept;
        float match;
    };
    // A shape near 2:1 keeps the bars unless the ignore list names the model; 16:9 drops them
    // unless the letterbox list names it. Entries are parted by ';' and match part of a model in
    // any letter case, so "sm-g950" covers "SM-G950F". The empty entry after a trailing ';' must
    // match nobody, though an empty text is part of every name. An unfetched list reads as the
    // text "null", which is why "NullPhone 1" counts as listed.
    const Case cases[] = {
        {"2:1, no list", 2160, 1080, "Pixel 7", nullptr, nullptr, true, true, 1},
        {"2:1, model ignored", 2160, 1080, "SM-G950F", nullptr, "sm-g950;sm-n950", true, false, 0},
        {"2:1, trailing ';' ignores nobody", 2160, 1080, "Pixel 7", nullptr, "SM-G950;", true, true, 1},
        {"16:9, no list", 1920, 1080, "Pixel 7", nullptr, nullptr, true, false, 0},
        {"16:9, model listed", 1920, 1080, "Moto G7 Plus", "MOTO G7;XT19", nullptr, true, true, 1},
        {"16:9, trailing ';' lists nobody", 1920, 1080, "Moto G7 Plus", "XT19;", nullptr, true, false, 0},
        {"16:9, a model named null", 1920, 1080, "NullPhone 1", nullptr, nullptr, true, true, 1},
        {"not Android", 2160, 1080, "Pixel 7", nullptr, nullptr, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        remoteText.clear();
        // A null pointer must not be assigned to a std::string. Skipping it also leaves the key
        // out of the map, so the hook returns the fallback.
        if (c.letterboxList) {
            remoteText[Letterbox::kLetterboxListKey] = c.letterboxList;
        }
        if (c.ignoreList) {
            remoteText[Letterbox::kIgnoreListKey] = c.ignoreList;
        }
        android = c.android;
        // Size and model are set before the components exist, so they cannot act on the previous
        // case's device.
        engine::Screen::SetSize(c.width, c.height, false);
        engine::DeviceInfo::SetDeviceModel(c.model);
        auto* bars = engine::GameObject::Create("Letterbox");
        bars->AddComponent<KeepLetterBoxer>();
        engine::Canvas& canvas = engine::Canvas::Create("Canvas");
        // Starting from 0 means that a 1 found later was put there by the Letterboxer.
        canvas.SetMatchWidthOrHeight(0);
        canvas.gameObject().AddComponent<Letterboxer>();
        // The reference turns false once its object is destroyed, so it can be tested after the
        // frames, when the raw pointer may no longer be used.
        const engine::Ref<engine::GameObject> kept(bars);
        RunFrames(2);
        EXPECT_EQ(static_cast<bool>(kept), c.kept);
        EXPECT_EQ(canvas.matchWidthOrHeight(), c.match);
        if (kept) {
            // Bars that survived are removed here, and a frame runs before the next case creates
            // its own, so that cases do not mix.
            engine::GameObject::Destroy(kept.get());
        }
        engine::GameObject::Destroy(&canvas.gameObject());
        RunFrames(1);
    }
}

TEST_F(DisplayAdaptationTest, CanvasMatchingFollowsTheSquareScreenOnEveryProfileChange) {
    engine::Screen::SetSize(1024, 768, false);
    engine::Canvas& changed = engine::Canvas::Create("Store");
    changed.gameObject().AddComponent<ChangeCanvasMatchingWhenSquareScreen>();
    engine::Canvas& inverted = engine::Canvas::Create("Inverted");
    // The matching has to be 1 before the component is added, because the inversion happens on
    // creation and turns this 1 into 0.
    inverted.SetMatchWidthOrHeight(1);
    inverted.gameObject().AddComponent<InvertCanvasMatchingWhenSquareScreen>();
    // The inverting one applies when it is created; the other when it starts.
    EXPECT_EQ(inverted.matchWidthOrHeight(), 0);
    // The first frame starts both components. The inverting one must not flip a second time here,
    // or its canvas would be back at 1.
    RunFrames(1);
    EXPECT_EQ(changed.matchWidthOrHeight(), 0);
    EXPECT_EQ(inverted.matchWidthOrHeight(), 0);

    // Each refresh on a square screen flips the current value again, 0 to 1 and then 1 to 0, so
    // the result depends on how many refreshes there were.
    ResolutionProfile::SetDirty();
    RunFrames(1);
    EXPECT_EQ(inverted.matchWidthOrHeight(), 1); // flipped back on the refresh
    ResolutionProfile::SetDirty();
    RunFrames(1);
    EXPECT_EQ(inverted.matchWidthOrHeight(), 0);

    // A wide screen: the changing canvas matches the height, the inverting one is left alone.
    engine::Screen::SetSize(1334, 750, false);
    // This test adds no ResolutionProfile component to notice the new size, so it announces the
    // change itself.
    ResolutionProfile::SetDirty();
    RunFrames(2);
    EXPECT_EQ(changed.matchWidthOrHeight(), 1);
    EXPECT_EQ(inverted.matchWidthOrHeight(), 0);
}

TEST_F(DisplayAdaptationTest, TheNotchedLayoutMovesEdgesAndEnlargesItemsOnlyWhenItRuns) {
    for (bool running : {false, true}) {
        notched = running;
        auto* left = engine::GameObject::Create("Left");
        auto* bottom = engine::GameObject::Create("Bottom");
        auto* item = engine::GameObject::Create("Item");
        auto* helper = engine::GameObject::Create("Helper")->AddComponent<IPhoneXHelper>();
        // The second left anchor is an empty reference, which the helper has to pass over without
        // failing.
        helper->LeftAnchors = {engine::Ref<engine::Transform>(&left->transform()), {}};
        helper->BottomAnchors = {engine::Ref<engine::Transform>(&bottom->transform())};
        helper->ItemsToScale = {engine::Ref<engine::Transform>(&item->transform())};
        RunFrames(1);
        EXPECT_EQ(helper->RunningIPhoneX, running);
        EXPECT_EQ(left->transform().localPosition().x, running ? -57 : 0);
        EXPECT_EQ(bottom->transform().localPosition().y, running ? 50 : 0);
        EXPECT_EQ(item->transform().localScale().x, running ? 1.25f : 1);
    }
    // The long-screen flag takes away what is not for those phones, also when it is set later.
    auto* hidden = engine::GameObject::Create("NotOnLongScreens");
    hidden->AddComponent<DisableIfPhoneX>();
    RunFrames(2);
    EXPECT_TRUE(hidden->activeSelf());
    // The component has already started and run with the flag false, so hiding the object now
    // shows that it keeps asking after its start.
    tallPhone = true;
    RunFrames(1);
    EXPECT_FALSE(hidden->activeSelf());
}

// The bars are indexed top, bottom, left, right. At rest each has the anchored position 0, and out
// of view it lies 500 units away on its own side, so the signs differ: top and right are positive,
// bottom and left negative.
class UIMarginsTest : public HeadlessFixture {
protected:
    // Every call builds a new canvas with new margins, so a test calls this once and keeps the
    // reference.
    UIMargins& Margins() {
        engine::Canvas& canvas = engine::Canvas::Create("Canvas");
        return UIMargins::Build(canvas.transform());
    }
    static engine::Vector2 At(const UIMargins& margins, int bar) { return margins.bars[bar]->anchoredPosition(); }
};

TEST_F(UIMarginsTest, AnimateInAlwaysStartsFromOutOfViewAndEndsAtRest) {
    UIMargins& margins = Margins();
    // ResetIn puts the bars at rest, the state in which a slide in would have no distance to cover
    // if it began from the current place.
    margins.ResetIn();
    margins.AnimateIn(0.1f);
    // Top, bottom, left, right start at their outer places even though they were at rest.
    EXPECT_EQ(At(margins, 0).y, 500);
    EXPECT_EQ(At(margins, 1).y, -500);
    EXPECT_EQ(At(margins, 2).x, -500);
    EXPECT_EQ(At(margins, 3).x, 500);
    EXPECT_TRUE(margins.gameObject().activeSelf());
    // Three frames must fall inside the 0.1 second slide and thirteen must reach past it. A change
    // to the fixture's frame time or to the duration has to keep both true.
    RunFrames(3);
    EXPECT_GT(At(margins, 0).y, 0);
    EXPECT_LT(At(margins, 0).y, 500);
    RunFrames(10);
    for (int bar = 0; bar < 4; ++bar) {
        EXPECT_EQ(At(margins, bar).x, 0) << bar;
        EXPECT_EQ(At(margins, bar).y, 0) << bar;
    }
}

TEST_F(UIMarginsTest, AnimateOutAtRestHidesTheBarsAtOnceAndTheObjectAfterTheDuration) {
    UIMargins& margins = Margins();
    margins.ResetIn();
    margins.AnimateOut(0.1f);
    // Checked before any frame runs: the bars jump out within the call, and the duration delays
    // only the hiding of the object.
    EXPECT_EQ(At(margins, 0).y, 500);
    EXPECT_EQ(At(margins, 3).x, 500);
    EXPECT_TRUE(margins.gameObject().activeSelf());
    RunFrames(3);
    EXPECT_EQ(At(margins, 2).x, -500);
    EXPECT_TRUE(margins.gameObject().activeSelf());
    // Eight frames in all, enough to pass the 0.1 seconds after which the object is switched off.
    RunFrames(5);
    EXPECT_FALSE(margins.gameObject().activeSelf());
    // Coming back in while a slide out runs stops it: the object stays shown.
    margins.AnimateOut(0.1f);
    margins.AnimateIn(0.1f);
    // Eight frames were enough for the hiding above, so twelve would reveal a hide that was still
    // pending.
    RunFrames(12);
    EXPECT_TRUE(margins.gameObject().activeSelf());
    EXPECT_EQ(At(margins, 1).y, 0);
}

} // namespace
