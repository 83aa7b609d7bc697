// The starters' slots and the title creature's animations, held row by row against copies made by hand
// apart from the code (tests/data/transcriptions). The starter screen is opened headless and its slots are
// read once they have popped in; the title is loaded in the standard and the desktop edition and the
// creature's pictures are read from what the title asked the picture cache for.
#include "engine/codec/Utf8.h"
#include "engine/core/Templates.h"
#include "frontend/starter/VelkStarter.h"
#include "services/cache/VelkCache.h"
#include "services/text/GameStrings.h"
#include "tests/app/startup/FrontendFixture.h"
#include "tests/support/TranscriptionCells.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

class FrontendTranscriptionTest : public FrontendFixture {
protected:
    void TearDown() override {
        edition.Select(false);
        FrontendFixture::TearDown();
    }
};

TEST_F(FrontendTranscriptionTest, StarterSlotsMatchTheTranscription) {
    const std::vector<TranscriptionRow> rows = ReadTranscription("starter-slots.tsv");
    VelkSaveData::current = std::make_shared<VelkSaveData>();
    GameStrings::SetupLanguage("ENGLISH");
    engine::GameObject* screen = engine::Templates::Instantiate(VelkStarter::kTemplate);
    RunFrames(1);
    VelkStarter& starter = *screen->GetComponent<VelkStarter>();
    RunSeconds(5.5f);
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(VelkStarter::kSlotCount));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i].cells.size(), 3u) << "line " << rows[i].line;
        const engine::Transform* label = starter.slots[i] ? starter.slots[i]->transform().Find("NameLabel") : nullptr;
        const engine::Text* text = label ? label->gameObject().GetComponent<engine::Text>() : nullptr;
        const std::string game = std::to_string(i) + "\t" + VelkStarter::kStarters[i] + "\t" +
                                 (text && label->gameObject().activeInHierarchy() ? text->text() : "-");
        EXPECT_EQ(game, NormalizedRow(rows[i])) << "line " << rows[i].line;
    }
}

TEST_F(FrontendTranscriptionTest, TitleCreatureMatchesTheTranscription) {
    const std::vector<TranscriptionRow> rows = ReadTranscription("title-creature.tsv");
    // The standard edition's folder of each animation, which the desktop's pictures (not painted for the
    // tests, so the cache holds none for them) are recognised by.
    std::map<std::string, std::string> standardFolders;
    for (const bool desktop : {false, true}) {
        const std::string editionName = desktop ? "desktop" : "standard";
        SCOPED_TRACE(editionName);
        edition.Select(desktop);
        VelkTitle& title = BootToTitle();
        // The pictures the title asked for, by folder: their numbers, and the folder each list comes from.
        std::map<std::string, std::vector<int>> numbers;
        std::map<const engine::Sprite*, std::string> folderOf;
        for (const auto& [name, sprite] : VelkCache::pictures) {
            const std::size_t slash = name.rfind('/');
            if (name.starts_with("Title/FONA") && slash != std::string::npos) {
                numbers[name.substr(0, slash)].push_back(std::stoi(name.substr(slash + 1)));
                if (sprite) {
                    folderOf[sprite.get()] = name.substr(0, slash);
                }
            }
        }
        const std::map<std::string, const std::vector<std::shared_ptr<engine::Sprite>>*> lists = {
            {"first idle", &title.idleOneFrames}, {"second idle", &title.idleTwoFrames}, {"growl", &title.growlFrames}};
        for (const TranscriptionRow& row : rows) {
            ASSERT_EQ(row.cells.size(), 4u) << "line " << row.line;
            if (row.cells[0] != editionName) {
                continue;
            }
            const auto list = lists.find(row.cells[1]);
            ASSERT_NE(list, lists.end()) << "line " << row.line;
            const auto& frames = *list->second;
            std::string folder = "-";
            if (!frames.empty() && frames.front() && folderOf.contains(frames.front().get())) {
                folder = folderOf.at(frames.front().get());
            } else if (standardFolders.contains(row.cells[1])) {
                // The requested folder named after the standard one, other than it.
                for (const auto& [requested, pictures] : numbers) {
                    const std::string& standard = standardFolders.at(row.cells[1]);
                    if (requested != standard && requested.starts_with(standard)) {
                        folder = requested;
                    }
                }
            }
            if (!desktop) {
                standardFolders[row.cells[1]] = folder;
            }
            // Every frame of the list is picture n of that folder, n from 1.
            bool inOrder = folder != "-";
            for (std::size_t n = 0; inOrder && n < frames.size(); ++n) {
                inOrder = frames[n] == VelkCache::pictures[folder + "/" + std::to_string(n + 1)];
            }
            const std::string game = editionName + "\t" + row.cells[1] + "\t" + folder + "\t" +
                                     std::to_string(frames.size()) + (inOrder ? "" : " (not frames 1 to n)");
            EXPECT_EQ(game, NormalizedRow(row)) << "line " << row.line;
            EXPECT_EQ(numbers[folder].size(), frames.size()) << "pictures of " << folder << " asked for";
        }
    }
}

} // namespace
