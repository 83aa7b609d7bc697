// Headless pictures of the battle's screens at the phone (1334 x 750) and tablet (1024 x 768) sizes, drawn
// by the software renderer and written as PNG files to $VELK_SCREENSHOT_DIR (default: the build folder's
// "battle-screenshots"), so they can be looked at; each test also checks that its screen drew.
#include "battle/BattleEffects.h"
#include "battle/VelkEvolution.h"
#include "content/species/VelkMonstersMetadata.h"
#include "engine/core/Templates.h"
#include "engine/render/Graphics.h"
#include "engine/render/Rect.h"
#include "engine/render/Screen.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/ui/RectTransform.h"
#include "services/text/GameStrings.h"
#include "tests/battle/BattleFixture.h"
#include "tests/support/PictureProbe.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

// One screen size to draw at. The name ends up both in the picture's file name and in the test's
// name, so it must be unique and hold only letters, digits or underscores.
struct Layout {
    const char* name;
    int width;
    int height;
    bool tablet;
};
constexpr Layout kLayouts[] = {{"phone", 1334, 750, false}, {"tablet", 1024, 768, true}};

// Runs each test once per layout with a real renderer attached. Tests open the template that fits
// the layout, let battle time pass and call Shoot at chosen moments, so the waits between shots
// add up.
class BattleScreenshotTest : public BattleFixture, public testing::WithParamInterface<Layout> {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        renderer = std::make_unique<engine::SoftwareRenderer>(GetParam().width, GetParam().height);
        engine::Graphics::SetRenderer(renderer.get());
        VelkSaveData::ipad = GetParam().tablet;
    }
    void TearDown() override {
        // The renderer is a member and is freed only after TearDown, so it is detached first;
        // otherwise Graphics would keep a pointer to a dead object. The tablet flag and screen
        // size are global too, and go back to the phone's values for the next test.
        engine::Graphics::SetRenderer(nullptr);
        VelkSaveData::ipad = false;
        engine::Screen::SetSize(1334, 750, false);
        BattleFixture::TearDown();
    }

    // Draws the current frame and writes it as "<screen>-<layout>.png"; true when the frame drew a screen.
    bool Shoot(const std::string& screen) {
        engine::Graphics::RenderFrame();
        const char* dir = std::getenv("VELK_SCREENSHOT_DIR");
        // An empty variable counts as unset, so both cases fall back to the build folder.
        const std::filesystem::path folder = dir && *dir ? dir : std::string(VELK_BINARY_DIR) + "/battle-screenshots";
        std::filesystem::create_directories(folder);
        const std::string file = (folder / (screen + "-" + GetParam().name + ".png")).string();
        EXPECT_TRUE(engine::Graphics::CaptureScreenshot(file)) << file;
        // A frame needs at least six draw records to count as a screen; a nearly empty one with
        // five still fails, though its picture is written.
        return engine::Graphics::LastFrame().Records().size() > 5;
    }

    static engine::Rect BoxOf(engine::GameObject& element, float screenHeight) {
        return element.GetComponent<engine::RectTransform>()->PixelBounds(screenHeight);
    }

    std::unique_ptr<engine::SoftwareRenderer> renderer;
};

TEST_P(BattleScreenshotTest, OpenedWildBattle) {
    SetParty({MakeUnit("GNOB", 12), MakeUnit("PLATYFOO", 9)});
    SetEnemies({MakeUnit("HOBYN", 8)});
    for (const char* language : {"ENGLISH", "CHINESE"}) {
        GameStrings::SetupLanguage(language);
        VelkBattle& b = OpenBattle(false, GetParam().tablet);
        RunSeconds(2.0f);
        EXPECT_TRUE(Shoot(std::string("battle-opened") + (language[0] == 'E' ? "" : "-chinese")));
        // Each language gets its own battle, so the first one is destroyed and a frame is run
        // before the loop opens the next.
        engine::GameObject::Destroy(&b.gameObject());
        RunFrames(1);
    }
    GameStrings::SetupLanguage("ENGLISH");
}

