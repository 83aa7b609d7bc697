// The game's own tables that the duel judge replays with: the species list from the content pack, and
// the skills, skill trees and element table built into the game. Loaded once per process.
#pragma once

#include <filesystem>
#include <string>

namespace server {

namespace DuelContent {

// Loads the tables from the content pack at `contentDir` (the game's "assets" folder); false, with the
// reason in `error`, when the species list is missing or empty there.
bool Load(const std::filesystem::path& contentDir, std::string& error);

} // namespace DuelContent

} // namespace server
