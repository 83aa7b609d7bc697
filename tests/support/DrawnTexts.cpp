/*
 * Gathers the texts that the world's labels hold and looks for Latin words in them that the
 * current language's files lack. One splitter, which drops markup and upper-cases, handles both
 * the files and the gathered texts, so the two sides compare word for word. The language's folder
 * is read anew on each search, and the result maps each missing word to a text that holds it,
 * ready to be printed in a failure message.
 */
#include "tests/support/DrawnTexts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "engine/widgets/WidgetLabel.h"
#include "services/text/GameStrings.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace DrawnTexts {

namespace {

// Only the ASCII letters count. The bytes of a multi-byte UTF-8 character fall outside both
// ranges, so such a character ends a word.
bool Latin(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The Latin words of `text`, upper-cased; markup tags ("[E2DF1D]", "<color=...>") are not words.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    // The bracket that ends the tag being skipped, or 0 outside a tag. A tag that is not closed
    // skips the rest of the text.
    char closing = 0;
    const auto end = [&] {
        // Single letters are dropped: "don't" gives DON, and the lone T is left out.
        if (word.size() >= 2) {
            words.push_back(word);
        }
        word.clear();
    };
    for (char c : text) {
        if (closing) {
            closing = c == closing ? 0 : closing;
            continue;
        }
        if (c == '[' || c == '<') {
            end();
            closing = c == '[' ? ']' : '>';
        } else if (Latin(c)) {
            word += static_cast<char>(c >= 'a' ? c - 'a' + 'A' : c);
        } else {
            end();
        }
    }
    // The last word has no character after it to end it.
    end();
    return words;
}

} // namespace

std::vector<std::string> Shown(const std::set<std::string>& leftOut) {
    std::vector<std::string> texts;
    const auto under = [&leftOut](const engine::GameObject& object) {
        // The walk starts at the object itself, so a name in `leftOut` hides that object and
        // everything below it.
        for (const engine::Transform* at = &object.transform(); at; at = at->parent()) {
            if (leftOut.contains(at->gameObject().name())) {
                return true;
            }
        }
        return false;
    };
    for (const auto& object : engine::World::Get().objects()) {
        if (!object->IsAlive() || object->IsBeingDestroyed() || !object->activeInHierarchy() || under(*object)) {
            continue;
        }
        if (const auto* text = object->GetComponent<engine::Text>(); text && text->enabled() && !text->text().empty()) {
            texts.push_back(text->text());
        }
        if (const auto* label = object->GetComponent<engine::WidgetLabel>();
            label && label->enabled() && !label->text().empty()) {
            texts.push_back(label->text());
        }
    }
    return texts;
}

std::map<std::string, std::string> NotFromTheTables(const std::vector<std::string>& texts,
                                                    const std::set<std::string>& allowed) {
    // Every file of the current language's folder, as the text tables load it.
    std::string language = GameStrings::currentLanguage;
    // The folder's name is the language's in lower case, "ENGLISH" giving "english".
    std::transform(language.begin(), language.end(), language.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::set<std::string> tableWords;
    std::error_code error;
    const std::filesystem::path folder =
        std::filesystem::path(VELK_ASSETS_DIR) / "Velk/PROJECT/resources/strings" / language;
    // With the error code given, a folder that cannot be opened yields no entries instead of
    // throwing; every word not in `allowed` is then reported.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".txt") {
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        for (std::string& word : Words(text)) {
            tableWords.insert(std::move(word));
        }
    }
    std::map<std::string, std::string> found;
    for (const std::string& text : texts) {
        for (const std::string& word : Words(text)) {
            if (!tableWords.contains(word) && !allowed.contains(word)) {
                // emplace leaves an existing entry alone, so the earliest text stays with its
                // word.
                found.emplace(word, text);
            }
        }
    }
    return found;
}

std::string Describe(const std::map<std::string, std::string>& words) {
    std::string out;
    for (const auto& [word, text] : words) {
        out += "  " + word + " in \"" + text + "\"\n";
    }
    return out;
}

} // namespace DrawnTexts
