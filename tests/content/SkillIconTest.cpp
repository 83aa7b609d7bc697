// Skill icons: the record finds its picture by id, gives none for anything that is not one, and the
// generated content holds an icon for every skill in its element's colour.
#include "content/skills/SkillDatabase.h"
#include "engine/resources/Resources.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>

namespace {

class SkillIconTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { SkillDatabase::load(); }
};

TEST_F(SkillIconTest, MissingOrBrokenPictureGivesNoIcon) {
    const std::filesystem::path root = std::filesystem::path(testing::TempDir()) / "skill-icons";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Skills");
    // Skill 7 has only a text of that name, skill 8 a file that claims to be a PNG but is not one.
    std::ofstream(root / "Skills" / "7.txt") << "not a picture";
    std::ofstream(root / "Skills" / "8.png") << "not a picture either";
    engine::Resources::SetRoots({root});
    for (int id : {6, 7, 8}) {
        EXPECT_EQ(SkillDatabase::get(id)->iconSprite(), nullptr) << "skill " << id;
    }
    std::filesystem::remove_all(root);
}

TEST_F(SkillIconTest, EverySkillHasAnIconInItsElementColour) {
    engine::Resources::SetRoots({VELK_ASSETS_DIR, VELK_GENERATED_ASSETS_DIR});
    // A background pixel inside the frame and clear of the marks and the id.
    constexpr int kBackgroundX = 5;
    constexpr int kBackgroundY = 35;
    std::map<std::string, std::set<std::uint32_t>> backgrounds;
    for (int id = 1; id <= 139; ++id) {
        SCOPED_TRACE("skill " + std::to_string(id));
        const auto skill = SkillDatabase::get(id);
        const auto icon = skill->iconSprite();
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->GetTexture()->Width(), 64);
        EXPECT_EQ(icon->GetTexture()->Height(), 64);
        backgrounds[skill->element].insert(icon->GetTexture()->PixelAt(kBackgroundX, kBackgroundY));
    }
    // One colour per element, and no two elements alike.
    std::set<std::uint32_t> colours;
    for (const auto& [element, seen] : backgrounds) {
        EXPECT_EQ(seen.size(), 1u) << element;
        colours.insert(seen.begin(), seen.end());
    }
    EXPECT_EQ(backgrounds.size(), 7u);
    EXPECT_EQ(colours.size(), 7u);
}

} // namespace
