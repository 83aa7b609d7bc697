// What the walk is told a control or a screen's keys are meant to do nothing, each with its reason.
#pragma once

#include <string>

namespace WalkLists {

// The reason the control at `path` of `scene` changes nothing when pressed; null when it must change something.
const char* MeantToDoNothing(const std::string& scene, const std::string& path);
// The reason the screen that the control at `path` opens has no way back; null when it must have one.
const char* NoWayBack(const std::string& scene, const std::string& path);
// True when no key of the desktop edition is meant to act on `scene` (a scene that only shows or works).
bool KeysMeantToDoNothing(const std::string& scene);

} // namespace WalkLists
