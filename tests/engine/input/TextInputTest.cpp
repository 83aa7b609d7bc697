/*
 * Checks the text that Input reports as typed in a frame. Text is scheduled with TypeText for a
 * numbered frame, RunFrames advances to it, and inputString is read before the next frame replaces
 * it.
 */
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "tests/support/HeadlessFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using engine::Input;
using engine::Log;
using engine::LogLine;

namespace {

class TextInputTest : public HeadlessFixture {
protected:
    // Runs `frames` frames and notes each frame's typed text.
    std::vector<std::string> Record(int frames) {
        std::vector<std::string> seen;
        for (int i = 0; i < frames; ++i) {
            RunFrames(1);
            seen.push_back(Input::inputString());
        }
        return seen;
    }
};

TEST_F(TextInputTest, TypedTextHoldsForItsFrameAndPiecesOfOneFrameJoin) {
    input().TypeText(1, "ann@");
    input().TypeText(1, "mail.example");
    input().TypeText(3, "\xC3\xA9\xE2\x82\xAC"); // "é€"
    // Frame 1 joins its two pieces in call order, frame 2 is empty because text is not carried
    // over, and frame 3 keeps its multi-byte characters whole.
    EXPECT_EQ(Record(4), (std::vector<std::string>{"ann@mail.example", "", "\xC3\xA9\xE2\x82\xAC", ""}));
}

TEST_F(TextInputTest, ControlCharactersAreLeftOutAndInvalidUtf8IsDroppedWithALogLine) {
    std::vector<std::string> warnings;
    // The listener refers to the local warnings, so it has to be removed before the test returns.
    const int listener = Log::AddListener([&warnings](const LogLine& line) { warnings.push_back(line.text); });
    struct Case {
        std::string typed;
        std::string read;
        bool warned;
    };
    // Control characters vanish without a warning, but one invalid sequence drops the whole piece:
    // "x\xC3" reads as empty, not as "x". The first literal is split because c is a hexadecimal
    // digit and would be taken into \x7F.
    const std::vector<Case> cases = {
        {"a\tb\r\n\x7F"
         "c",
         "abc", false},
        {"x\xC3", "", true},                     // cut-off sequence
        {"\xC0\xAF", "", true},                  // overlong "/"
        {"\xED\xA0\x80", "", true},              // surrogate
        {"\xEF\xBF\xBD", "\xEF\xBF\xBD", false}, // a real U+FFFD is text like any other
    };
    for (const Case& c : cases) {
        warnings.clear();
        // Aimed at the very next frame, so each case reads only its own text.
        input().TypeText(frame() + 1, c.typed);
        RunFrames(1);
        EXPECT_EQ(Input::inputString(), c.read) << c.read;
        EXPECT_EQ(warnings.size(), c.warned ? 1u : 0u) << c.read;
    }
    Log::RemoveListener(listener);
}

TEST_F(TextInputTest, ResetForgetsTextTypedInTheFrame) {
    input().TypeText(1, "left over");
    RunFrames(1);
    Input::Reset();
    EXPECT_EQ(Input::inputString(), "");
}

} // namespace