TEST_P(BattleScreenshotTest, VictoryLevelUpPage) {
    std::shared_ptr<Unit> unit = MakeUnit("GNOB", 12);
    unit->exp = 0;
    SetParty({unit, MakeUnit("PLATYFOO", 9), MakeUnit("HOBYN", 7)});
    SetEnemies({MakeUnit("HOBYN", 8)});
    VelkBattle& b = OpenBattle(false, GetParam().tablet);
    RunSeconds(1.6f);
    // Three rewards for a party of three: one large enough to raise the first unit, whose
    // experience starts at 0, a small one and none at all. PerformVictory is then called directly,
    // so no fight has to be played.
    b.experienceRewards = {5000, 40, 0};
    b.coinsToEarn = 412;
    b.PerformVictory();
    RunSeconds(1.2f);
    EXPECT_TRUE(Shoot("victory-summary"));
    // Once the levelled unit's "LEVEL UP!" has risen, it shows clear of the totals above the row.
    RunSeconds(3.0f);
    EXPECT_TRUE(Shoot("victory-summary-risen"));
    engine::Transform* levelUp = b.postBattleCover1->transform().Find("LevelUpLabel");
    ASSERT_NE(levelUp, nullptr);
    PictureProbe::ExpectShown(*renderer, &levelUp->gameObject(), "the risen LEVEL UP!");
    PictureProbe::ExpectShown(*renderer, b.totalEXPLabel.get(), "the total experience");
    const float height = static_cast<float>(GetParam().height);
    const engine::Rect label = BoxOf(levelUp->gameObject(), height);
    for (engine::Text* total : {b.coinsEarnedLabel.get(), b.totalCoinsLabel.get(), b.totalEXPLabel.get()}) {
        // The label must start at or past the far edge of each total. A total at y 100 with height
        // 30 needs a label y of 130 or more; touching edges pass.
        EXPECT_GE(label.y, BoxOf(total->gameObject(), height).y + BoxOf(total->gameObject(), height).height)
            << "LEVEL UP! reaches into " << total->text();
    }
    b.PostBattleNextButtonPressed();
    RunSeconds(0.5f);
    EXPECT_TRUE(Shoot("victory-levelup"));
}

TEST_P(BattleScreenshotTest, CaptureScreenChoice) {
    SetParty({MakeUnit("GNOB", 12)});
    SetEnemies({MakeUnit("HOBYN", 8)});
    VelkBattle& b = OpenBattle(false, GetParam().tablet);
    VelkSaveData::current->SetGoldenTraps(1);
    RunSeconds(1.6f);
    b.CaptureButtonPressed();
    RunSeconds(0.5f);
    EXPECT_TRUE(Shoot("capture-selector"));
    // The waits below add up from this press: the shots fall at 1.55 s, 3.0 s, 5.0 s and 10.6 s,
    // and the tap follows at 12.2 s. Changing one wait moves all the later pictures.
    b.ZarnTrapGoldenPressed();
    // The trap's last hop before the creature, the beam that takes it, the trap alone, its shake.
    RunSeconds(1.55f);
    EXPECT_TRUE(Shoot("capture-flight"));
    RunSeconds(1.45f);
    EXPECT_TRUE(Shoot("capture-beam"));
    RunSeconds(2.0f);
    EXPECT_TRUE(Shoot("capture-throw"));
    RunSeconds(5.6f);
    EXPECT_TRUE(Shoot("capture-shake"));
    RunSeconds(1.6f);
    // The tap is booked for the coming frame, so it takes effect only while the next wait runs.
    input().Tap(frame() + 1, {10, 10});
    RunSeconds(3.2f);
    engine::GameObject* screen = engine::GameObject::Find(GetParam().tablet ? "VelkCapture-IPAD" : "VelkCapture");
    ASSERT_NE(screen, nullptr);
    RunSeconds(4);
    EXPECT_TRUE(Shoot("capture-screen"));
}

