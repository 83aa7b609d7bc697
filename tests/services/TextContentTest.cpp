// The content check of the text tables: every line the code asks for exists in all six languages and is
// written in each.
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "services/text/GameStrings.h"
#include "services/text/GlobalTextLabelLocalizer.h"
#include "services/text/LanguageSelectorTemplate.h"
#include "tests/support/HeadlessFixture.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using TextLine = std::pair<std::string, int>;

// The lines of the item catalogue (each item's name line and the description after it), the rareness
// labels and the cloud screen's messages.
std::vector<TextLine> AskedLines() {
    std::vector<TextLine> lines;
    const int itemLines[] = {1,  3,  5,  7,  9,  11, 13, 15, 17, 19, 21, 23, 25, 27,
                             31, 33, 35, 37, 39, 41, 43, 45, 47, 61, 63, 65, 67};
    for (const int line : itemLines) {
        lines.emplace_back("misc/items", line);
        lines.emplace_back("misc/items", line + 1);
    }
    for (int rareness = 1; rareness <= 7; ++rareness) {
        lines.emplace_back("misc/rareness", rareness);
    }
    for (const int line : {6, 7, 9, 10, 14, 17, 19}) {
        lines.emplace_back("ui/cloud", line);
    }
    for (const int line : {1, 9}) {
        lines.emplace_back("android/cloud", line);
    }
    return lines;
}

class TextContentTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        GameStrings::currentLanguage.clear();
    }

    // The paths of the language screen's tagged labels, as the localiser reads them.
    static std::vector<TextLine> LanguageScreenLines() {
        LanguageSelectorTemplate::Register();
        engine::Templates::Instantiate(std::string(LanguageSelectorTemplate::kPath));
        std::vector<TextLine> lines;
        for (engine::GameObject* object : engine::GameObject::FindGameObjectsWithTag(GlobalTextLabelLocalizer::kTag)) {
            std::string path = object->name();
            if (path.starts_with('$')) {
                path.erase(0, 1);
            }
            const std::size_t slash = path.find_last_of('/');
            lines.emplace_back(path.substr(0, slash), std::stoi(path.substr(slash + 1)));
        }
        return lines;
    }
};

TEST_F(TextContentTest, EveryAskedLineIsWrittenInEveryLanguage) {
    std::vector<TextLine> asked = AskedLines();
    const std::vector<TextLine> screen = LanguageScreenLines();
    ASSERT_EQ(screen.size(), 8u);
    asked.insert(asked.end(), screen.begin(), screen.end());

    std::map<TextLine, std::string> english;
    for (const std::string_view language : GameStrings::kLanguages) {
        GameStrings::SetupLanguage(std::string(language));
        int sameAsEnglish = 0;
        for (const auto& [id, line] : asked) {
            SCOPED_TRACE(std::string(language) + " " + id + " line " + std::to_string(line));
            const std::string text = GameStrings::Get(id, line);
            EXPECT_NE(text, "<?>");
            EXPECT_FALSE(text.empty());
            EXPECT_EQ(text.find('\r'), std::string::npos);
            if (language == "ENGLISH") {
                english[{id, line}] = text;
            } else {
                sameAsEnglish += text == english[{id, line}] ? 1 : 0;
            }
        }
        // Names of languages, places and a few words are spelled alike; the texts are not copies.
        EXPECT_LE(sameAsEnglish, 16) << language;
    }
}

TEST_F(TextContentTest, EverySpeakerHasANameInEveryLanguage) {
    std::set<std::string> speakers;
    for (const std::string_view language : GameStrings::kLanguages) {
        GameStrings::SetupLanguage(std::string(language));
        std::set<std::string> mapped;
        for (const auto& [speaker, name] : GameStrings::nameMapping) {
            mapped.insert(speaker);
        }
        if (speakers.empty()) {
            speakers = mapped;
        }
        EXPECT_EQ(mapped, speakers) << language;
        EXPECT_GE(mapped.size(), 10u) << language;
    }
    EXPECT_TRUE(speakers.contains("ellie"));
}

} // namespace
