// Log lines about stored text that the game reads several times in one start (the title's check, the copy
// the store picks, the continue): each distinct line is written once per process.
#pragma once

#include <string>
#include <string_view>

class SaveReadLog {
public:
    SaveReadLog() = delete;

    // `about` tells apart equal lines about different texts (a second damaged save is logged again).
    static void Error(const std::string& line, std::string_view about = {});
    static void Warning(const std::string& line, std::string_view about = {});

private:
    static bool FirstTime(const std::string& line, std::string_view about);
};
