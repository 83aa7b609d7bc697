// The extra scale of sprite frame folders, held row by row against a copy of the table made by hand apart from
// the code (tests/data/transcriptions). Every other frame folder of the content must give 0.
#include "EffectFixture.h"
#include "tests/support/TranscriptionFile.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>

namespace {

class ExtraScaleTranscriptionTest : public EffectFixture {
protected:
    void TearDown() override {
        edition.Select(false);
        EffectFixture::TearDown();
    }

    std::string Extra(const std::string& folder, bool onDesktop) {
        edition.Select(onDesktop);
        const float extra = SkillAnimation::IncreaseAnimationSpriteScaleByPercentage(folder);
        edition.Select(false);
        std::ostringstream text;
        text << extra;
        return text.str();
    }
    // The file's value as the game's value prints when they are equal as floats.
    static std::string AsFloat(const std::string& value) {
        std::ostringstream text;
        text << std::stof(value);
        return text.str();
    }
};

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

} // namespace

TEST_F(ExtraScaleTranscriptionTest, EveryFolderOfTheTableHasItsExtraScaleInBothEditions) {
    const std::vector<TranscriptionRow> rows = ReadTranscription("extra-scale.tsv");
    EXPECT_EQ(rows.size(), 39u);
    for (const TranscriptionRow& row : rows) {
        ASSERT_EQ(row.cells.size(), 2u) << "line " << row.line;
        const std::string& name = row.cells[0];
        // Phone folder, the same in lower case, the desktop "-hd" folder, and the still of the same name.
        const std::string code = name + "\t" + Extra("ANIMATIONS/" + name, false) + " " +
                                 Extra(Lower("ANIMATIONS/" + name), false) + " " +
                                 Extra("ANIMATIONS-hd/" + name, true) + " " + Extra("SPRITES/" + name, false);
        const std::string value = AsFloat(row.cells[1]);
        EXPECT_EQ(code, name + "\t" + value + " " + value + " " + value + " 0") << "line " << row.line;
    }
}

TEST_F(ExtraScaleTranscriptionTest, EveryOtherFrameFolderHasNone) {
    std::set<std::string> listed;
    for (const TranscriptionRow& row : ReadTranscription("extra-scale.tsv")) {
        listed.insert(row.cells[0]);
    }
    // The frame folders of the content, under both resource roots.
    int folders = 0;
    for (const char* root : {VELK_ASSETS_DIR, VELK_GENERATED_ASSETS_DIR}) {
        for (const char* kind : {"ANIMATIONS", "SPRITES"}) {
            const std::filesystem::path parent = std::filesystem::path(root) / "FRAMEANIMATIONS" / kind;
            if (!std::filesystem::is_directory(parent)) {
                continue;
            }
            for (const auto& entry : std::filesystem::directory_iterator(parent)) {
                const std::string name = entry.path().filename().string();
                if (!entry.is_directory() || (std::string(kind) == "ANIMATIONS" && listed.contains(name))) {
                    continue;
                }
                ++folders;
                EXPECT_EQ(Extra(std::string(kind) + "/" + name, false), "0") << kind << "/" << name;
            }
        }
    }
    EXPECT_GT(folders, 0) << "no frame folders found";
}
