// The canvas texts' markup: <color=#RRGGBB>…</color> and <b>…</b>, in any letter case and nested.
// Anything else in angle brackets is shown as written.
#pragma once

#include "engine/ui/TextLayout.h"

#include <string_view>
#include <vector>

namespace engine {

class RichText {
public:
    static std::vector<TextRun> Parse(std::string_view text);
};

} // namespace engine
