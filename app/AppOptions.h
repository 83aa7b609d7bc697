// The command line of the game executable.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct AppOptions {
    bool headless = false;
    std::optional<int> frames;             // run this many frames, then exit 0
    std::optional<std::string> screenshot; // PNG written after the last frame (by the renderer)
    int width = 1334;
    int height = 750;
    std::optional<std::filesystem::path> dataDir; // without it, the storage module's default folder
    std::optional<std::string> server;            // the game's server address; without it, the built-in one
    std::optional<std::filesystem::path> input;   // a script of taps, typed text and screenshots (InputScript)
    std::optional<std::int32_t> seed;             // the first seed of the random draws, so a script replays
    std::optional<int> map;                       // developer builds: start a new game on this map
    std::optional<std::string> scene;             // developer builds: open this scene of the older screens
    bool desktop = false;                         // developer builds: run as the desktop edition

    // Parses argv; on --help or a bad flag prints the message and returns the exit code to end with.
    // `scenes` are the names --scene accepts (developer builds), listed by --help and by the refusal of
    // any other name.
    static std::optional<int> Parse(int argc, char** argv, AppOptions& out, const std::vector<std::string>& scenes);
};
