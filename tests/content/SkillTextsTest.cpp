// Skill names and descriptions: present in all six languages, written in each, and read on every call.
#include "content/skills/SkillDatabase.h"
#include "engine/resources/Resources.h"
#include "engine/storage/DataFolder.h"
#include "services/text/GameStrings.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>

namespace {

// ENGLISH must stay first: its pass stores the names that the later passes are compared with.
// Placed further down, it would leave the languages before it compared with empty names, and
// copies among them would go uncounted.
const char* const kLanguages[] = {"ENGLISH", "GERMAN", "FRENCH", "SPANISH", "CHINESE", "KOREAN"};

class SkillTextsTest : public ::testing::Test {
protected:
    // Choosing a language stores the preference: keep it out of the player's own data folder.
    void SetUp() override { engine::DataFolder::Set(std::filesystem::path(::testing::TempDir()) / "skill-texts-data"); }
};

TEST_F(SkillTextsTest, EverySkillHasANameAndDescriptionInEveryLanguage) {
    engine::Resources::SetRoots({VELK_ASSETS_DIR});
    SkillDatabase::load();
    std::map<int, std::string> englishNames;
    for (const char* language : kLanguages) {
        GameStrings::SetupLanguage(language);
        int sameAsEnglish = 0;
        for (int id = 1; id <= 139; ++id) {
            SCOPED_TRACE(std::string(language) + " skill " + std::to_string(id));
            const auto skill = SkillDatabase::get(id);
            const std::string name = skill->getName();
            EXPECT_FALSE(name.empty());
            EXPECT_NE(name, "<?>");
            EXPECT_NE(skill->getDescription(), "<?>");
            EXPECT_GT(skill->getDescription().size(), name.size());
            if (std::string(language) == "ENGLISH") {
                englishNames[id] = name;
            } else {
                sameAsEnglish += name == englishNames[id] ? 1 : 0;
            }
        }
        // A few words are spelled alike in two languages; the texts themselves are not copies.
        EXPECT_LE(sameAsEnglish, 3) << language;
    }
}

// Skill 5 gets a file of one line and skill 6 gets none. The first line is the name, so skill 5
// has a name but no description, and skill 6 lacks even the name; what is missing reads as <?>.
// The colour tag FFFF00 comes back as E2DF1D.
TEST_F(SkillTextsTest, TextsFollowTheLanguageAndMissingLinesReadAsUnknown) {
    const std::filesystem::path root = std::filesystem::path(testing::TempDir()) / "skill-texts";
    const std::filesystem::path skills = root / "Velk/PROJECT/resources/strings/testlang/skills";
    std::filesystem::create_directories(skills);
    std::ofstream(skills / "5.txt") << "Only a [FFFF00]name[-]";
    engine::Resources::SetRoots({root});
    SkillDatabase::load();
    GameStrings::SetupLanguage("TESTLANG");
    EXPECT_EQ(SkillDatabase::get(5)->getName(), "Only a [E2DF1D]name[-]");
    EXPECT_EQ(SkillDatabase::get(5)->getDescription(), "<?>");
    EXPECT_EQ(SkillDatabase::get(6)->getName(), "<?>");

    // SkillDatabase is not loaded again from here on. Changing the roots and the language must be
    // enough for the records to return other texts, which would fail if a record kept the name it
    // had read before.
    engine::Resources::SetRoots({VELK_ASSETS_DIR});
    GameStrings::SetupLanguage("GERMAN");
    EXPECT_EQ(SkillDatabase::get(6)->getName(), "Kopfnuss");
    GameStrings::SetupLanguage("ENGLISH");
    EXPECT_EQ(SkillDatabase::get(6)->getName(), "Headbutt");
}

} // namespace
