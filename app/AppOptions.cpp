/*
 * Turns the command line into AppOptions in stages: the options are declared, CLI11 parses and
 * checks them, and the collected texts are then copied into their fields. Flags and numbers are
 * written straight into the result during parsing. The size, the paths and the server address pass
 * through local strings first, where an empty string counts as not given and leaves the field at
 * its default.
 */
#include "app/AppOptions.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>

namespace {
// The largest side the renderers and the screen accept.
constexpr int kMaxWindowSide = 8192;

// from_chars takes no leading blank or plus sign, stops at the first character that does not fit
// and reports overflow as an error. Comparing end with the end of the text refuses leftovers, so
// "800px" fails although 800 was read. A refused side may still have changed out.
bool ParseSide(std::string_view text, int& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && out > 0 && out <= kMaxWindowSide;
}

// "WxH", both sides whole numbers from 1 to 8192.
bool ParseSize(const std::string& text, int& width, int& height) {
    // The first x splits the text: "800x600x2" gives the sides "800" and "600x2", and the second
    // is refused.
    const std::size_t x = text.find('x');
    return x != std::string::npos && ParseSide(std::string_view(text).substr(0, x), width) &&
           ParseSide(std::string_view(text).substr(x + 1), height);
}

#ifdef VELK_DEVELOPER_BUILD
std::string SceneList([[maybe_unused]] const std::vector<std::string>& scenes) {
    std::string list;
    for (const std::string& name : scenes) {
        list += (list.empty() ? "" : ", ") + name;
    }
    return list;
}
#endif
} // namespace

std::optional<int> AppOptions::Parse(int argc, char** argv, AppOptions& out,
                                     [[maybe_unused]] const std::vector<std::string>& scenes) {
    CLI::App cli{"Monster-catching role-playing game"};
    std::string size;
    std::string dataDir;
    std::string screenshot;
    std::string server;
    std::string input;
    cli.add_flag("--headless", out.headless, "Run without a window, in fixed 1/60 s frames");
    cli.add_option("--frames", out.frames, "Run this many frames, then exit")->check(CLI::NonNegativeNumber);
    cli.add_option("--screenshot", screenshot, "Write a PNG of the last frame to FILE");
    // The check runs inside cli.parse and answers an empty string for a good value; any other text
    // becomes the parse error. Its two sides are thrown away here.
    cli.add_option("--size", size, "Window size WxH (default 1334x750)")->check([](const std::string& text) {
        int width = 0;
        int height = 0;
        return ParseSize(text, width, height) ? std::string() : "expected WxH with sides from 1 to 8192";
    });
    cli.add_option("--data-dir", dataDir, "Folder for saves and settings (default $XDG_DATA_HOME/velk)");
    cli.add_option("--server", server, "Address of the game's server (default http://127.0.0.1:18530)");
    cli.add_option("--input", input, "Play the taps, typed text and screenshots of a script FILE");
    cli.add_option("--seed", out.seed, "Start the random draws from seed N, so a run with --input replays");
#ifdef VELK_DEVELOPER_BUILD
    cli.add_flag("--desktop", out.desktop,
                 "Developer builds: run as the desktop edition (keys and pads, the desktop saves and pictures)");
    cli.add_option("--map", out.map, "Developer builds: start a new game on map ID (its respawn tile, or 10, 5)");
    cli.add_option("--scene", out.scene,
                   "Developer builds: open scene NAME, on the stored legacy game or else a new one (see the scenes "
                   "below)")
        ->check([&scenes](const std::string& name) {
            return std::find(scenes.begin(), scenes.end(), name) != scenes.end()
                       ? std::string()
                       : "no scene named \"" + name + "\"; the scenes are: " + SceneList(scenes);
        });
    cli.footer("Scenes for --scene: " + SceneList(scenes));
#endif
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Help comes this way too, as CLI11 throws for it; exit then prints the help and gives 0.
        return cli.exit(error);
    }
    if (!size.empty()) {
        // The result can be ignored, since the check has already accepted this same text.
        ParseSize(size, out.width, out.height);
    }
    if (!dataDir.empty()) {
        out.dataDir = dataDir;
    }
    if (!screenshot.empty()) {
        out.screenshot = screenshot;
    }
    if (!server.empty()) {
        out.server = server;
    }
    if (!input.empty()) {
        out.input = input;
    }
    return std::nullopt;
}
