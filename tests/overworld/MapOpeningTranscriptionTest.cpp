// The final-battle opening measured frame by frame on a fixture map 228 loaded by the real map scene and held
// against copies of its tables made by hand apart from the code (tests/data/transcriptions): the five
// lightning loops, the lightning pieces, and the timeline by story switch 210. Every value is read off the
// objects on screen and written in the file's own format, so a failure shows both rows.
#include "engine/widgets/WidgetSprite.h"
#include "events/cutscenes/PresentDayScene.h"
#include "tests/overworld/MapWorld.h"
#include "tests/support/TranscriptionCells.h"
#include "tests/support/TranscriptionRows.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60;

engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
    if (!parent) {
        return nullptr;
    }
    for (engine::Transform* child : parent->transform().children()) {
        if (child->gameObject().name() == name) {
            return &child->gameObject();
        }
    }
    return nullptr;
}

// A measured time rounded to the 0.05 s the tables are written in (a frame is 0.0167 s).
std::string Twentieths(float seconds) {
    return CellNumber(std::round(seconds * 20) / 20);
}

// Tweens end on their target exactly; an eased tween comes within a thousandth of it well before its end.
bool Near(float a, float b) {
    return std::fabs(a - b) < 1e-6f;
}

class MapOpeningTranscriptionTest : public MapWorld {
protected:
    void StartFinalBattle(bool rematch) {
        DrawMap(228, Source21x12());
        auto save = std::make_shared<VelkSaveData>();
        save->mapID = 228;
        save->playerX = 10;
        save->playerY = 5;
        save->SetGlobalSwitch(210, rematch);
        VelkSaveData::current = save;
        LoadScene(VelkMap::SceneName());
        RunFrames(1);
    }

    engine::GameObject* Backdrop() { return Child(&map().gameObject(), "FinalBattleBackdrop"); }
    engine::GameObject* Background() { return Child(Backdrop(), "BG"); }
    engine::GameObject* Mountains() { return Child(Backdrop(), "MOUNTAINS"); }
};

// One lightning piece as seen on screen, from its first frame to its last.
struct SeenPiece {
    std::string name;
    std::string parent;
    int depthOverParent = 0;
    engine::Vector2 place;
    int firstFrame = 0;
    int lastFrame = 0;
    int transparentFrame = -1; // first frame at alpha 0
    bool alphaFell = false;
    std::string shown; // '1' or '0' per frame: widget enabled
};

