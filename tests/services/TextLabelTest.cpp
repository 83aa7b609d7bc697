// Localised labels and pictures, the localiser of tagged labels, and the language screen, run headless
// over the content pack's texts.
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/storage/Preferences.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/text/GameStrings.h"
#include "services/text/GlobalTextLabelLocalizer.h"
#include "services/text/LanguageSelectorTemplate.h"
#include "services/text/LocalizedImageSprite.h"
#include "services/text/LocalizedTextLabel.h"
#include "services/text/VelkLanguageSelector.h"
#include "services/util/ServiceHooks.h"
#include "tests/support/HeadlessFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Each test builds labels, pictures or the whole language screen in a headless scene, then steps
// it by frames and reads back what is shown. Components act when they start, so a test sets the
// language first and runs a frame before it looks. The language and the service hooks are global
// state that the fixture resets around each test. Waits are counted at 60 frames a second, so 62
// frames is just past a one-second re-check. The constant is a table path followed by the line
// number.
const std::string kTitle = "ui/language/1";

class TextLabelTest : public HeadlessFixture {
protected:
    // The current language is static and would carry over from the test before, so each test
    // starts with none chosen.
    void SetUp() override {
        HeadlessFixture::SetUp();
        GameStrings::currentLanguage.clear();
    }
    // The hooks outlive a test, and the navigation test's lambdas refer to its local variables.
    // They are replaced before the base class tears down, so nothing can call them after those
    // locals are gone.
    void TearDown() override {
        ServiceHooks::desktopEdition = [] { return false; };
        ServiceHooks::justPressedRight = [] { return false; };
        ServiceHooks::justPressedLeft = [] { return false; };
        ServiceHooks::pressedCancel = [] { return false; };
        HeadlessFixture::TearDown();
    }

    // The label starts with a marker text, so a test can tell whether the localiser wrote to it.
    // Passing false for `active` makes an object the pass should skip.
    static engine::Text& TaggedLabel(const std::string& name, bool active = true) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->SetTag(std::string(GlobalTextLabelLocalizer::kTag));
        object->SetActive(active);
        auto* text = object->AddComponent<engine::Text>();
        text->SetText("template text");
        return *text;
    }

    // Reading a line switches the global language and leaves it switched, so the order of calls
    // matters to whatever starts afterwards.
    static std::string Line(const char* language, int line) {
        GameStrings::SetupLanguage(language);
        return GameStrings::Get("ui/language", line);
    }
};

TEST_F(TextLabelTest, TaggedLabelsAreLocalisedByTheirNames) {
    // German is read before English on purpose: the last call leaves English current, and the
    // labels below start under it.
    const std::string german = Line("GERMAN", 1);
    const std::string english = Line("ENGLISH", 1);
    engine::Text& followed = TaggedLabel("$" + kTitle);
    engine::Text& fixed = TaggedLabel(kTitle);
    engine::Text& hidden = TaggedLabel(kTitle, false);
    // The last part of this name is not a line number. The object still receives a label
    // component, but its text stays and its known language remains empty.
    engine::Text& unreadable = TaggedLabel("ui/language/first");
    GlobalTextLabelLocalizer::CheckForLocalizableObjects();

    auto* followedLabel = followed.GetComponent<LocalizedTextLabel>();
    auto* fixedLabel = fixed.GetComponent<LocalizedTextLabel>();
    ASSERT_TRUE(followedLabel && fixedLabel);
    EXPECT_EQ(followedLabel->stringPath, kTitle);
    EXPECT_TRUE(followedLabel->checkForLanguageChanges);
    EXPECT_EQ(fixedLabel->stringPath, kTitle);
    EXPECT_FALSE(fixedLabel->checkForLanguageChanges);
    EXPECT_EQ(hidden.GetComponent<LocalizedTextLabel>(), nullptr);
    EXPECT_EQ(followed.text(), "template text") << "the text is written when the label starts";

    RunFrames(1);
    EXPECT_EQ(followed.text(), english);
    EXPECT_EQ(fixed.text(), english);
    EXPECT_EQ(hidden.text(), "template text");
    EXPECT_EQ(unreadable.text(), "template text");
    EXPECT_EQ(unreadable.GetComponent<LocalizedTextLabel>()->knownLanguage, "");

    // A second pass leaves labelled objects alone.
    GlobalTextLabelLocalizer::CheckForLocalizableObjects();
    EXPECT_EQ(followed.gameObject().GetComponents<LocalizedTextLabel>().size(), 1u);

    GameStrings::SetupLanguage("GERMAN");
    // The labels started one frame ago, so after 30 more frames the one-second re-check is not yet
    // due. The next 32 bring the wait to 62 and past it.
    RunFrames(30);
    EXPECT_EQ(followed.text(), english) << "re-checked once a second";
    RunFrames(32);
    EXPECT_EQ(followed.text(), german);
    EXPECT_EQ(fixed.text(), english) << "without the re-check a label keeps the language it started under";
}

