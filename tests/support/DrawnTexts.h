// The texts the screens draw, and the words among them that the current language's text tables do not hold:
// a screen that writes a word of its own shows it in one language to every player. Run under a language
// written in another script (Korean, Chinese), a Latin word that no table line of that language holds gave
// itself away as text from the code.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace DrawnTexts {

// Every text that an active, enabled label (canvas text or widget label) of the world holds now, but for those
// under an object named in `leftOut`.
std::vector<std::string> Shown(const std::set<std::string>& leftOut = {});

// The words of two or more Latin letters in `texts` that appear in no line of the loaded text tables, in
// upper case, each with the first text that shows it; `allowed` (upper case) are let through: the player's
// own name, technical marks a screen writes in every language.
std::map<std::string, std::string> NotFromTheTables(const std::vector<std::string>& texts,
                                                    const std::set<std::string>& allowed);

// The same as one readable line per word, for a failure message.
std::string Describe(const std::map<std::string, std::string>& words);

} // namespace DrawnTexts
