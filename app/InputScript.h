// Scripted input for a whole run of the game (`--input FILE`), for demonstrations and for checking a build
// in its real window: taps, typed text and screenshots at given seconds of game time.
//
// One step a line, "#" starts a comment:
//   SECONDS tap X Y        press and release at pixel (X, Y) of the window, counted from its top-left corner
//   SECONDS type TEXT      type TEXT (the rest of the line) into the focused field
//   SECONDS key NAME [N]   press and release a key N times (default 1), one frame apart: Backspace, Return,
//                          Escape, Space, Tab, Up, Down, Left, Right, or a letter A to Z
//   SECONDS shot FILE      write the last drawn frame as PNG to FILE
// Steps run in the first frame at or after their time, in file order, each once the presses of the step
// before it are over.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class InputScript {
public:
    struct Step {
        double seconds = 0.0;
        enum class Kind { Tap, Type, Key, Shot } kind = Kind::Tap;
        float x = 0.0f;
        float y = 0.0f;
        int key = 0;      // an engine::Key
        int times = 1;    // key presses
        std::string text; // typed text or screenshot file
    };

    // The steps of `text`, or the message naming the first line that does not read.
    static std::optional<std::string> Parse(const std::string& text, std::vector<Step>& steps);
    // Reads the file and hooks its steps into the frame loop; the message when it cannot.
    static std::optional<std::string> Install(const std::filesystem::path& file);
};
