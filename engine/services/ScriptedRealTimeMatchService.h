// A real-time match service driven by a test: it records the searches, and the test says when an
// opponent arrives or leaves.
#pragma once

#include "engine/services/RealTimeMatchService.h"

#include <vector>

namespace engine {

class ScriptedRealTimeMatchService : public RealTimeMatchService {
public:
    std::vector<Search> searches;
    int cancels = 0;

    void StartSearch(const Search& search) override {
        Forget();
        searches.push_back(search);
        searching_ = true;
    }
    void CancelSearch() override {
        ++cancels;
        searching_ = false;
        Forget();
    }
    void Update(float) override {}
    bool Searching() const { return searching_; }

    // An opponent of the running search arrives (its profile name `alias`); nothing while none runs.
    void Arrive(const std::string& opponent, int partySize, const std::string& avatar, std::int32_t seed,
                const std::string& alias = "") {
        if (searching_) {
            Found(opponent, alias, partySize, avatar, seed);
        }
    }
    void Leave() { OpponentLeft(); }

private:
    bool searching_ = false;
};

} // namespace engine
