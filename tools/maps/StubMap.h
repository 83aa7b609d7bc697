// The source of a placeholder map: a clearing ringed by trees with a path across, for the map ids that
// tables name (warp totems, respawn points) before their own maps are drawn.
#pragma once

#include <string>

namespace maptool {

std::string StubMapSource(int id);
// The placeholder's events: the four ends of its paths lead back to the harbour town, so no journey ends there.
std::string StubMapEvents();

} // namespace maptool
