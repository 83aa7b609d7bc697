// Every track the map-music table can answer: the table under no story switch, every switch and each
// switch its overrides test on its own. Empty answers and "NONE" (silence) are left out.
#pragma once

#include "services/music/AutoBGM.h"
#include "services/util/ServiceHooks.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace musictest {

inline std::set<std::string> MapMusicTracks() {
    const auto saved = ServiceHooks::storySwitch;
    AutoBGM::Load();
    std::vector<std::function<bool(int)>> states = {[](int) { return false; }, [](int) { return true; }};
    for (int on : {1, 67, 69, 97, 111, 118, 155, 190, 216, 282, 283, 284}) {
        states.push_back([on](int id) { return id == on; });
    }
    std::set<std::string> tracks;
    for (const auto& state : states) {
        ServiceHooks::storySwitch = state;
        for (int id = 0; id <= 415; ++id) {
            tracks.insert(AutoBGM::Get(id));
        }
    }
    ServiceHooks::storySwitch = saved;
    tracks.erase("");
    tracks.erase("NONE");
    return tracks;
}

} // namespace musictest
