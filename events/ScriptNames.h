// Names that scripts hand to the resources (sprites, effect frames, sounds, slides, pictures) must stay
// confined relative paths under their folder: no parent steps, no absolute paths, no backslashes or
// control characters.
#pragma once

#include <string_view>

class ScriptNames {
public:
    ScriptNames() = delete;

    static bool IsConfined(std::string_view name);
};
