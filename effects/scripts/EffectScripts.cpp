/*
 * Maps animation ids to their builder functions, filling the map once, when Find or Ids first
 * needs it.
 */
#include "effects/scripts/EffectScripts.h"

#include "effects/scripts/EffectCatalogue.h"

#include <map>

namespace {

std::map<int, EffectScripts::Script>& Storage() {
    static std::map<int, EffectScripts::Script> scripts;
    return scripts;
}

// The catalogue files add their scripts on the first lookup.
const std::map<int, EffectScripts::Script>& Catalogue() {
    static const bool filled = [] {
        EffectCatalogue::AddAll();
        return true;
    }();
    (void)filled;
    return Storage();
}

} // namespace

// The pointer refers into the map and stays valid when other ids are added.
const EffectScripts::Script* EffectScripts::Find(int id) {
    const auto& scripts = Catalogue();
    const auto found = scripts.find(id);
    return found == scripts.end() ? nullptr : &found->second;
}

std::vector<int> EffectScripts::Ids() {
    std::vector<int> ids;
    for (const auto& [id, script] : Catalogue()) {
        ids.push_back(id);
    }
    return ids;
}

void EffectScripts::Add(int id, Script script) {
    // This must use Storage: going through Catalogue during the fill would re-enter its static
    // initialisation.
    Storage()[id] = std::move(script);
}
