/*
 * Turns a JSON manifest into picture and tone entries, checking each before it is stored. Read
 * sends every listed picture and tone through its own parser, then hands the document to
 * MediaManifest::Expand with the manifest's folder and the object being filled. The parsers report
 * trouble by throwing, and Read puts the manifest's name in front of the message.
 */
#include "tools/artgen/ArtManifest.h"

#include "tools/artgen/MediaManifest.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>

namespace artgen {

namespace {

// The largest picture side the generator paints; keeps a typo from writing gigabytes.
constexpr int kMaxSide = 4096;

} // namespace

// Each pass reads two hex digits. "#FF8000" has (7 - 1) / 2 = 3 pairs, giving 255, 128 and 0, and
// alpha keeps its starting 255; nine characters give a fourth pair that replaces it.
Rgba ArtManifest::ParseColor(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        throw std::runtime_error("colour must be #RRGGBB or #RRGGBBAA: " + text);
    }
    Rgba out{0, 0, 0, 255};
    for (std::size_t i = 0; i < (text.size() - 1) / 2; ++i) {
        out[i] = static_cast<std::uint8_t>(std::stoi(text.substr(1 + i * 2, 2), nullptr, 16));
    }
    return out;
}

namespace {

// Two dots are refused anywhere, so a name such as "a..b.png" fails too.
std::string CheckedPath(const nlohmann::json& entry) {
    std::string path = entry.at("path").get<std::string>();
    if (path.empty() || path.front() == '/' || path.find("..") != std::string::npos) {
        throw std::runtime_error("path must be relative and stay in the content folder: " + path);
    }
    return path;
}

PictureEntry ParsePicture(const nlohmann::json& entry) {
    PictureEntry picture;
    picture.path = CheckedPath(entry);
    picture.width = entry.at("width").get<int>();
    picture.height = entry.at("height").get<int>();
    if (picture.width <= 0 || picture.height <= 0 || picture.width > kMaxSide || picture.height > kMaxSide) {
        throw std::runtime_error("picture size out of range: " + picture.path);
    }
    // The size must be read by now, since a layer without a rect covers the whole picture: 64 by
    // 32 gives {0, 0, 64, 32}. Shape and colour are required and throw when absent; the other
    // settings have defaults.
    for (const auto& item : entry.value("layers", nlohmann::json::array())) {
        Layer layer;
        layer.shape = item.at("shape").get<std::string>();
        static const std::array<std::string_view, 7> kShapes = {
            "rect", "frame", "ellipse", "triangle", "triangle-down", "triangle-right", "text"};
        if (std::find(kShapes.begin(), kShapes.end(), layer.shape) == kShapes.end()) {
            throw std::runtime_error("unknown shape '" + layer.shape + "' in " + picture.path);
        }
        layer.rect = item.value("rect", std::array<int, 4>{0, 0, picture.width, picture.height});
        layer.color = ArtManifest::ParseColor(item.at("color").get<std::string>());
        layer.thickness = item.value("thickness", 1);
        layer.text = item.value("text", std::string());
        layer.font = item.value("font", std::string());
        layer.size = item.value("size", layer.size);
        picture.layers.push_back(layer);
    }
    return picture;
}

ToneEntry ParseTone(const nlohmann::json& entry) {
    ToneEntry tone;
    tone.path = CheckedPath(entry);
    tone.seconds = entry.value("seconds", tone.seconds);
    tone.frequency = entry.value("frequency", tone.frequency);
    tone.wave = entry.value("wave", tone.wave);
    tone.volume = entry.value("volume", tone.volume);
    tone.sampleRate = entry.value("rate", tone.sampleRate);
    tone.notes = entry.value("notes", tone.notes);
    // The limits themselves are allowed, save zero seconds. An empty note list passes, as it holds
    // no note to fail.
    if (tone.seconds <= 0 || tone.seconds > 600 || tone.sampleRate < 8000 || tone.sampleRate > 48000 ||
        (tone.wave != "sine" && tone.wave != "square") ||
        std::any_of(tone.notes.begin(), tone.notes.end(), [](double note) { return note < 20 || note > 20000; })) {
        throw std::runtime_error("tone settings out of range: " + tone.path);
    }
    return tone;
}

} // namespace

// Entries are appended, so a second call adds to the first, and a throw halfway leaves those
// already added.
void ArtManifest::Read(const std::string& file) {
    std::ifstream in(file);
    if (!in) {
        throw std::runtime_error("cannot open manifest " + file);
    }
    try {
        nlohmann::json doc = nlohmann::json::parse(in);
        for (const auto& entry : doc.value("pictures", nlohmann::json::array())) {
            pictures.push_back(ParsePicture(entry));
        }
        for (const auto& entry : doc.value("tones", nlohmann::json::array())) {
            tones.push_back(ParseTone(entry));
        }
        MediaManifest::Expand(doc, std::filesystem::path(file).parent_path(), *this);
    } catch (const std::exception& error) {
        // JSON errors arrive here too, so callers meet them as std::runtime_error.
        throw std::runtime_error(file + ": " + error.what());
    }
}

} // namespace artgen