TEST_P(BattleScreenshotTest, CaptureLessonHint) {
    SetParty({MakeUnit("GNOB", 12)});
    SetEnemies({MakeUnit("HOBYN", 8)});
    VelkSaveData::current->SetGoldenTraps(1);
    // Set before the battle opens, as are the golden traps, so the battle starts with both already
    // in place.
    VelkBattle::tutorial = 0;
    VelkBattle& b = OpenBattle(false, GetParam().tablet);
    RunSeconds(2.5f);
    b.SkillButtonPressed(0);
    RunSeconds(0.2f);
    EXPECT_TRUE(Shoot("capture-lesson-hint"));
}

TEST_P(BattleScreenshotTest, EvolutionMidWay) {
    std::shared_ptr<Unit> unit;
    // Takes the first species whose evolution also has metadata, so the test is not tied to one
    // name. The level is at least 2: an evolution level of 0 gives 2, while 16 stays 16. If
    // nothing fits, unit stays null and the assertion below stops the test.
    for (const auto& entry : VelkMonstersMetadata::Data()) {
        if (!entry.evolutionName.empty() && VelkMonstersMetadata::Get(entry.evolutionName)) {
            unit = MakeUnit(entry.name, std::max(2, entry.evolutionLevel));
            break;
        }
    }
    ASSERT_NE(unit, nullptr);
    SetParty({unit});
    engine::GameObject* root =
        engine::Templates::Instantiate(std::string(VelkEvolution::kTemplate) + (GetParam().tablet ? "-IPAD" : ""));
    root->GetComponent<VelkEvolution>()->Load({unit}, nullptr);
    // The three pictures are taken 4 s, 14 s and 27 s after Load.
    RunSeconds(4);
    EXPECT_TRUE(Shoot("evolution-start"));
    RunSeconds(10);
    EXPECT_TRUE(Shoot("evolution-midway"));
    RunSeconds(13);
    EXPECT_TRUE(Shoot("evolution-done"));
}

// The player's fire claw (two claws and an impact) part-way, with both monsters' names in their boxes.
TEST_P(BattleScreenshotTest, SkillEffectHalfWay) {
    constexpr int kFireClaw = 14;
    std::shared_ptr<Unit> unit = MakeUnit("GNOB", 12);
    unit->skills = {kFireClaw, 0, 0, 0};
    SetParty({unit});
    SetEnemies({MakeUnit("HOBYN", 8)});
    VelkBattle& b = OpenBattle(false, GetParam().tablet);
    RunSeconds(1.6f);
    bool started = false;
    // The observer is shared by all battles and holds a reference to the local flag. It is cleared
    // before the assertion below, which may leave the test early, so it cannot outlive that flag.
    BattleEffects::observer = [&started](int id, bool) { started = started || id == kFireClaw; };
    b.SkillButtonPressed(0);
    // Waits at most 600 frames, ten seconds at 60 frames a second, so an effect that never starts
    // fails the test instead of hanging it.
    for (int i = 0; i < 10 * 60 && !started; ++i) {
        RunFrames(1);
    }
    BattleEffects::observer = nullptr;
    ASSERT_TRUE(started);
    // Counted from the effect's start and not from the button press, so the length of whatever
    // plays before it does not move the picture.
    RunSeconds(0.45f);
    EXPECT_TRUE(Shoot("skill-effect-halfway"));
}

// The generator names each case after its layout, so a failure reads "phone" or "tablet" instead
// of an index.
INSTANTIATE_TEST_SUITE_P(Layouts, BattleScreenshotTest, testing::ValuesIn(kLayouts),
                         [](const testing::TestParamInfo<Layout>& info) { return std::string(info.param.name); });

} // namespace