TEST_F(MapOpeningTranscriptionTest, LightningLoopsAndPiecesMatchTheHandMadeCopies) {
    StartFinalBattle(true);
    ASSERT_NE(Background(), nullptr);
    ASSERT_NE(Mountains(), nullptr);
    const auto* bgWidget = Background()->GetComponent<engine::WidgetSprite>();
    const auto* mountainsWidget = Mountains()->GetComponent<engine::WidgetSprite>();
    std::map<std::uint64_t, SeenPiece> seen;
    // Ten seconds: two loops of every sequence, and each piece of the first loop lived out.
    constexpr int kFrames = 600;
    for (int frame = 0; frame <= kFrames; ++frame) {
        for (const auto& [parent, parentWidget] :
             {std::pair{Background(), bgWidget}, std::pair{Mountains(), mountainsWidget}}) {
            for (engine::Transform* child : parent->transform().children()) {
                engine::GameObject& object = child->gameObject();
                const auto* widget = object.GetComponent<engine::WidgetSprite>();
                if (object.IsBeingDestroyed() || !widget) {
                    continue;
                }
                SeenPiece& piece = seen[object.InstanceId()];
                if (piece.name.empty()) {
                    piece.name = object.name();
                    piece.parent = parent == Background() ? "backdrop" : "mountains";
                    piece.depthOverParent = widget->depth() - parentWidget->depth();
                    piece.place = {object.transform().localPosition().x, object.transform().localPosition().y};
                    piece.firstFrame = frame;
                }
                piece.lastFrame = frame;
                piece.alphaFell = piece.alphaFell || widget->color().a < 1;
                if (widget->color().a <= 0 && piece.transparentFrame < 0) {
                    piece.transparentFrame = frame;
                }
                piece.shown += widget->enabled() ? '1' : '0';
            }
        }
        RunFrames(1);
    }

    // The pieces: the first of each name.
    std::map<std::string, const SeenPiece*> first;
    std::map<std::string, std::vector<int>> spawns; // name -> frames it appeared
    for (const auto& [id, piece] : seen) {
        spawns[piece.name].push_back(piece.firstFrame);
        if (!first.contains(piece.name) || first[piece.name]->firstFrame > piece.firstFrame) {
            first[piece.name] = &piece;
        }
    }
    std::vector<std::string> game;
    for (const auto& [name, piece] : first) {
        std::string kind;
        if (piece->alphaFell) {
            kind = "fade " + Twentieths((piece->transparentFrame - piece->firstFrame) * kFrame);
        } else {
            // Shown, hidden, shown ... in 0.05 s steps for 0.4 s, then hidden: one sample in the middle of each.
            std::string blink;
            for (int step = 0; step < 9; ++step) {
                const std::size_t at = static_cast<std::size_t>(step * 3 + 1);
                blink += at < piece->shown.size() ? piece->shown[at] : '-';
            }
            kind = blink == "110101010" ? "flash" : "blink " + blink;
        }
        const int lived = piece->lastFrame - piece->firstFrame + 1;
        game.push_back(
            JoinedRow({name, piece->parent, std::to_string(piece->depthOverParent), CellNumber(piece->place.x),
                       CellNumber(piece->place.y), kind, Twentieths(lived * kFrame)}));
    }
    std::vector<std::string> file;
    for (const TranscriptionRow& row : ReadTranscription("opening-pieces.tsv")) {
        file.push_back(NormalizedRow(row));
    }
    ExpectSameRows(file, game, "opening-pieces.tsv");

    // The loops: the pieces of sequence n are named "Tn-...". A loop is read from the first appearance of
    // each piece and the period of the first one; pauses are the gaps between appearances. Each appearance
    // is seen within a frame of its time, so a gap is the file's when it lies within two and a half frames.
    std::map<int, std::vector<std::string>> fileSteps;
    std::vector<std::string> fileLoops;
    for (const TranscriptionRow& row : ReadTranscription("opening-sequences.tsv")) {
        ASSERT_EQ(row.cells.size(), 3u) << "line " << row.line;
        fileLoops.push_back(row.text());
        for (std::string step : SplitCells(row.cells[2], ',')) {
            fileSteps[std::stoi(row.cells[0])].push_back(step.substr(step.find_first_not_of(' ')));
        }
    }
    constexpr float kGapStep = 2.5f / 60;
    std::map<int, std::vector<std::pair<int, std::string>>> bySequence;
    for (const auto& [name, frames] : spawns) {
        bySequence[name[1] - '0'].push_back({*std::min_element(frames.begin(), frames.end()), name});
    }
    const auto& sequences = map().sequencesToDestroyOnMapTransition;
    std::vector<std::string> loops;
    for (auto& [number, pieces] : bySequence) {
        std::sort(pieces.begin(), pieces.end());
        std::vector<int> firstPieceFrames = spawns[pieces.front().second];
        std::sort(firstPieceFrames.begin(), firstPieceFrames.end());
        ASSERT_GE(firstPieceFrames.size(), 2u) << "sequence " << number << " did not loop";
        const int period = firstPieceFrames[1] - firstPieceFrames[0];
        std::vector<std::string> steps;
        const auto pause = [&](int frames) {
            const float seconds = frames * kFrame;
            if (seconds > kGapStep) {
                const std::vector<std::string>& stated = fileSteps[number];
                steps.push_back(
                    MeasuredCell(seconds, steps.size() < stated.size() ? stated[steps.size()] : "", kGapStep));
            }
        };
        int at = 0;
        for (const auto& [frame, name] : pieces) {
            pause(frame - at);
            steps.push_back(name);
            at = frame;
        }
        pause(period - at);
        std::string written;
        for (const std::string& step : steps) {
            written += (written.empty() ? "" : ", ") + step;
        }
        // A thousand loops last over an hour: the count is the file's while the loop still runs after two.
        const bool running = number - 1 < static_cast<int>(sequences.size()) &&
                             sequences[static_cast<std::size_t>(number - 1)]->IsActive() &&
                             sequences[static_cast<std::size_t>(number - 1)]->completedLoops() >= 1;
        loops.push_back(JoinedRow({std::to_string(number), running ? "1000" : "stopped", written}));
    }
    EXPECT_EQ(loops, fileLoops);
}

