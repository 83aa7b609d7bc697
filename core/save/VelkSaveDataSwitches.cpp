// Story switches, map events removed for good, and the seen and captured species records.
#include "core/save/VelkSaveData.h"
#include "engine/log/Log.h"
#include "platform/Edition.h"
#include "platform/VelkSteam.h"

#include <algorithm>

namespace {

// Story switches live in a JSON array under ROOT, where switch n is entry n - 1 and its VALUE is
// the text True or False. The public setters go through WriteSwitch and then, on desktop, run one
// achievement check for each call. CanCreateEvent combines the events this save has killed with
// fixed tables, some of which depend on the edition. The species records are JSON objects keyed by
// name, so their counts are key counts.
bool ListHolds(const std::vector<std::string>& list, const std::string& text) {
    return std::find(list.begin(), list.end(), text) != list.end();
}

// Each text is looked up in the list as it grows, so a second call with the same texts adds
// nothing and entries already there keep their places.
void AppendMissing(std::vector<std::string>& list, std::initializer_list<const char*> texts) {
    for (const char* text : texts) {
        if (!ListHolds(list, text)) {
            list.emplace_back(text);
        }
    }
}

engine::Json SwitchEntry(bool value) {
    engine::Json entry = engine::Json::MakeObject();
    entry.Set("VALUE", value ? "True" : "False");
    return entry;
}

// The (map, event) pairs that map loading never creates, by edition.
struct EventPair {
    int map;
    int ev;
};
// These pairs are refused on both editions, before the save's own record is looked at.
constexpr EventPair kNeverCreated[] = {{133, 12}, {1, 7}};
// The editions differ here: (1, 6) is refused on desktop only, (38, 22) off desktop only.
constexpr EventPair kDesktopOnlyRemoved[] = {{414, 18}, {1, 6}};
constexpr EventPair kMobileOnlyRemoved[] = {{38, 22}, {60, 13}, {78, 6}, {181, 21}, {246, 10}};

template <std::size_t N> bool Listed(const EventPair (&pairs)[N], int map, int ev) {
    return std::any_of(std::begin(pairs), std::end(pairs),
                       [&](const EventPair& p) { return p.map == map && p.ev == ev; });
}

} // namespace

// Switch 1 is entry 0, so zero and negative ids answer false before they can turn into a negative
// index.
bool VelkSaveData::GetGlobalSwitch(int id) const {
    if (id < 1) {
        return false;
    }
    return globalGameSwitches["ROOT"][id - 1]["VALUE"].AsBool();
}

// Does no achievement check itself, so the range and list setters can write many switches and
// check once at the end.
void VelkSaveData::WriteSwitch(int id, bool value) {
    // Ids come from scripts and remote support fixes: a wild id must not grow the array without bound.
    if (id < 1 || id > maxSwitchId) {
        engine::Log::Warning("[VelkSaveData] Story switch " + std::to_string(id) + " is out of range; not written");
        return;
    }
    engine::Json* root = globalGameSwitches.Find("ROOT");
    // A ROOT that is absent or not an array is replaced by an empty one, which the loop below
    // fills with switches that are off.
    if (root == nullptr || !root->IsArray()) {
        root = &globalGameSwitches.Set("ROOT", engine::Json::MakeArray());
    }
    // A save written before the template grew keeps its shorter array: entry n - 1 must stay switch n.
    while (root->Count() < id) {
        // With 3 entries and id 5, two entries are added, both off, and then entry 4 takes the
        // value.
        root->Add(SwitchEntry(false));
    }
    root->At(id - 1)->Set("VALUE", value ? "True" : "False");
}

void VelkSaveData::SetGlobalSwitch(int id, bool value) {
    WriteSwitch(id, value);
    if (Edition::IsDesktop()) {
        VelkSteam::CheckSteamAchievements();
    }
}

// Both ends are included: -3 to 2 writes switches 1 and 2. A start above the end writes nothing,
// though the desktop check still runs.
void VelkSaveData::SetGlobalSwitches(int start, int end, bool value) {
    // Only ids that can be written are visited, so a range from a remote fix cannot loop for long.
    const int first = std::max(start, 1);
    const int last = std::min(end, maxSwitchId);
    for (int id = first; id <= last; ++id) {
        WriteSwitch(id, value);
    }
    if (Edition::IsDesktop()) {
        VelkSteam::CheckSteamAchievements();
    }
}

