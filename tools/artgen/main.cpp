// artgen OUTPUT_DIR MANIFEST...: writes every picture (PNG) and tone (WAV) of the manifests under
// OUTPUT_DIR at its resource path. The output depends only on the manifests.
#include "tools/artgen/ArtManifest.h"
#include "tools/artgen/PicturePainter.h"
#include "tools/artgen/ToneWriter.h"

#include <exception>
#include <filesystem>
#include <iostream>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: artgen OUTPUT_DIR MANIFEST...\n";
        return 2;
    }
    try {
        const std::filesystem::path root = argv[1];
        artgen::ArtManifest manifest;
        for (int i = 2; i < argc; ++i) {
            manifest.Read(argv[i]);
        }
        for (const auto& picture : manifest.pictures) {
            const auto file = root / (picture.path + ".png");
            std::filesystem::create_directories(file.parent_path());
            artgen::PicturePainter::WritePng(picture, artgen::PicturePainter::Paint(picture), file.string());
        }
        for (const auto& tone : manifest.tones) {
            const auto file = root / (tone.path + ".wav");
            std::filesystem::create_directories(file.parent_path());
            artgen::ToneWriter::Write(tone, file.string());
        }
    } catch (const std::exception& error) {
        std::cerr << "artgen: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