// What changes when, by switch 210: the view, the mountains and the backdrop (start and length of their
// move), the player's pose and the fade-in.
TEST_F(MapOpeningTranscriptionTest, TimelineBySwitch210MatchesTheHandMadeCopy) {
    std::vector<TranscriptionRow> rows = ReadTranscription("opening-timeline.tsv");
    std::vector<std::string> file;
    for (const TranscriptionRow& row : rows) {
        file.push_back(NormalizedRow(row));
    }
    std::vector<std::string> game;
    for (const bool rematch : {true, false}) {
        StartFinalBattle(rematch);
        const std::string state = rematch ? "on" : "off";
        engine::Transform& zoom = map().zoomContainer->transform();
        engine::GameObject* mountains = Mountains();
        engine::GameObject* background = Background();
        ASSERT_TRUE(mountains && background);
        const float finalScale = PresentDayScene::BackgroundFinalScale().x;

        struct Track {
            const char* what;
            engine::Transform* transform;
            float startScale = 0;
            int started = -1;
            int ended = -1;
        };
        std::vector<Track> tracks{
            {"zoom", &zoom}, {"mountains", &mountains->transform()}, {"backdrop", &background->transform()}};
        for (Track& track : tracks) {
            track.startScale = track.transform->localScale().x;
        }
        // The player already lies defeated on arrival while the switch is off; standing it up shows whether the
        // timeline lays it down again.
        if (VelkEvent* player = map().eventForID(0)) {
            player->ChangeAnimation("IDLE");
        }
        int defeated = -1;
        int fadeStarted = -1;
        int fadeEnded = -1;
        // Twenty seconds: the longest change (the view over 12 s from 0.3 s) has ended.
        for (int frame = 0; frame <= 20 * 60; ++frame) {
            for (Track& track : tracks) {
                const float scale = track.transform->localScale().x;
                if (track.started < 0 && !Near(scale, track.startScale)) {
                    // The frame before the first change is when the move began.
                    track.started = frame - 1;
                }
                const float target = track.transform == &zoom ? 0.5f : finalScale;
                if (track.started >= 0 && track.ended < 0 && Near(scale, target)) {
                    track.ended = frame;
                }
            }
            const VelkEvent* player = map().eventForID(0);
            if (defeated < 0 && player && player->animation == "DEFEAT") {
                defeated = frame;
            }
            const float alpha =
                map().fadeObject ? map().fadeObject->GetComponent<engine::WidgetSprite>()->color().a : 0.0f;
            if (fadeStarted < 0 && alpha < 1) {
                fadeStarted = frame - 1;
            }
            if (fadeStarted >= 0 && fadeEnded < 0 && !map().fadeObject) {
                fadeEnded = frame;
            }
            RunFrames(1);
        }
        // The rows in the file's format: times to the 0.05 s the file is written in.
        const auto time = [](int frame) { return frame < 0 ? std::string("never") : Twentieths(frame * kFrame); };
        for (const Track& track : tracks) {
            const engine::Vector3 at = track.transform->localPosition();
            const float scale = track.transform->localScale().x;
            const std::string scaleCell = track.transform != &zoom && Near(scale, finalScale)
                                              ? "final"
                                              : CellNumber(std::round(scale * 100) / 100);
            game.push_back(JoinedRow(
                {state, time(track.started), track.what,
                 "scale " + scaleCell + ", move " + CellNumber(std::round(at.x)) + "," + CellNumber(std::round(at.y)),
                 track.ended < 0 ? "never" : time(track.ended - track.started)}));
        }
        if (defeated >= 0) {
            game.push_back(JoinedRow({state, time(defeated), "player", "animation DEFEAT", "-"}));
        }
        if (fadeStarted >= 0) {
            game.push_back(JoinedRow(
                {state, time(fadeStarted), "fade in", "-", fadeEnded < 0 ? "never" : time(fadeEnded - fadeStarted)}));
        }
    }
    ExpectSameRows(file, game, "opening-timeline.tsv");
}

} // namespace