TEST_F(TextLabelTest, LocalisedPicturesFollowTheLanguageTheyStartUnder) {
    // Each picture is `width` by 10 pixels with four bytes a pixel, hence width * 40 bytes: 1200
    // for a width of 30. The differing widths let the size check tell which picture is shown.
    auto picture = [](int width) {
        return engine::Sprite::Create(
            std::make_shared<engine::Texture>("p" + std::to_string(width), width, 10,
                                              std::vector<std::uint8_t>(static_cast<std::size_t>(width) * 40, 255),
                                              engine::FilterMode::Point),
            {0.5f, 0.5f});
    };
    const auto templatePicture = picture(30);
    const auto germanPicture = picture(50);
    auto makeImage = [&](bool recheck) {
        engine::GameObject* object = engine::GameObject::Create("Sign");
        object->AddComponent<engine::RectTransform>()->SetSizeDelta({30.0f, 10.0f});
        auto* image = object->AddComponent<engine::Image>();
        image->SetSprite(templatePicture);
        auto* localized = object->AddComponent<LocalizedImageSprite>();
        // This differs from the template's picture, so the English check would fail if the
        // component put it in place.
        localized->englishSprite = picture(40);
        localized->germanSprite = germanPicture;
        localized->checkForLanguageChanges = recheck;
        return image;
    };

    GameStrings::SetupLanguage("ENGLISH");
    engine::Image* english = makeImage(false);
    RunFrames(1);
    EXPECT_EQ(english->sprite(), templatePicture) << "the template's picture counts as the English one";

    GameStrings::SetupLanguage("GERMAN");
    engine::Image* followed = makeImage(true);
    engine::Image* fixed = makeImage(false);
    RunFrames(1);
    EXPECT_EQ(followed->sprite(), germanPicture);
    // The rectangle takes the new picture's width, from 30 to 50.
    EXPECT_FLOAT_EQ(followed->rectTransform()->size().x, 50.0f);
    EXPECT_EQ(english->sprite(), templatePicture);

    GameStrings::SetupLanguage("FRENCH");
    RunFrames(62);
    EXPECT_EQ(followed->sprite(), nullptr) << "a language without its picture shows none";
    EXPECT_EQ(fixed->sprite(), germanPicture);
}

