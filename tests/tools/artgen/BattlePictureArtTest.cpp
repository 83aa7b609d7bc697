// The species pictures and the skill effect frames as the generator paints them from its manifests: none
// carries text (the player's monster is shown mirrored, and every skill shows effect frames), and each
// species, each effect folder and each frame of a folder still looks different from the others.
#include "tools/artgen/ArtManifest.h"

#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using artgen::PictureEntry;

std::vector<PictureEntry> BattlePictures() {
    artgen::ArtManifest manifest;
    for (const char* file : {"monsters.json", "frontend.json", "effects.json"}) {
        manifest.Read(std::string(VELK_MANIFEST_DIR) + "/" + file);
    }
    std::vector<PictureEntry> pictures;
    for (PictureEntry& picture : manifest.pictures) {
        if (picture.path.starts_with("Monsters/") || picture.path.starts_with("FRAMEANIMATIONS/")) {
            pictures.push_back(std::move(picture));
        }
    }
    return pictures;
}

// Everything that decides what a picture looks like.
std::string Look(const PictureEntry& picture) {
    std::ostringstream out;
    out << picture.width << 'x' << picture.height;
    for (const artgen::Layer& layer : picture.layers) {
        out << ' ' << layer.shape << layer.thickness << ':' << layer.text;
        for (const int v : layer.rect) {
            out << ',' << v;
        }
        for (const int c : layer.color) {
            out << ',' << c;
        }
    }
    return out.str();
}

std::string FolderOf(const std::string& path) {
    return path.substr(0, path.rfind('/'));
}

} // namespace

TEST(BattlePictureArtTest, NoSpeciesOrEffectPictureCarriesText) {
    const std::vector<PictureEntry> pictures = BattlePictures();
    int monsters = 0, effects = 0;
    for (const PictureEntry& picture : pictures) {
        (picture.path.starts_with("Monsters/") ? monsters : effects) += 1;
        for (const artgen::Layer& layer : picture.layers) {
            EXPECT_NE(layer.shape, "text") << picture.path << " writes \"" << layer.text << "\"";
        }
    }
    EXPECT_GT(monsters, 100);
    EXPECT_GT(effects, 500);
}

TEST(BattlePictureArtTest, EverySpeciesFolderAndFrameLooksDifferent) {
    // The first frame of each species and of each effect folder, by look.
    std::map<std::string, std::string> firstFrames;
    std::map<std::string, std::string> previousInFolder;
    for (const PictureEntry& picture : BattlePictures()) {
        const std::string folder = FolderOf(picture.path);
        const std::string look = Look(picture);
        // A species' poses start from the same stance: its idle frames stand for it.
        const bool firstOfItsKind =
            picture.path.ends_with("/1") && !folder.ends_with("/attack") && !folder.ends_with("/hit");
        if (firstOfItsKind) {
            const auto [found, added] = firstFrames.emplace(look, folder);
            EXPECT_TRUE(added) << folder << " looks like " << found->second;
        } else if (previousInFolder.contains(folder)) {
            EXPECT_NE(look, previousInFolder[folder]) << picture.path << " repeats the frame before it";
        }
        previousInFolder[folder] = look;
    }
}
