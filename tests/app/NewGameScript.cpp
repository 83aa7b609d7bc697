/*
 * Scripts a first run with taps and one typed name, and after that run searches the stored game
 * for what these choices leave behind.
 */
#include "tests/app/NewGameScript.h"

#include <fstream>
#include <iterator>
#include <sstream>

bool NewGameScript::Write(const std::filesystem::path& file, const std::filesystem::path& titleShot,
                          const std::filesystem::path& mapShot, double mapShotAt) {
    std::ofstream out(file);
    // mapShotAt needs to lie after READY at 8.4 for the shot to show what follows; at 11.5 it
    // still fits into a run of 720 frames, 12 s.
    out << "4.0 shot " << titleShot.string() << "\n"
        << "4.2 tap 667 200\n" // the first tap, after the opening
        << "5.4 tap 667 545\n" // NEW GAME
        << "6.8 tap 807 300\n" // GIRL
        << "7.2 tap 667 545\n" // the name field: its hint "NICKNAME" goes as the first letter is typed
        << "7.8 type ASH\n"
        << "8.4 tap 667 625\n" // READY
        << mapShotAt << " shot " << mapShot.string() << "\n";
    return static_cast<bool>(out);
}

bool NewGameScript::StoredNewGame(const std::filesystem::path& dataFolder, std::string& problem) {
    std::ifstream in(dataFolder / "save-data");
    // A file that cannot be opened reads as empty text, so both cases give the same problem.
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (text.empty()) {
        problem = "no stored game in " + dataFolder.string();
        return false;
    }
    // This is a plain text search: the values must be quoted strings with no space after the
    // colon.
    for (const char* part : {R"("PLAYER_NAME":"ASH")", R"("MAP_ID":"234")", R"("PLAYER_X":"10")", R"("PLAYER_Y":"4")",
                             R"("PLAYER_BODY_NAME":"AVATARS/FEMALE-DEFAULT")"}) {
        if (text.find(part) == std::string::npos) {
            problem = std::string("the stored game lacks ") + part;
            return false;
        }
    }
    return true;
}