// An id out of range is logged and skipped by WriteSwitch, and the rest of the list is still
// written.
void VelkSaveData::SetGlobalSwitches(const std::vector<int>& ids, bool value) {
    for (int id : ids) {
        WriteSwitch(id, value);
    }
    if (Edition::IsDesktop()) {
        VelkSteam::CheckSteamAchievements();
    }
}

// Can be run again on the same save: the switches are simply set again and only absent bodies are
// added.
void VelkSaveData::UpdateSteamSwitches() {
    if (!Edition::IsDesktop()) {
        return;
    }
    for (int id : {12, 14, 195, 214}) {
        SetGlobalSwitch(id, true);
    }
    AppendMissing(playerBodies, {"AVATARS/MALE-DEFAULT", "AVATARS/FEMALE-DEFAULT", "AVATARS/MALE-NORMAL",
                                 "AVATARS/FEMALE-FIRE", "AVATARS/MALE-WIND", "AVATARS/FEMALE-ELECTRIC",
                                 "AVATARS/MALE-WATER", "AVATARS/FEMALE-MINERAL", "AVATARS/MALE-PLANT"});
    AppendMissing(petBodies, {"PETS/ANGALO", "PETS/FANFROU", "PETS/FROPIT", "PETS/FUMOUS", "PETS/MANDRASS",
                              "PETS/MUSTINO", "PETS/VELOKITTI", "PETS/MONEXUS", "PETS/LUHAVA"});
}

bool VelkSaveData::CanCreateEvent(int map, int ev) const {
    if (Listed(kNeverCreated, map, ev)) {
        return false;
    }
    // KillEventPermanently stores event ids as text, so the comparison is between texts and an
    // element that is not a string never matches.
    const std::string eventText = std::to_string(ev);
    for (const engine::Json& killed : permanentlyKilledEvents[std::to_string(map)].Items()) {
        if (killed.IsString() && killed.Value() == eventText) {
            return false;
        }
    }
    if (Edition::IsDesktop() ? Listed(kDesktopOnlyRemoved, map, ev) : Listed(kMobileOnlyRemoved, map, ev)) {
        return false;
    }
    // These two map ranges include both ends and hold on both editions.
    if (map == 18 && ev >= 15 && ev <= 18) {
        return false;
    }
    return !(map == 31 && ev >= 9 && ev <= 15);
}

void VelkSaveData::KillEventPermanently(int map, int ev) {
    const std::string key = std::to_string(map);
    const std::string id = std::to_string(ev);
    engine::Json* events = permanentlyKilledEvents.Find(key);
    if (events == nullptr || !events->IsArray()) {
        events = &permanentlyKilledEvents.Set(key, engine::Json::MakeArray());
    }
    // An earlier copy is taken out before the id is added, so killing 7 in [7, 9] gives [9, 7].
    // The latest kill is last and the list does not grow on repeats.
    for (int i = 0; i < events->Count(); ++i) {
        if ((*events)[i].IsString() && (*events)[i].Value() == id) {
            events->RemoveAt(i);
            break;
        }
    }
    events->Add(engine::Json(id));
}

// The name is used as passed, with no change of case; MarkOwnedSpecies and ReceiveUnit upper-case
// it before they call these methods.
bool VelkSaveData::HasSeenZarnling(const std::string& name) const {
    return seenZarnling[name].AsBool();
}

void VelkSaveData::SeeZarnling(const std::string& name) {
    seenZarnling.Set(name, "True");
}

bool VelkSaveData::HasCapturedZarnling(const std::string& name) const {
    return capturedZarnling[name].AsBool();
}

void VelkSaveData::CaptureZarnling(const std::string& name) {
    capturedZarnling.Set(name, "True");
}

// Counts keys without reading their values, which fits SeeZarnling, as it writes nothing but True.
int VelkSaveData::CountSeenZarnling() const {
    return seenZarnling.Count();
}

int VelkSaveData::CountCapturedZarnling() const {
    return capturedZarnling.Count();
}
