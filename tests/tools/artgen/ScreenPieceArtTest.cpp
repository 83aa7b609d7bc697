// The pictures of the screens' small pieces as the generator paints them from its manifests: the trainer
// pictures, the catalogue pictures, the skill and item icons carry no text (the screens write names beside
// them), and the action button, the narration's skip control, the party dots and the language marker
// draw a sign rather than a plain box. The pieces every language shows (the backpack's and the shop's tabs,
// the menu device's switches) carry signs, not words. The painter's pointing triangles point where they say.
#include "tests/tools/artgen/ManifestPictures.h"
#include "tools/artgen/ArtManifest.h"
#include "tools/artgen/PicturePainter.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

using artgen::PictureEntry;

std::map<std::string, PictureEntry> AllPictures() {
    return ManifestPictures();
}

bool Painted(const std::vector<std::uint8_t>& pixels, int width, int x, int y) {
    return pixels[(static_cast<std::size_t>(y) * width + x) * 4 + 3] != 0;
}

} // namespace

TEST(ScreenPieceArtTest, TrainerCatalogueSkillAndItemPicturesCarryNoText) {
    const std::map<std::string, PictureEntry> pictures = AllPictures();
    const char* const folders[] = {"Velk/PROJECT/resources/trainers/",    "Velk/PROJECT/resources/database-frames/",
                                   "Velk/PROJECT/resources/skill-icons/", "Skills/",
                                   "Velk/PROJECT/resources/item-icons/",  "ITEMICONS/"};
    std::map<std::string, int> seen;
    for (const auto& [path, picture] : pictures) {
        for (const char* folder : folders) {
            if (!path.starts_with(folder)) {
                continue;
            }
            ++seen[folder];
            for (const artgen::Layer& layer : picture.layers) {
                EXPECT_NE(layer.shape, "text") << path << " writes \"" << layer.text << "\"";
            }
        }
    }
    for (const char* folder : folders) {
        EXPECT_GT(seen[folder], 3) << folder;
    }
    EXPECT_TRUE(pictures.contains("Velk/PROJECT/resources/trainers/TAMER-968"));
}

TEST(ScreenPieceArtTest, TabsAndSwitchesCarrySignsNotWords) {
    const std::map<std::string, PictureEntry> pictures = AllPictures();
    int pieces = 0;
    for (const auto& [path, picture] : pictures) {
        const std::string name = path.substr(path.rfind('/') + 1);
        if (!name.starts_with("BackpackCategory") && !name.starts_with("ShopCategory") && !name.starts_with("Toggle")) {
            continue;
        }
        ++pieces;
        for (const artgen::Layer& layer : picture.layers) {
            const bool word = std::any_of(layer.text.begin(), layer.text.end(),
                                          [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
            EXPECT_FALSE(word) << path << " writes \"" << layer.text << "\" in every language";
        }
    }
    EXPECT_EQ(pieces, 10 + 6 + 2);
}

TEST(ScreenPieceArtTest, ButtonsDotsAndMarkersDrawASign) {
    const std::map<std::string, PictureEntry> pictures = AllPictures();
    for (const char* path :
         {"Velk/PROJECT/resources/ui/ActionButton", "Velk/PROJECT/resources/ui/SkipButton",
          "Velk/PROJECT/resources/pictures/PARTY_DOT", "Velk/PROJECT/resources/pictures/LanguageMark"}) {
        const auto found = pictures.find(path);
        ASSERT_NE(found, pictures.end()) << path;
        // A background and at least one shape on it in another colour.
        const PictureEntry& picture = found->second;
        ASSERT_GE(picture.layers.size(), 2u) << path;
        bool twoColours = false;
        for (const artgen::Layer& layer : picture.layers) {
            EXPECT_NE(layer.shape, "text") << path;
            twoColours = twoColours || layer.color != picture.layers.front().color;
        }
        EXPECT_TRUE(twoColours) << path << " is one plain colour";
    }
}

TEST(ScreenPieceArtTest, DownAndRightTrianglesPointDownAndRight) {
    PictureEntry picture;
    picture.path = "test";
    picture.width = 20;
    picture.height = 20;
    artgen::Layer down;
    down.shape = "triangle-down";
    down.rect = {0, 0, 20, 10};
    down.color = {255, 255, 255, 255};
    artgen::Layer right = down;
    right.shape = "triangle-right";
    right.rect = {0, 10, 20, 10};
    picture.layers = {down, right};
    const std::vector<std::uint8_t> pixels = artgen::PicturePainter::Paint(picture);
    // Down: the whole top row, only the middle of the bottom row.
    EXPECT_TRUE(Painted(pixels, 20, 0, 0));
    EXPECT_TRUE(Painted(pixels, 20, 19, 0));
    EXPECT_TRUE(Painted(pixels, 20, 10, 9));
    EXPECT_FALSE(Painted(pixels, 20, 1, 9));
    // Right: the whole left column, only the middle near the right side.
    EXPECT_TRUE(Painted(pixels, 20, 0, 10));
    EXPECT_TRUE(Painted(pixels, 20, 0, 19));
    EXPECT_TRUE(Painted(pixels, 20, 16, 15));
    EXPECT_FALSE(Painted(pixels, 20, 16, 11));
    EXPECT_FALSE(Painted(pixels, 20, 19, 10));
}