class LanguageScreenTest : public TextLabelTest {
protected:
    // The template must be registered before it can be instantiated. The frame run here starts the
    // screen and counts towards the times the tests measure.
    VelkLanguageSelector& Open() {
        LanguageSelectorTemplate::Register();
        engine::GameObject* screen = engine::Templates::Instantiate(std::string(LanguageSelectorTemplate::kPath));
        EXPECT_NE(screen, nullptr);
        RunFrames(1);
        return *screen->GetComponent<VelkLanguageSelector>();
    }
    // The cursor is a child of the chosen button, so its parent gives the index; -1 means it hangs
    // under none of them.
    static int CursorButton(const VelkLanguageSelector& selector) {
        for (std::size_t i = 0; i < selector.languageButtons.size(); ++i) {
            if (selector.cursor->parent() == selector.languageButtons[i].get()) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    // The leading "$" marks a label that follows language changes, which is why the title can
    // change while the screen is open.
    static engine::Text* Title() {
        for (engine::GameObject* object : engine::GameObject::FindGameObjectsWithTag(GlobalTextLabelLocalizer::kTag)) {
            if (object->name() == "$" + kTitle) {
                return object->GetComponent<engine::Text>();
            }
        }
        return nullptr;
    }
};

TEST_F(LanguageScreenTest, TheCursorStartsOnTheCurrentLanguage) {
    struct Case {
        const char* language;
        int button;
    };
    for (const Case& c : {Case{"KOREAN", 5}, Case{"", 0}, Case{"SPANISH", 3}}) {
        // Without this the empty case would still find KOREAN from the pass before and land on
        // button 5 instead of 0.
        GameStrings::currentLanguage.clear();
        if (*c.language != '\0') {
            GameStrings::SetupLanguage(c.language);
        }
        VelkLanguageSelector& selector = Open();
        EXPECT_EQ(CursorButton(selector), c.button) << c.language;
        EXPECT_TRUE(selector.cursor->gameObject().activeSelf());
        // On the button's upper left, bouncing right from there.
        const engine::Vector3 at = selector.cursor->localPosition();
        // Only x is given a range, because the bounce may already have moved the cursor in the
        // frame that was run.
        EXPECT_GE(at.x, -90.0f);
        EXPECT_LE(at.x, -70.0f);
        EXPECT_EQ(at.y, 25.0f);
        EXPECT_EQ(at.z, 10.0f);
        EXPECT_TRUE(engine::Tweens::IsPlaying(VelkLanguageSelector::kCursorTween));
        engine::GameObject::Destroy(&selector.gameObject());
        RunFrames(1);
    }
}

TEST_F(LanguageScreenTest, ChoosingALanguageStoresItAndTheScreenFollows) {
    GameStrings::SetupLanguage("ENGLISH");
    VelkLanguageSelector& selector = Open();
    RunFrames(1);
    ASSERT_NE(Title(), nullptr);
    EXPECT_EQ(Title()->text(), Line("ENGLISH", 1));

    auto* german = selector.languageButtons[1]->gameObject().GetComponent<engine::Button>();
    german->Press();
    EXPECT_EQ(GameStrings::currentLanguage, "GERMAN");
    EXPECT_EQ(engine::Preferences::GetString("LANGUAGE"), "GERMAN");
    EXPECT_EQ(CursorButton(selector), 1);
    RunFrames(62);
    // Read with Get, not Line, since Line would set the language itself instead of relying on the
    // one the press chose.
    EXPECT_EQ(Title()->text(), GameStrings::Get("ui/language", 1));

    // The current language again: the cursor and preference are written, the language stays.
    engine::Preferences::SetString("LANGUAGE", "OTHER");
    german->Press();
    EXPECT_EQ(engine::Preferences::GetString("LANGUAGE"), "GERMAN");
    EXPECT_TRUE(engine::Tweens::IsPlaying(VelkLanguageSelector::kCursorTween));
}

TEST_F(LanguageScreenTest, ExitWorksOnlyAfterTheLock) {
    VelkLanguageSelector& selector = Open(); // one frame run
    // The reference turns false once the screen is destroyed, so it can be tested after `selector`
    // is no longer usable.
    engine::Ref<engine::GameObject> screen(&selector.gameObject());
    RunFrames(59); // one second open
    selector.ExitButtonPressed();
    RunFrames(1);
    ASSERT_TRUE(screen);
    EXPECT_FALSE(selector.leavingScene);
    // 1 + 59 + 1 + 35 frames make 96, or 1.6 seconds. The press at 60 frames was ignored and not
    // remembered; this one is accepted, and the screen is gone a frame later.
    RunFrames(35); // 1.6 seconds open
    selector.ExitButtonPressed();
    EXPECT_TRUE(selector.leavingScene);
    RunFrames(1);
    EXPECT_FALSE(screen);
}

TEST_F(LanguageScreenTest, DesktopNavigationStopsAtBothEnds) {
    bool right = false;
    bool left = false;
    ServiceHooks::desktopEdition = [] { return true; };
    ServiceHooks::justPressedRight = [&] { return right; };
    ServiceHooks::justPressedLeft = [&] { return left; };
    GameStrings::SetupLanguage("CHINESE");
    VelkLanguageSelector& selector = Open();
    EXPECT_EQ(selector.steamSlotIndex, 4);

    // The hook reports a press in every frame while the flag is set, so each frame is one step: 4
    // to 5, then no further.
    right = true;
    RunFrames(1);
    EXPECT_EQ(GameStrings::currentLanguage, "KOREAN");
    RunFrames(1);
    EXPECT_EQ(GameStrings::currentLanguage, "KOREAN") << "right on the last button chooses nothing";
    EXPECT_EQ(selector.steamSlotIndex, 5);
    EXPECT_EQ(CursorButton(selector), 5);

    right = false;
    left = true;
    // Five frames of left walk from slot 5 to slot 0, choosing each language on the way; the sixth
    // finds no button left.
    RunFrames(5);
    EXPECT_EQ(GameStrings::currentLanguage, "ENGLISH");
    EXPECT_EQ(selector.steamSlotIndex, 0);
    RunFrames(1);
    EXPECT_EQ(selector.steamSlotIndex, 0) << "left on the first button chooses nothing";
    EXPECT_EQ(CursorButton(selector), 0);
}

} // namespace
