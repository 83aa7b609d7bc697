// One look per species: the pictures every screen shows of a species (the starter choice's small frames,
// the battle and evolution frames, the catalogue picture of the party, storage, database, backpack,
// victory and capture screens) are painted from the same body, and that body wears its element badge's colour.
#include "tools/artgen/ArtManifest.h"
#include "tools/artgen/MonsterArt.h"
#include "tools/artgen/PicturePainter.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using artgen::PictureEntry;
using Rgb = std::array<int, 3>;

// Each name must have frames both under Monsters/MINI/ and under Monsters/, because the first test
// compares the two and stops at the first one missing.
constexpr const char* kStarters[] = {"VULAZY", "BLIZO", "FETHRA", "BEVY", "SPRUNK", "VELOKITTI", "PETRIL"};
// The species name is appended directly, so the slash at the end has to stay.
constexpr const char* kCatalogue = "Velk/PROJECT/resources/database-frames/";
// Outlines are scaled to a grid of this many cells a side, so pictures of different sizes can be
// compared cell by cell.
constexpr int kMask = 32;

std::map<std::string, PictureEntry> Pictures() {
    artgen::ArtManifest manifest;
    for (const char* file : {"monsters.json", "frontend.json", "battle.json"}) {
        manifest.Read(std::string(VELK_MANIFEST_DIR) + "/" + file);
    }
    std::map<std::string, PictureEntry> pictures;
    for (PictureEntry& picture : manifest.pictures) {
        // The path is copied into the key before the assignment moves the picture's contents out.
        // If two entries share a path, the later one replaces the earlier.
        pictures[picture.path] = std::move(picture);
    }
    return pictures;
}

// Each species of the species list with its element.
std::map<std::string, std::string> Elements() {
    std::map<std::string, std::string> elements;
    for (const artgen::MonsterArt::Species& species : artgen::MonsterArt::ReadSpecies(
             std::string(VELK_MANIFEST_DIR) + "/../../../assets/Velk/PROJECT/resources/metadata/monsters.txt")) {
        // The element's spelling is kept as read, and the badge test compares it with its own
        // upper-case names.
        elements[species.name] = species.element;
    }
    return elements;
}

// The painted picture boiled down: its colours (each one's share of the opaque pixels), the most common of
// them, and its outline on a kMask square.
struct Look {
    // The shares add up to 1, or the map is empty when no pixel counts as opaque.
    std::map<Rgb, double> shares;
    Rgb colour{};
    std::array<bool, kMask * kMask> mask{};
};

Look LookOf(const PictureEntry& picture) {
    const std::vector<std::uint8_t> pixels = artgen::PicturePainter::Paint(picture);
    std::map<Rgb, int> counts;
    Look look;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            // Pixels are four bytes each, row by row with alpha last: in a picture 20 wide, x 3
            // and y 2 start at byte (2 * 20 + 3) * 4 = 172.
            const std::size_t at = (static_cast<std::size_t>(y) * picture.width + x) * 4;
            // Pixels under half opacity count neither as colour nor as outline, so faint edges do
            // not blur the comparison.
            if (pixels[at + 3] < 128) {
                continue;
            }
            ++counts[{pixels[at], pixels[at + 1], pixels[at + 2]}];
            // The order of the integer operations matters: the division must give a whole row
            // before it is multiplied by kMask. In a 64 x 64 picture, x 33 and y 10 give column 16
            // and row 5, so cell 5 * 32 + 16 = 176. One opaque pixel is enough to set a cell.
            look.mask[static_cast<std::size_t>(y * kMask / picture.height * kMask + x * kMask / picture.width)] = true;
        }
    }
    int most = 0, opaque = 0;
    for (const auto& [colour, count] : counts) {
        opaque += count;
        // On a tie the colour that sorts first in the map is kept, so the result does not vary
        // between runs.
        if (count > most) {
            most = count;
            look.colour = colour;
        }
    }
    // This needs the finished total, hence the second pass. A fully transparent picture has no
    // counts, so nothing is divided by zero.
    for (const auto& [colour, count] : counts) {
        look.shares[colour] = static_cast<double>(count) / opaque;
    }
    return look;
}

