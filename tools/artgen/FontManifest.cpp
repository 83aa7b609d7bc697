/*
 * Turns the "fonts" entries of a JSON manifest into checked FontEntry values. Read parses the file
 * and passes each entry, with the manifest's folder, to ParseFont, which throws on bad values.
 * Results are appended, so one FontManifest can gather several files; a manifest without "fonts"
 * adds nothing.
 */
#include "tools/artgen/FontManifest.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace artgen {

namespace {

// Debian installs its TrueType faces here (fonts-dejavu-core, fonts-wqy-microhei).
const std::filesystem::path kSystemFonts = "/usr/share/fonts/truetype";

FontEntry ParseFont(const nlohmann::json& entry, const std::filesystem::path& folder) {
    FontEntry font;
    font.path = entry.at("path").get<std::string>();
    // An absolute path would replace the output root when FontSheetWriter joins the two. The test
    // for ".." looks at plain text, so a name such as "a..b" is refused as well.
    if (font.path.empty() || font.path.front() == '/' || font.path.find("..") != std::string::npos) {
        throw std::runtime_error("path must be relative and stay in the content folder: " + font.path);
    }
    for (const auto& face : entry.at("faces")) {
        // Joining keeps relative names under the system folder, while an absolute name replaces
        // it.
        font.faces.push_back(kSystemFonts / face.get<std::string>());
    }
    font.size = entry.value("size", font.size);
    if (font.faces.empty() || font.size < 6 || font.size > 128) {
        throw std::runtime_error("a font needs faces and a size from 6 to 128: " + font.path);
    }
    for (const auto& range : entry.value("ranges", nlohmann::json::array())) {
        const auto first = range.at(0).get<std::uint32_t>();
        const auto last = range.at(1).get<std::uint32_t>();
        // The upper limit matches the one CollectCharacters applies to characters read from text.
        if (first > last || last > 0xFFFF) {
            throw std::runtime_error("character ranges must lie in 0 to FFFF: " + font.path);
        }
        font.ranges.push_back({static_cast<char32_t>(first), static_cast<char32_t>(last)});
    }
    for (const auto& source : entry.value("charactersFrom", nlohmann::json::array())) {
        font.charactersFrom.push_back(folder / source.get<std::string>());
    }
    return font;
}

} // namespace

void FontManifest::Read(const std::string& file) {
    std::ifstream in(file);
    if (!in) {
        throw std::runtime_error("cannot open manifest " + file);
    }
    try {
        const nlohmann::json doc = nlohmann::json::parse(in);
        const std::filesystem::path folder = std::filesystem::path(file).parent_path();
        for (const auto& entry : doc.value("fonts", nlohmann::json::array())) {
            fonts.push_back(ParseFont(entry, folder));
        }
    } catch (const nlohmann::json::exception& error) {
        throw std::runtime_error(file + ": " + error.what());
    }
}

} // namespace artgen
