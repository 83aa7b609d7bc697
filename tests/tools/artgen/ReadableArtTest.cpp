// Pictures a player reads at a glance, as the generator paints them: the boy and the girl differ in their
// outline (and the girl's hair never shows under her chin), a damaging skill's icon carries its element's own
// sign, the diamond store's avatar and pet categories show a figure and a companion, and the map's backpack
// button shows a bag.
#include "tests/tools/artgen/ManifestPictures.h"
#include "tools/artgen/ArtManifest.h"
#include "tools/artgen/PicturePainter.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using artgen::PictureEntry;
using Pixel = std::array<std::uint8_t, 4>;

const std::map<std::string, PictureEntry>& AllPictures() {
    static const std::map<std::string, PictureEntry> pictures = ManifestPictures();
    return pictures;
}

struct Painting {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    Pixel At(int x, int y) const {
        const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 4;
        return {pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
    }
    // The colours inside a rectangle.
    std::set<Pixel> Colours(int x0, int y0, int w, int h) const {
        std::set<Pixel> colours;
        for (int y = y0; y < y0 + h; ++y) {
            for (int x = x0; x < x0 + w; ++x) {
                colours.insert(At(x, y));
            }
        }
        return colours;
    }
};

Painting Paint(const std::string& path) {
    const auto found = AllPictures().find(path);
    if (found == AllPictures().end()) {
        ADD_FAILURE() << "no picture " << path;
        return {};
    }
    return {found->second.width, found->second.height, artgen::PicturePainter::Paint(found->second)};
}

constexpr const char* kCharacters = "Velk/PROJECT/resources/characters/AVATARS/";

TEST(ReadableArtTest, TheBoyAndTheGirlDifferInOutlineAndTheGirlHasNoBeard) {
    for (const char* direction : {"DOWN", "UP", "RIGHT", "LEFT"}) {
        SCOPED_TRACE(direction);
        const std::string pose = std::string("/") + direction + "/IDLE/1";
        const Painting boy = Paint(kCharacters + std::string("MALE-DEFAULT") + pose);
        const Painting girl = Paint(kCharacters + std::string("FEMALE-DEFAULT") + pose);
        ASSERT_EQ(boy.width, girl.width);
        ASSERT_EQ(boy.height, girl.height);
        int different = 0;
        for (int y = 0; y < boy.height; ++y) {
            for (int x = 0; x < boy.width; ++x) {
                different += (boy.At(x, y)[3] != 0) != (girl.At(x, y)[3] != 0) ? 1 : 0;
            }
        }
        // A figure is some 500 pixels; skirt, hair and cap change the outline by far more than a few.
        EXPECT_GT(different, 60) << "the outlines are nearly alike";
    }
    // Facing the player, the rows just under the chin show the shirt across its middle, not hair.
    const Painting girl = Paint(kCharacters + std::string("FEMALE-DEFAULT/DOWN/IDLE/1"));
    const Pixel shirt = girl.At(16, 24);
    for (int y = 23; y < 28; ++y) {
        for (int x = 10; x < 22; ++x) {
            EXPECT_EQ(girl.At(x, y), shirt) << "under the chin at " << x << ", " << y;
        }
    }
}

TEST(ReadableArtTest, EachElementsStrikeHasItsOwnSign) {
    // The signs drawn alone in the icon's sign square (18, 6, 28 x 28), by the element colour behind them:
    // each sign's shape with the number of colours it is drawn in. Heals and statuses look alike in every
    // element; a strike must not, and it is more than one flat shape.
    std::map<Pixel, std::map<std::vector<bool>, std::size_t>> signsByBackground;
    for (const auto& [path, picture] : AllPictures()) {
        if (!path.starts_with("Skills/")) {
            continue;
        }
        const Painting icon{picture.width, picture.height, artgen::PicturePainter::Paint(picture)};
        const Pixel background = icon.At(8, 50);
        if (icon.Colours(48, 8, 12, 20).size() != 1) {
            continue; // a second sign beside the first
        }
        std::vector<bool> shape;
        for (int y = 6; y < 34; ++y) {
            for (int x = 18; x < 46; ++x) {
                shape.push_back(icon.At(x, y) != background);
            }
        }
        signsByBackground[background][shape] = icon.Colours(18, 6, 28, 28).size();
    }
    ASSERT_EQ(signsByBackground.size(), 7u) << "seven elements";
    for (const auto& [background, signs] : signsByBackground) {
        std::size_t ownColours = 0;
        for (const auto& [shape, colours] : signs) {
            bool shared = false;
            for (const auto& [other, otherSigns] : signsByBackground) {
                shared = shared || (other != background && otherSigns.contains(shape));
            }
            ownColours = shared ? ownColours : std::max(ownColours, colours);
        }
        EXPECT_GE(ownColours, 3u) << "the element of colour " << int(background[0]) << ", " << int(background[1])
                                  << ", " << int(background[2])
                                  << " has no strike sign of its own (or only one flat shape)";
    }
}

TEST(ReadableArtTest, StoreCategoriesAndTheBackpackButtonShowWhatTheyHold) {
    const Painting stage = Paint("Velk/PROJECT/resources/ui/premium/AvatarSlot");
    const Painting avatars = Paint("Velk/PROJECT/resources/ui/premium/CategoryAvatars");
    const Painting pets = Paint("Velk/PROJECT/resources/ui/premium/CategoryPets");
    ASSERT_EQ(avatars.width, stage.width);
    ASSERT_EQ(pets.width, stage.width);
    // The card's middle, between its title and price bands: the empty stage shows a couple of colours, a
    // figure or a companion many, and the two are different pictures.
    EXPECT_LE(stage.Colours(20, 100, 190, 160).size(), 3u);
    EXPECT_GE(avatars.Colours(20, 100, 190, 160).size(), 7u);
    EXPECT_GE(pets.Colours(20, 100, 190, 160).size(), 7u);
    EXPECT_NE(avatars.pixels, pets.pixels);

    const Painting backpack = Paint("Velk/PROJECT/resources/pictures/TopMenu/Backpack");
    EXPECT_GE(backpack.Colours(40, 4, 120, 92).size(), 7u) << "a plain box, not a bag";
}

} // namespace
