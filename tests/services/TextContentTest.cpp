// The content check of the text tables: every line the code asks for exists in all six languages and is
// written in each, the wording keeps its own rules, and the generated bitmap-font sheet can draw every
// character they hold.
#include "engine/codec/Utf8.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "services/fonts/BMFonte.h"
#include "services/text/GameStrings.h"
#include "services/text/GlobalTextLabelLocalizer.h"
#include "services/text/LanguageSelectorTemplate.h"
#include "tests/support/HeadlessFixture.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using TextLine = std::pair<std::string, int>;

// The lines of the item catalogue (each item's name line and the description after it), the rareness
// labels, the cloud screen's messages and the item screens' texts.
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
    // The shop, the storage box and the backpack.
    for (const auto& [id, count] : {std::pair{"ui/shop", 11}, {"ui/hatchery", 25}, {"ui/inventory", 8}}) {
        for (int line = 1; line <= count; ++line) {
            lines.emplace_back(id, line);
        }
    }
    lines.emplace_back("pc-version/find-trap", 2);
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

// Every text file of one language folder with its path relative to it.
std::vector<std::pair<std::string, std::string>> TablesOf(const std::string& language) {
    std::vector<std::pair<std::string, std::string>> tables;
    const std::filesystem::path folder =
        std::filesystem::path(VELK_ASSETS_DIR) / "Velk/PROJECT/resources/strings" / language;
    for (const auto& item : std::filesystem::recursive_directory_iterator(folder)) {
        if (item.is_regular_file() && item.path().extension() == ".txt") {
            std::ifstream in(item.path(), std::ios::binary);
            tables.emplace_back(std::filesystem::relative(item.path(), folder).string(),
                                std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
        }
    }
    return tables;
}

// "a" before a vowel letter and "an" before a consonant read wrong, as in "a Electric technique".
TEST_F(TextContentTest, EnglishArticlesFitTheWordsTheyStandBefore) {
    const auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
    const auto vowel = [](char c) { return std::string_view("AEIOUaeiou").find(c) != std::string_view::npos; };
    for (const auto& [table, text] : TablesOf("english")) {
        for (std::size_t i = 0; i + 2 < text.size(); ++i) {
            if ((i > 0 && letter(text[i - 1])) || (text[i] != 'a' && text[i] != 'A')) {
                continue;
            }
            const bool an = text[i + 1] == 'n';
            const std::size_t next = i + (an ? 3 : 2);
            if (next < text.size() && text[next - 1] == ' ' && letter(text[next]) && vowel(text[next]) != an) {
                ADD_FAILURE() << table << ": \"" << text.substr(i, text.find(' ', next) - i) << "\"";
            }
        }
    }
}

// The Korean tables name stamina with one word and hit points with one word.
TEST_F(TextContentTest, KoreanNamesEachStatWithOneWord) {
    const std::vector<std::vector<std::string>> synonyms = {{"기력", "스태미나"}, {"체력", "HP"}};
    const auto tables = TablesOf("korean");
    for (const auto& words : synonyms) {
        std::map<std::string, std::string> usedIn;
        for (const std::string& word : words) {
            for (const auto& [table, text] : tables) {
                if (text.find(word) != std::string::npos) {
                    usedIn.emplace(word, table);
                }
            }
        }
        EXPECT_LE(usedIn.size(), 1u) << usedIn.begin()->first << " in " << usedIn.begin()->second << ", "
                                     << usedIn.rbegin()->first << " in " << usedIn.rbegin()->second;
    }
}

TEST_F(TextContentTest, TheBitmapFontSheetHoldsEveryCharacterOfEveryTextTable) {
    const std::filesystem::path generated = VELK_GENERATED_ASSETS_DIR;
    std::ifstream description(generated / "Velk/PROJECT/resources/fonts/battle.fnt", std::ios::binary);
    ASSERT_TRUE(description) << "build the generated_assets target";
    BMFonte::Parser font;
    const std::string fnt{std::istreambuf_iterator<char>(description), std::istreambuf_iterator<char>()};
    ASSERT_TRUE(font.Parse(fnt)) << font.error;

    std::map<char32_t, std::string> missing; // a character and the first table that holds it
    int tables = 0;
    const std::filesystem::path strings = std::filesystem::path(VELK_ASSETS_DIR) / "Velk/PROJECT/resources/strings";
    for (const auto& item : std::filesystem::recursive_directory_iterator(strings)) {
        if (!item.is_regular_file() || item.path().extension() != ".txt") {
            continue;
        }
        ++tables;
        std::ifstream in(item.path(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        for (const char32_t c : engine::Utf8::Decode(text)) {
            // Line ends and tabs are not drawn; everything else is.
            if (c >= 0x20 && (c > 0xFFFF || !font.fontCharacters.contains(static_cast<char16_t>(c)))) {
                missing.emplace(c, std::filesystem::relative(item.path(), strings).string());
            }
        }
    }
    EXPECT_GT(tables, 100);
    std::string listed;
    for (const auto& [c, table] : missing) {
        if (listed.size() < 400) {
            listed += engine::Utf8::Encode(c) + " (" + table + ") ";
        }
    }
    EXPECT_TRUE(missing.empty()) << missing.size() << " characters the sheet lacks: " << listed;
}

} // namespace
