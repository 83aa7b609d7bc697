// Every picture the generator's manifests describe, by resource path, as the art tests read them.
#pragma once

#include "tools/artgen/ArtManifest.h"

#include <filesystem>
#include <map>
#include <string>

inline std::map<std::string, artgen::PictureEntry> ManifestPictures() {
    artgen::ArtManifest manifest;
    for (const auto& file : std::filesystem::directory_iterator(VELK_MANIFEST_DIR)) {
        if (file.path().extension() == ".json") {
            manifest.Read(file.path().string());
        }
    }
    std::map<std::string, artgen::PictureEntry> pictures;
    for (artgen::PictureEntry& picture : manifest.pictures) {
        pictures[picture.path] = std::move(picture);
    }
    return pictures;
}
