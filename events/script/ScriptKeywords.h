// The keywords of NATIVE-CALL commands. The text is trimmed and upper-cased as a whole, then tested against
// the first list in order until one keyword matches, and then, matched or not, against the second list; at
// most one keyword of each list acts. An exact keyword matches only the whole text, a prefix keyword any
// text that starts with it. A keyword given fewer parts than it needs does nothing.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

class KeywordCall;
class VelkEvent;

class ScriptKeywords {
public:
    using Handler = void (*)(KeywordCall&);
    struct Keyword {
        const char* name;
        bool exact;
        // Parts the keyword needs, itself included.
        int minParts;
        Handler handler;
    };
    struct Match {
        const Keyword* first = nullptr;
        const Keyword* second = nullptr;
    };

    ScriptKeywords() = delete;

    static std::span<const Keyword> FirstList();
    static std::span<const Keyword> SecondList();

    // Trimmed and upper-cased.
    static std::string Normalize(std::string_view text);
    // The parts between the commas, untrimmed.
    static std::vector<std::string> Split(std::string_view text);
    // The keywords a normalised text meets in each list.
    static Match Find(std::string_view normalizedText);
    // Runs the keywords of a NATIVE-CALL text for `ev`; a text that meets none is logged and skipped.
    static void Dispatch(VelkEvent& ev, std::string_view text);
};
