// The command types of an event script, in the order of the interpreter's table. Header only, so that the
// map tool checks a map's scripts against the very list the game carries out.
#pragma once

#include <array>

inline constexpr std::array<const char*, 23> kScriptCommandTypes = {
    "SHOW-MESSAGE",     "SHOW-CHOICES",       "SHOW-NOTIFICATION", "SHOW-BUBBLE",     "DELAY",
    "MOVE-EVENT",       "FADE-IN-EVENT",      "FADE-OUT-EVENT",    "EVENT-POSITION",  "KILL-EVENT",
    "CONTROL-SWITCHES", "CONDITIONAL-BRANCH", "TRANSFER",          "FADE-OUT-SCREEN", "FADE-IN-SCREEN",
    "FLASH-SCREEN",     "SHAKE-SCREEN",       "PLAY-SFX",          "PLAY-BGM",        "STOP-BGM",
    "BEGIN-BATTLE",     "BEGIN-SHOP",         "NATIVE-CALL",
};
