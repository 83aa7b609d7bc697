// artgen OUTPUT_DIR MANIFEST...: writes every picture (PNG), tone (WAV) and bitmap font (PNG sheet and
// description) of the manifests under OUTPUT_DIR at its resource path, then the desktop edition's "-hd"
// twins of the folders that have one. The output depends only on the manifests, the texts a font takes
// its characters from and the installed TrueType faces.
#include "tools/artgen/ArtManifest.h"
#include "tools/artgen/FontManifest.h"
#include "tools/artgen/FontSheetWriter.h"
#include "tools/artgen/HdTwins.h"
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
        artgen::FontManifest fonts;
        for (int i = 2; i < argc; ++i) {
            manifest.Read(argv[i]);
            fonts.Read(argv[i]);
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
        for (const auto& font : fonts.fonts) {
            artgen::FontSheetWriter::Write(font, root);
        }
        artgen::HdTwins::Write(root);
    } catch (const std::exception& error) {
        std::cerr << "artgen: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
