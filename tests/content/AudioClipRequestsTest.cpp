// Every music track and sound effect the game's code asks for by name exists among the build's generated
// clips: a name that does not is an error line and silence where a tune or an effect belongs.
#include <cctype>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSources = fs::path(VELK_TEST_DATA_DIR).parent_path().parent_path();
const fs::path kAudio = fs::path(VELK_GENERATED_ASSETS_DIR) / "Velk/PROJECT/resources/audio";

// The folders of the game's own code (tests and build tools are not the game).
const char* const kGameFolders[] = {"app",    "battle", "core",   "effects",   "engine",   "events", "frontend",
                                    "legacy", "menus",  "online", "overworld", "platform", "play",   "services"};

// Calls that take a clip name as their first argument, with the name written out in the call.
const char* const kRequests[] = {"Sound",          "PlaySound",        "PlaySoundEffect", "GetSFX",  "GetBGM",
                                 "PlaySpecialBGM", "FadeInSpecialBGM", "SpecialMusic",    "playClip"};

bool IdentifierCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

struct Request {
    std::string clip;
    std::string where;
};

std::vector<Request> Requests() {
    std::vector<Request> found;
    for (const char* folder : kGameFolders) {
        if (!fs::is_directory(kSources / folder)) {
            continue;
        }
        for (const auto& entry : fs::recursive_directory_iterator(kSources / folder)) {
            if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") {
                continue;
            }
            std::ifstream in(entry.path());
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            for (const char* call : kRequests) {
                const std::string opening = std::string(call) + "(\"";
                for (std::size_t at = text.find(opening); at != std::string::npos; at = text.find(opening, at + 1)) {
                    const std::size_t name = at + opening.size();
                    const std::size_t close = text.find('"', name);
                    // A name put together in the call, or a path of the older screens' own folders, is no
                    // clip name of these folders.
                    if ((at > 0 && IdentifierCharacter(text[at - 1])) || close == std::string::npos ||
                        (text.compare(close, 2, "\")") != 0 && text.compare(close, 2, "\",") != 0)) {
                        continue;
                    }
                    if (text.find('/', name) < close) {
                        continue;
                    }
                    found.push_back({text.substr(name, close - name), fs::relative(entry.path(), kSources).string()});
                }
            }
        }
    }
    return found;
}

std::set<std::string> Clips() {
    std::set<std::string> clips;
    for (const char* folder : {"bgm", "sfx"}) {
        for (const auto& entry : fs::directory_iterator(kAudio / folder)) {
            clips.insert(entry.path().stem().string());
        }
    }
    return clips;
}

TEST(AudioClipRequestsTest, EveryClipTheCodeAsksForExists) {
    const std::set<std::string> clips = Clips();
    ASSERT_FALSE(clips.empty()) << kAudio;
    const std::vector<Request> requests = Requests();
    ASSERT_GT(requests.size(), 50u) << "the scan finds the game's requests";
    for (const Request& request : requests) {
        EXPECT_TRUE(clips.count(request.clip)) << request.where << " asks for \"" << request.clip << "\"";
    }
}

} // namespace
