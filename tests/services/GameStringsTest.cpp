// The text tables: files by id and line in the current language, the line rule, the colour tags, the
// desktop versions, the language choice and its memory, and the speakers' names.
#include "engine/log/LogCapture.h"
#include "tests/services/TextFixture.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using texttest::TextFixture;

class GameStringsTest : public TextFixture {};

TEST_F(GameStringsTest, LinesAreReadAsTheFilesHoldThem) {
    // Splitting at line feeds gives four lines here: "first", an empty one, "third" and the empty
    // rest behind the last line feed.
    Write("testlang/ui/plain.txt", "first\n\nthird\n");
    Write("testlang/misc/windows.txt", "one\r\ntwo\r\n");
    Write("testlang/npcs/marked.txt", "\xEF\xBB\xBFmarked\nlast");
    // The yellow tag is replaced when its digits are all upper case or all lower case, in both the
    // bracket and the angle form. Mixed case is left as it stands. The capital in the file name
    // does not matter, as the id "story/colours" finds it.
    Write("testlang/story/Colours.txt", "A [FFFF00]word[-] and [ffff00]two[-]\n"
                                        "<color=#FFFF00>x</color><color=#ffff00>y</color>\n"
                                        "[FfFf00]mixed[-] <color=#FFff00>stays</color>\n");
    // The files must be written before this call, because it reads them into the tables. The
    // folder is the language's name in lower case, and a name outside the six game languages is
    // accepted here.
    GameStrings::SetupLanguage("TESTLANG");

    struct Case {
        const char* id;
        int line;
        std::string expected;
    };
    // Lines count from 1, and anything outside the table gives "<?>" instead of an error. An
    // existing empty line gives an empty string, so the two can be told apart. Only the line feed
    // separates lines, which leaves the "\r" of Windows files in the text.
    const Case cases[] = {
        {"ui/plain", 1, "first"},
        {"ui/plain", 2, ""},
        {"ui/plain", 3, "third"},
        {"ui/plain", 4, ""}, // a file that ends in a line feed has a last, empty line
        {"ui/plain", 5, "<?>"},
        {"ui/plain", 0, "<?>"},
        {"ui/plain", -1, "<?>"},
        {"UI/Plain", 3, "third"}, // ids are compared in lower case
        {"misc/windows", 1, "one\r"},
        {"misc/windows", 2, "two\r"},
        {"misc/windows", 3, ""},
        {"npcs/marked", 1, "marked"}, // the byte-order mark is not part of the first line
        {"npcs/marked", 2, "last"},
        {"npcs/marked", 3, "<?>"},
        {"story/colours", 1, "A [E2DF1D]word[-] and [E2DF1D]two[-]"},
        {"story/colours", 2, "<color=#E2DF1D>x</color><color=#E2DF1D>y</color>"},
        {"story/colours", 3, "[FfFf00]mixed[-] <color=#FFff00>stays</color>"},
        {"story/missing", 1, "<?>"},
        {"nofolder/plain", 1, "<?>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameStrings::Get(c.id, c.line), c.expected) << c.id << " line " << c.line;
    }
}

TEST_F(GameStringsTest, ChangingTheLanguageReloadsAndTheSameLanguageOnlyRewritesThePreference) {
    Write("french/ui/title.txt", "Jouer\n");
    Write("german/ui/title.txt", "Spielen\n");
    Write("german/ui/only-german.txt", "nur hier\n");
    GameStrings::SetupLanguage("GERMAN");
    EXPECT_EQ(GameStrings::Get("ui/title", 1), "Spielen");
    EXPECT_EQ(engine::Preferences::GetString("LANGUAGE"), "GERMAN");

    GameStrings::SetupLanguage("FRENCH");
    EXPECT_EQ(GameStrings::currentLanguage, "FRENCH");
    EXPECT_EQ(GameStrings::Get("ui/title", 1), "Jouer");
    // This text exists in German only. Tables left over from the first language would still answer
    // here.
    EXPECT_EQ(GameStrings::Get("ui/only-german", 1), "<?>"); // the old tables are gone

    // The same language again writes the preference but loads nothing: a changed file is not read.
    Write("french/ui/title.txt", "Changé\n");
    // A foreign value is put in first, so that finding FRENCH again proves the second call wrote
    // the preference even though it loaded nothing.
    engine::Preferences::SetString("LANGUAGE", "SOMETHING ELSE");
    GameStrings::SetupLanguage("FRENCH");
    EXPECT_EQ(GameStrings::Get("ui/title", 1), "Jouer");
    EXPECT_EQ(engine::Preferences::GetString("LANGUAGE"), "FRENCH");
}

TEST_F(GameStringsTest, TheChoiceIsStoredOnDiskAndInTheProtectedStoreOnAndroid) {
    // Outside Android the choice goes to the preferences alone, and the protected store stays
    // without the key.
    GameStrings::SetupLanguage("SPANISH");
    EXPECT_FALSE(engine::ProtectedStore::HasKey("LANGUAGE"));
    // The edition is asked for at each call, so switching the hook is enough. On Android the
    // choice is written to both stores.
    ServiceHooks::androidEdition = [] { return true; };
    GameStrings::SetupLanguage("KOREAN");
    EXPECT_EQ(engine::ProtectedStore::GetString("LANGUAGE"), "KOREAN");
    EXPECT_EQ(engine::Preferences::GetString("LANGUAGE"), "KOREAN");
    // Reads the file itself and not the preferences in memory. The test never asks for a save, so
    // the language setup must have done it.
    std::ifstream stored(data_.path() / "preferences.json");
    const std::string text{std::istreambuf_iterator<char>(stored), std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find("KOREAN"), std::string::npos);
}

TEST_F(GameStringsTest, WithoutALanguageTheDeviceLanguageChooses) {
    struct Case {
        const char* tag;
        const char* chosen;
    };
    // Chinese needs its script in the tag: "zh-hant" and "zh-hans" give CHINESE, but a bare "zh"
    // falls back to ENGLISH like an empty tag or a language the game lacks.
    const Case cases[] = {{"pt", "ENGLISH"}, {"zh-hant", "CHINESE"}, {"zh-hans", "CHINESE"}, {"zh", "ENGLISH"},
                          {"fi", "ENGLISH"}, {"de", "GERMAN"},       {"ko", "KOREAN"},       {"", "ENGLISH"},
                          {"fr", "FRENCH"},  {"es", "SPANISH"},      {"et", "ENGLISH"}};
    for (const Case& c : cases) {
        // Cleared on each pass so that the choice of the pass before cannot stand in for the
        // device's language.
        GameStrings::currentLanguage.clear();
        DeviceLanguage::Override(c.tag);
        // A new capture for each pass, since several tags choose ENGLISH and an earlier message
        // would satisfy a later check.
        engine::LogCapture log;
        GameStrings::SetupLanguage("");
        EXPECT_EQ(GameStrings::currentLanguage, c.chosen) << c.tag;
        EXPECT_TRUE(log.Contains(std::string("Language automatically set to ") + c.chosen)) << c.tag;
        EXPECT_EQ(engine::Preferences::GetString("LANGUAGE"), c.chosen);
    }
}

TEST_F(GameStringsTest, LocaleNamesGiveTheirLanguageTags) {
    // The region, encoding and "@" part are cut off, so "de_DE@euro" becomes "de". For Chinese the
    // region first decides the script: TW and HK give "zh-hant", CN gives "zh-hans", and without a
    // region none is added. "C" and "POSIX" name no language and give an empty tag, for which the
    // test above expects ENGLISH.
    const std::pair<const char*, const char*> cases[] = {{"pt_BR.UTF-8", "pt"},
                                                         {"zh_TW.UTF-8", "zh-hant"},
                                                         {"zh_HK", "zh-hant"},
                                                         {"zh_CN.UTF-8", "zh-hans"},
                                                         {"zh", "zh"},
                                                         {"de_DE@euro", "de"},
                                                         {"C", ""},
                                                         {"POSIX", ""},
                                                         {"ko_KR.UTF-8", "ko"},
                                                         {"", ""},
                                                         {"zh-Hant-TW", "zh-hant"}};
    for (const auto& [locale, tag] : cases) {
        EXPECT_EQ(DeviceLanguage::TagOfLocale(locale), tag) << locale;
    }
}

TEST_F(GameStringsTest, TheRememberedLanguageIsUsedOnlyWhenItIsOneOfTheSix) {
    struct Case {
        bool android;
        std::optional<std::string> preference;
        std::optional<std::string> protectedValue;
        const char* chosen;
    };
    // A remembered value counts only if it equals one of the six names exactly. On Android the
    // preference is not consulted even when the protected store is empty, as the row with SPANISH
    // alone shows.
    const Case cases[] = {
        {false, "GERMAN", std::nullopt, "GERMAN"},
        {false, std::nullopt, std::nullopt, "FRENCH"},    // none remembered: the device's
        {false, "../../secrets", std::nullopt, "FRENCH"}, // not a language: as if none were remembered
        {false, "german", std::nullopt, "FRENCH"},        // the names are upper case
        {true, "SPANISH", "KOREAN", "KOREAN"},            // Android reads the protected store
        {true, "SPANISH", std::nullopt, "FRENCH"},
        {true, std::nullopt, "KLINGON", "FRENCH"},
    };
    for (const Case& c : cases) {
        GameStrings::currentLanguage.clear();
        // Both stores are emptied because setting up a language writes its choice to them, and the
        // next row would otherwise find it as a remembered value.
        engine::Preferences::DeleteAll();
        engine::ProtectedStore::DeleteAll();
        // No row remembers FRENCH, so that result can only mean that the device's language was
        // used.
        DeviceLanguage::Override("fr");
        // The value is captured by copy, because the hook is kept beyond this pass of the loop.
        ServiceHooks::androidEdition = [android = c.android] { return android; };
        if (c.preference) {
            engine::Preferences::SetString("LANGUAGE", *c.preference);
        }
        if (c.protectedValue) {
            engine::ProtectedStore::SetString("LANGUAGE", *c.protectedValue);
        }
        GameStrings::SetupRememberedLanguage();
        EXPECT_EQ(GameStrings::currentLanguage, c.chosen)
            << c.preference.value_or("-") << " / " << c.protectedValue.value_or("-");
    }
}

TEST_F(GameStringsTest, TheDesktopEditionReadsItsOwnVersionsOfSomeTexts) {
    Write("english/ui/title.txt", "Tap to start\nline 2\n");
    Write("english/pc-version/title.txt", "Press a key\nkey line 2\n");
    Write("english/story/032-ellie-willy.txt", "phone\n");
    Write("english/pc-version/032-ellie-willy.txt", "desktop\n");
    Write("english/skills/5.txt", "Skill\n");
    // One setup serves both editions. Which version of a text is read is decided in Get, so the
    // hook can be switched between two calls without loading again.
    GameStrings::SetupLanguage("ENGLISH");

    struct Case {
        const char* id;
        int line;
        const char* phone;
        const char* desktop;
    };
    const Case cases[] = {
        {"ui/title", 1, "Tap to start", "Press a key"},
        {"ui/title", 2, "line 2", "key line 2"},
        {"UI/Title", 1, "Tap to start", "Tap to start"}, // the redirection compares exactly
        {"ui/title", 11, "<?>", ""},
        {"ui/settings", 12, "<?>", ""}, // blank even though the table is missing
        {"ui/settings", 1, "<?>", "<?>"},
        {"story/032-ellie-willy", 1, "phone", "desktop"},
        {"skills/5", 1, "Skill", "Skill"},
    };
    for (const Case& c : cases) {
        ServiceHooks::desktopEdition = [] { return false; };
        EXPECT_EQ(GameStrings::Get(c.id, c.line), c.phone) << c.id << " " << c.line;
        ServiceHooks::desktopEdition = [] { return true; };
        EXPECT_EQ(GameStrings::Get(c.id, c.line), c.desktop) << c.id << " " << c.line;
    }
}

TEST_F(GameStringsTest, SpeakerNamesMapToTheirLocalNamesByLine) {
    Write("source-names.txt", "Ellie\n  ELLIE \nMom\nGhost\n\nNurse\nBlank\n");
    Write("german/pc-version/names.txt", "Ellie-DE\nnot used\nMama\n<?>\nempty line\n[FFFF00]Pflegerin[-]\n   \n");
    GameStrings::SetupLanguage("GERMAN");
    const std::map<std::string, std::string> expected = {
        {"ellie", "Ellie-DE"}, {"mom", "Mama"}, {"nurse", "[E2DF1D]Pflegerin[-]"}};
    EXPECT_EQ(GameStrings::nameMapping, expected);

    // A language without the names file maps nobody; the mapping follows the language.
    GameStrings::SetupLanguage("FRENCH");
    // Besides having no names file, FRENCH must not inherit the German names: the mapping is built
    // anew with each change of language.
    EXPECT_TRUE(GameStrings::nameMapping.empty());
}

TEST_F(GameStringsTest, WithoutTheSpeakerListNobodyIsMapped) {
    Write("german/pc-version/names.txt", "Ellie-DE\n");
    GameStrings::SetupLanguage("GERMAN");
    EXPECT_TRUE(GameStrings::nameMapping.empty());
    // Only the mapping depends on the speaker list. The names file is still loaded as an ordinary
    // table and can be read by its id.
    EXPECT_EQ(GameStrings::Get("pc-version/names", 1), "Ellie-DE");
}

} // namespace