// The share of colour the two pictures have in common (1: the same colours in the same amounts).
double SameColours(const Look& a, const Look& b) {
    double same = 0;
    for (const auto& [colour, share] : a.shares) {
        const auto found = b.shares.find(colour);
        // Colours must match exactly. With 0.6 red and 0.4 black against 0.5 red and 0.5 white,
        // only min(0.6, 0.5) = 0.5 is shared.
        same += found == b.shares.end() ? 0 : std::min(share, found->second);
    }
    return same;
}

// Shared cells over cells of either outline.
double Overlap(const Look& a, const Look& b) {
    int both = 0, either = 0;
    for (std::size_t i = 0; i < a.mask.size(); ++i) {
        both += a.mask[i] && b.mask[i];
        either += a.mask[i] || b.mask[i];
    }
    // Two blank outlines give 0 rather than a perfect match, so empty pictures cannot pass.
    return either ? static_cast<double>(both) / either : 0;
}

int Distance(Rgb a, Rgb b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

} // namespace

TEST(SpeciesLookArtTest, EveryScreensPictureOfASpeciesIsTheSameBody) {
    const std::map<std::string, PictureEntry> pictures = Pictures();
    const auto look = [&pictures](const std::string& path) -> std::optional<Look> {
        const auto found = pictures.find(path);
        if (found == pictures.end()) {
            // ASSERT macros need a function returning void, so the lambda records the failure and
            // returns nothing; the caller's ASSERT_TRUE then ends the test before the empty value
            // is dereferenced.
            ADD_FAILURE() << "no picture " << path;
            return std::nullopt;
        }
        return LookOf(found->second);
    };
    int species = 0;
    for (const auto& [name, element] : Elements()) {
        const std::optional<Look> battle = look("Monsters/" + name + "/idle/1");
        const std::optional<Look> catalogue = look(kCatalogue + name);
        ASSERT_TRUE(battle && catalogue) << name;
        EXPECT_GT(SameColours(*battle, *catalogue), 0.8) << name << ": battle against the catalogue";
        EXPECT_GT(Overlap(*battle, *catalogue), 0.8) << name << ": battle against the catalogue";
        ++species;
    }
    // An empty or shortened species list would let the loop above pass without checking much.
    EXPECT_GT(species, 100);
    for (const char* name : kStarters) {
        const std::optional<Look> choice = look(std::string("Monsters/MINI/") + name + "/idle/1");
        const std::optional<Look> battle = look(std::string("Monsters/") + name + "/idle/1");
        ASSERT_TRUE(choice && battle) << name;
        EXPECT_GT(SameColours(*choice, *battle), 0.8) << name << ": the starter choice against the battle";
        EXPECT_GT(Overlap(*choice, *battle), 0.8) << name << ": the starter choice against the battle";
    }
}

TEST(SpeciesLookArtTest, ASpeciesWearsTheColourOfItsElementBadge) {
    const std::map<std::string, PictureEntry> pictures = Pictures();
    std::map<std::string, Rgb> badges;
    for (const char* element : {"NORMAL", "FIRE", "WATER", "PLANT", "WIND", "ELECTRIC", "MINERAL"}) {
        const auto found = pictures.find(std::string("Velk/PROJECT/resources/elements/") + element);
        ASSERT_NE(found, pictures.end()) << element;
        // The badge's most common opaque colour stands for the element.
        badges[element] = LookOf(found->second).colour;
    }
    for (const auto& [name, element] : Elements()) {
        const auto found = pictures.find(kCatalogue + name);
        ASSERT_NE(found, pictures.end()) << name;
        const Rgb body = LookOf(found->second).colour;
        std::string nearest;
        for (const auto& [badge, colour] : badges) {
            // The empty check comes first, so the lookup uses only a name already in the map and
            // inserts nothing during the iteration. On equal distances the badge earlier in
            // alphabetical order stays.
            if (nearest.empty() || Distance(body, colour) < Distance(body, badges[nearest])) {
                nearest = badge;
            }
        }
        EXPECT_EQ(nearest, element) << name << "'s body is nearer the " << nearest << " badge than its own";
    }
}
