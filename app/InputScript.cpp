/*
 * Reads a text script into a list of timed steps and plays it from a frame system. Install loads
 * the file, has Parse check the whole of it before anything is hooked up, and registers a callback
 * that shares the steps, the index of the next one and the first free frame with its later calls.
 * In each frame the callback starts the steps that are due, queues their presses by frame number
 * in a ScriptedInput, and then applies the input of that frame.
 */
#include "app/InputScript.h"

#include "engine/codec/NumberText.h"
#include "engine/core/FrameSystems.h"
#include "engine/core/Time.h"
#include "engine/input/Key.h"
#include "engine/input/ScriptedInput.h"
#include "engine/log/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

// A press takes two frames, so the longest key step holds the script for 200 frames.
constexpr int kMaxKeyPresses = 100;

// Names are case-sensitive. A letter is found by its distance from A, so "C" is Key::A + 2; this
// needs the letters of engine::Key to be consecutive and in order.
std::optional<engine::Key> KeyNamed(const std::string& name) {
    static const std::pair<const char*, engine::Key> kNamed[] = {
        {"Backspace", engine::Key::Backspace}, {"Return", engine::Key::Return},  {"Escape", engine::Key::Escape},
        {"Space", engine::Key::Space},         {"Tab", engine::Key::Tab},        {"Up", engine::Key::UpArrow},
        {"Down", engine::Key::DownArrow},      {"Left", engine::Key::LeftArrow}, {"Right", engine::Key::RightArrow},
    };
    for (const auto& [named, key] : kNamed) {
        if (name == named) {
            return key;
        }
    }
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') {
        return static_cast<engine::Key>(static_cast<int>(engine::Key::A) + (name[0] - 'A'));
    }
    return std::nullopt;
}

} // namespace

// Steps read before a bad line stay in the vector, so a caller must not use it after a message.
std::optional<std::string> InputScript::Parse(const std::string& text, std::vector<Step>& steps) {
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // The comment is cut before the words are read, so typed text and file names cannot
        // contain "#".
        if (const std::size_t comment = line.find('#'); comment != std::string::npos) {
            line.erase(comment);
        }
        std::istringstream words(line);
        std::string time;
        std::string action;
        // Blank and comment-only lines are skipped but still counted, which keeps the number in a
        // message equal to the line in the file.
        if (!(words >> time)) {
            continue;
        }
        Step step;
        const std::string where = "line " + std::to_string(number) + ": ";
        // Written as a negated comparison so that NaN is refused along with negative times.
        if (!engine::NumberText::ParseDouble(time, step.seconds) || !(step.seconds >= 0.0) || !(words >> action)) {
            return where + "expected SECONDS ACTION";
        }
        if (action == "tap") {
            step.kind = Step::Kind::Tap;
            std::string x;
            std::string y;
            if (!(words >> x >> y) || !engine::NumberText::ParseFloat(x, step.x) ||
                !engine::NumberText::ParseFloat(y, step.y)) {
                return where + "expected tap X Y";
            }
        } else if (action == "key") {
            step.kind = Step::Kind::Key;
            std::string name;
            std::optional<engine::Key> key = (words >> name) ? KeyNamed(name) : std::nullopt;
            if (!key) {
                return where + "expected key NAME";
            }
            step.key = static_cast<int>(*key);
            std::string times;
            // The count is optional: without a further word, times keeps its default of 1.
            if (words >> times &&
                (!engine::NumberText::ParseInt(times, step.times) || step.times < 1 || step.times > kMaxKeyPresses)) {
                return where + "expected a key count from 1 to " + std::to_string(kMaxKeyPresses);
            }
        } else if (action == "type" || action == "shot") {
            step.kind = action == "type" ? Step::Kind::Type : Step::Kind::Shot;
            // Skips the blanks after the action and takes the rest of the line, inner spaces
            // included. With nothing left the read fails and the text stays empty.
            std::getline(words >> std::ws, step.text);
            if (step.text.empty()) {
                return where + "expected " + action + " and its text";
            }
        } else {
            return where + "unknown action '" + action + "'";
        }
        steps.push_back(step);
    }
    // The sort must be stable, so that steps with the same time keep their file order.
    std::stable_sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) { return a.seconds < b.seconds; });
    return std::nullopt;
}

std::optional<std::string> InputScript::Install(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return "cannot read the input script " + file.string();
    }
    std::ostringstream text;
    text << in.rdbuf();
    // Shared ownership keeps the steps alive after Install returns, as the frame system goes on
    // using them.
    auto steps = std::make_shared<std::vector<Step>>();
    if (std::optional<std::string> problem = Parse(text.str(), *steps)) {
        return file.string() + ", " + *problem;
    }
    auto input = std::make_shared<engine::ScriptedInput>();
    auto next = std::make_shared<std::size_t>(0);
    // A step waits for the presses of the one before it to end, so a slow window keeps their order.
    auto freeFrom = std::make_shared<int>(0);
    engine::RegisterFrameSystem(engine::FramePhase::Early, 0, [steps, input, next, freeFrom] {
        const int frame = engine::Time::frameCount();
        // Several steps can start in one frame only while none of them moves freeFrom past it. A
        // shot does not, so a shot and a tap due together both run, but whatever follows the tap
        // waits two frames.
        while (*next < steps->size() && frame >= *freeFrom &&
               (*steps)[*next].seconds <= engine::Time::unscaledTimeExact()) {
            const Step& step = (*steps)[(*next)++];
            switch (step.kind) {
            case Step::Kind::Tap:
                // The script counts Y from the top and the input from the bottom: with a height of
                // 750, Y 100 becomes 650.
                input->Tap(frame, {step.x, static_cast<float>(engine::Screen::height()) - step.y});
                *freeFrom = frame + 2;
                break;
            case Step::Kind::Type:
                input->TypeText(frame, step.text);
                *freeFrom = frame + 1;
                break;
            case Step::Kind::Key:
                for (int i = 0; i < step.times; ++i) {
                    // Each press gets a frame down and a frame up. Three presses from frame 10 are
                    // queued for frames 10, 12 and 14, and the next step is free from 16.
                    input->TapKey(frame + 2 * i, static_cast<engine::Key>(step.key));
                }
                *freeFrom = frame + 2 * step.times;
                break;
            case Step::Kind::Shot:
                // A failed capture is only logged, and the script goes on.
                if (!engine::Graphics::CaptureScreenshot(step.text)) {
                    engine::Log::Error("[InputScript] - cannot write " + step.text);
                }
                break;
            }
        }
        // Applied in every frame, even with no step due, because a key step queues presses for
        // later frames.
        input->Apply(frame);
    });
    return std::nullopt;
}
