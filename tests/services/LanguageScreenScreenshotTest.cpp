// Screenshots of the language screen with its marker beside the current language, on the phone and the
// tablet screen, for a person to look at: build/<preset>/screenshots/services/.
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "services/text/GameStrings.h"
#include "services/text/LanguageSelectorTemplate.h"
#include "services/text/VelkLanguageSelector.h"
#include "tests/support/ScreenshotFixture.h"

#include <gtest/gtest.h>

namespace {

// Each screen size gets its own run, which takes two languages in turn: the language is set, a
// fresh selector screen is built from its template, and after some frames a picture is saved and
// the buttons and marker are checked.
class LanguageScreenScreenshotTest : public ScreenshotFixture, public ::testing::WithParamInterface<ScreenSize> {
protected:
    LanguageScreenScreenshotTest() : ScreenshotFixture(GetParam()) {}
};

TEST_P(LanguageScreenScreenshotTest, TheMarkerPointsAtTheCurrentLanguage) {
    LanguageSelectorTemplate::Register();
    for (const char* language : {"ENGLISH", "CHINESE"}) {
        GameStrings::SetupLanguage(language);
        engine::GameObject* screen = engine::Templates::Instantiate(std::string(LanguageSelectorTemplate::kPath));
        // Fatal, because the screen is dereferenced below.
        ASSERT_NE(screen, nullptr);
        RunFrames(20);
        EXPECT_FALSE(SaveScreenshot("services", std::string("language-") + language).empty());
        VelkLanguageSelector& selector = *screen->GetComponentInChildren<VelkLanguageSelector>();
        for (const auto& button : selector.languageButtons) {
            ASSERT_TRUE(button);
            // The std::string is needed since language is a plain char pointer, and two pointers
            // can't be added.
            ExpectShown(&button->gameObject(), language + std::string(": a language button"));
        }
        ExpectShown(&selector.cursor->gameObject(), language + std::string(": the marker"));
        engine::GameObject::Destroy(screen);
        // Gives the engine a frame after Destroy before the next pass builds its screen.
        RunFrames(1);
    }
    // The loop ends on CHINESE, and the setting outlives this test's objects.
    GameStrings::SetupLanguage("ENGLISH");
}

INSTANTIATE_TEST_SUITE_P(Screens, LanguageScreenScreenshotTest, kScreenSizes, ScreenSizeName);

} // namespace
