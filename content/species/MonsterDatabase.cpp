/*
 * Keeps one process-wide map from upper-cased species name to record and answers look-ups by name,
 * by id or as a sorted list. load walks a fixed name list, gives each name the next id and adds it
 * through createEntry, which refuses a name already in the map. Readers by name go through get;
 * the single-field readers add a warning for unknown names by way of Known. The map starts empty,
 * so load has to run before the look-ups can find a species.
 */
#include "content/species/MonsterDatabase.h"

#include "engine/codec/Utf8.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <array>

namespace {

// Registry names in id order, from id 1.
constexpr std::array<std::string_view, 302> registryNames = {
    "ABADDOG",    "ACCA",       "ALGAMAID",    "ALPANIA",    "ALPOCA",     "AMPHANT",     "ANGALO",     "ANGELIQUE",
    "ARCTIVORE",  "ARIGAMI",    "ARISTOKAN",   "ARNUT",      "DUZIV",      "ASTEOR",      "AULION",     "AULOT",
    "AZITE",      "AZITON",     "BALLERY",     "BARKRUNCH",  "BARKY",      "BARVER",      "BASTEN",     "BEDAM",
    "BERAWN",     "BEVY",       "BILABEKA",    "BLIZBROW",   "BLIZLOO",    "BLIZO",       "BLURK",      "BOGARP",
    "BOLTUSK",    "BOSDOUR",    "BOVICUE",     "BOWISH",     "BOXROCK",    "BOZOFIN",     "BREESHY",    "BRODUO",
    "BROSHIELD",  "BROWI",      "BULIE",       "BULKEN",     "BUNROCK",    "CACTEONE",    "CACTINO",    "CAMOLEON",
    "CANDRAMA",   "CARNAGRIUS", "CAVEL",       "CHAROON",    "CHEEKMUNCH", "CHEEKMUNK",   "CHICOLO",    "CHIRPOINT",
    "CLOBOLT",    "CLONKEY",    "CLUNDER",     "COLUMBRA",   "CORDYANT",   "COROZARD",    "COTONDEE",   "CRAGODILLO",
    "CRONIC",     "DANDELLOON", "DANDEMILL",   "DETHWURM",   "DIGGA",      "DRACLONE",    "DRAKUZA",    "DRASH",
    "DRIFTLE",    "DROMERUF",   "DUNEFIN",     "DURTWORM",   "EELE",       "EELOWATT",    "EMOTEL",     "EMPERABEE",
    "ENERFOX",    "ENERMINE",   "EXCAVAT",     "EXPUNK",     "FANFROU",    "FAVOLIA",     "FELICIENT",  "FELYNTH",
    "FERODILE",   "FEROSERA",   "FETHRA",      "FETIDOOM",   "FIRIUS",     "FLAMINGLO",   "FLANDLE",    "FLARINGO",
    "FLEECIUS",   "FLEXEL",     "FLORANTIS",   "FLOREUS",    "FLOUSPER",   "FLUZARD",     "FLYBUSTER",  "FLOATLE",
    "FONA",       "FOWLING",    "FRANCELSTUD", "FRILIA",     "FROGUE",     "FROPIP",      "FROPPE",     "FRULF",
    "FUMOUS",     "FURPY",      "FUZZTINO",    "GALVARIA",   "GEMEEN",     "GEMIR",       "GERVORE",    "GNALIGATOR",
    "GNOB",       "GOLEMATON",  "GORGONITA",   "GRITCH",     "GRUMUG",     "GRUNDA",      "GRUSH",      "HAMOO",
    "HEIFRY",     "HEXOPUS",    "HISSA",       "HOARDENT",   "HOBYN",      "HOLLOWRETCH", "HONBUZZ",    "HOPPETI",
    "HURRISTAG",  "HYDRAX",     "IDOLETTE",    "IGNEAMP",    "IGNIA",      "JAGSTRICH",   "JAMPA",      "JEETA",
    "JELLIEN",    "JELLUFO",    "KIKLICK",     "KINDALA",    "KINDEOR",    "KITSUNOX",    "KROMATICE",  "KUMACHO",
    "KYTE",       "LAGOROVE",   "LANTORA",     "LAVAMP",     "LEAFEGG",    "LUBERG",      "LUXA",       "LYCOPAIN",
    "MAGNEGO",    "MAGNYMPH",   "MAGONFLY",    "MAGPILLAR",  "MAGPOT",     "MALFUNCTOR",  "MANDRASS",   "MANDROVE",
    "MANZAN",     "MELLOW",     "METTA",       "MIGLET",     "MISTRALION", "MOINK",       "MOLOBOMB",   "MONEXUS",
    "MONKAPOW",   "MONOLIX",    "MOUNDRIAN",   "MUDLUG",     "MUSHAMUSHA", "MUSTINO",     "NARA",       "NEKOMBA",
    "NIGHTITE",   "NIMBURST",   "NOCGOYLE",    "NUTCHOK",    "OBELINK",    "OMNICRON",    "ONSLOCEROS", "OSTRIDGE",
    "OWLIE",      "PANDICUB",   "PARCHYON",    "PARRPY",     "PENTAPUS",   "PERCHARA",    "PERLEO",     "PETRIL",
    "PHARAMOTH",  "PINCER",     "PINCERTRON",  "PIRA",       "PLATYFOO",   "POLENBLOM",   "POLERINA",   "POMPATIEL",
    "PONIRIUS",   "PORAPORA",   "PRISMAZOR",   "RAAMU",      "RAFODILLO",  "RATAPON",     "RATATUSK",   "REPLICANTI",
    "RESONECT",   "ROBATT",     "ROCSTRICH",   "ROOHOPU",    "ROOSKIPA",   "SATRAY",      "SAXIA",      "SCABRILLO",
    "SCIZARINA",  "SCURREL",    "SEADIAN",     "SEAGUARD",   "SEAPHON",    "SEATAIL",     "SEATUSK",    "SEEDREAD",
    "SERAFORONA", "SERALA",     "SHARNOLL",    "SHASHOCK",   "SHERAL",     "SHEREEF",     "SHERMIT",    "SHREPIAN",
    "SHRUBBIT",   "SILKMAID",   "SILKPHA",     "SKOI",       "SLIFFERY",   "SLITHERA",    "SONICOCO",   "SPECTRICE",
    "SPINA",      "SPINK",      "SPROUTI",     "SPRUNK",     "SPURK",      "STEAMOUS",    "STELMO",     "STOAIC",
    "STOOGU",     "SUAVIAN",    "SYLPHI",      "TAFFACA",    "TEMPESTRA",  "TEPHRAGON",   "TERBITE",    "THERMOFLY",
    "THRANO",     "TINITO",     "TIRTRAUMA",   "TOKA",       "TOMATHORN",  "TORNADYR",    "TORREX",     "TOXIPORE",
    "TRAMPOLE",   "TREEMI",     "TRIMION",     "TRONDLE",    "TROPI",      "TROPITE",     "TRYFLAP",    "TURBINHA",
    "TWILLOW",    "TYCROC",     "TYREGG",      "VANAROSTA",  "VAPRAT",     "VELOKITTI",   "VENEMONA",   "VENOWAR",
    "VENTOFAWN",  "VENTRA",     "VIVIZARD",    "VOLTOSFERE", "VORAPEST",   "VOZETTE",     "VULAZY",     "VULPEP",
    "VULTIC",     "WALNORMOUS", "WEABRIDE",    "WEAVOLT",    "WISELIE",    "ZOMBYANT",
};

// The seven species the older starter screen offers: only they carry the starter rareness (5); every other
// species is common (0), so a wild monster wears no starter tag.
constexpr std::array<std::string_view, 7> starterNames = {"BEVY",   "BLIZO",  "FETHRA",   "PETRIL",
                                                          "SPRUNK", "VULAZY", "VELOKITTI"};
// Stored in each record by load and used as the first sort key of monsterList, where the lower
// value puts common species ahead of the starters.
constexpr int kStarterRareness = 5;
constexpr int kCommonRareness = 0;

} // namespace

// The map is created on the first call, so code running during static initialisation can't meet it
// unbuilt. Every method here shares this one instance.
std::unordered_map<std::string, MonsterDatabaseEntry>& MonsterDatabase::Data() {
    static std::unordered_map<std::string, MonsterDatabaseEntry> data;
    return data;
}

// Ids come from the position in registryNames (ABADDOG 1, ACCA 2), so inserting or moving a name
// renumbers every species after it.
void MonsterDatabase::load() {
    int id = 1;
    for (const auto name : registryNames) {
        // The match is exact, so a starter must be spelled just as in registryNames; otherwise it
        // would silently get the common rareness.
        const bool starter = std::find(starterNames.begin(), starterNames.end(), name) != starterNames.end();
        // Every species gets the same figures, stage 1 and its own name as evolution at level 6.
        // Only name, id and rareness tell the records apart, so the other fields are no source of
        // real stats or evolutions.
        if (!createEntry(id++, name, 50, 100, 12, 3, 0.04f, 0.7f, 0, 0, name, 6, 1,
                         starter ? kStarterRareness : kCommonRareness, "NORMAL")) {
            return;
        }
    }
}

// Only the name is checked for duplicates. The caller has to supply ids that are unique and run
// from 1 without gaps, because monsterForID returns the first match it meets and monsterList
// counts ids up to the map's size.
bool MonsterDatabase::createEntry(int id, std::string_view name, int hp, int mp, int attack, int defense, float speed,
                                  float shadowScale, int shadowOffsetX, int shadowOffsetY,
                                  std::string_view evolutionName, int evolutionLevel, int stage, int rareness,
                                  std::string_view element) {
    auto key = engine::Utf8::ToUpper(name);
    if (Data().contains(key)) {
        engine::Log::Error("[MonsterDatabase] The species " + key + " is already registered");
        return false;
    }
    // The values are matched to the fields by position, so their order must follow the declaration
    // order in MonsterDatabaseEntry; swapping two of the neighbouring ints would still compile.
    // The name is stored upper-cased, while element and evolution name are kept as given.
    MonsterDatabaseEntry entry{key,
                               id,
                               stage,
                               rareness,
                               std::string(element),
                               hp,
                               mp,
                               attack,
                               defense,
                               speed,
                               shadowScale,
                               shadowOffsetX,
                               shadowOffsetY,
                               std::string(evolutionName),
                               evolutionLevel};
    // The record already holds its own copy of the key, so the key can be moved into the map here.
    Data().emplace(std::move(key), std::move(entry));
    return true;
}

// The pointer stays good when more species are added, since an unordered_map doesn't move its
// elements on a rehash. Unknown names give null without a log line, which suits callers that only
// probe.
const MonsterDatabaseEntry* MonsterDatabase::get(std::string_view name) {
    const auto found = Data().find(engine::Utf8::ToUpper(name));
    return found == Data().end() ? nullptr : &found->second;
}

const MonsterDatabaseEntry* MonsterDatabase::Known(std::string_view name) {
    const auto* entry = get(name);
    if (entry == nullptr) {
        engine::Log::Warning("[MonsterDatabase] Unknown species " + engine::Utf8::ToUpper(name));
    }
    return entry;
}

// load hands out ids from 1, so 0 can't be mistaken for one of its species.
int MonsterDatabase::idForMonster(std::string_view name) {
    const auto* entry = Known(name);
    return entry == nullptr ? 0 : entry->id;
}

int MonsterDatabase::stageForMonster(std::string_view name) {
    const auto* entry = Known(name);
    return entry == nullptr ? 0 : entry->stage;
}

// The 0 for an unknown name equals the common rareness; only the warning from Known tells the two
// apart.
int MonsterDatabase::rarenessForMonster(std::string_view name) {
    const auto* entry = Known(name);
    return entry == nullptr ? 0 : entry->rareness;
}

std::string MonsterDatabase::elementForMonster(std::string_view name) {
    const auto* entry = Known(name);
    return entry == nullptr ? std::string() : entry->element;
}

// Scans the whole map, as it is keyed by name only. The map has no fixed order, so the result is
// definite only while ids are unique.
const MonsterDatabaseEntry* MonsterDatabase::monsterForID(int id) {
    for (const auto& [name, entry] : Data()) {
        if (entry.id == id) {
            return &entry;
        }
    }
    return nullptr;
}

// Counts ids from 1 to the number of records and looks each one up, so an id above that number is
// left out: a 303rd record with id 400 would not be listed. Each look-up is a scan, which makes
// the cost grow with the square of the count; callers that need the list often should keep it.
std::vector<std::string> MonsterDatabase::monsterList() {
    std::vector<std::string> names;
    const int count = static_cast<int>(Data().size());
    for (int id = 1; id <= count; ++id) {
        if (const auto* entry = monsterForID(id)) {
            names.push_back(engine::Utf8::ToUpper(entry->name));
        }
    }
    const auto& data = Data();
    // The names equal the map's keys, so at finds each one and doesn't throw. After load the 295
    // common species come first by id, then the seven starters: BEVY (rareness 5, id 26) stands
    // before BLIZO (5, 30), and both after every species of rareness 0.
    std::sort(names.begin(), names.end(), [&data](const std::string& a, const std::string& b) {
        const auto& left = data.at(a);
        const auto& right = data.at(b);
        return left.rareness != right.rareness ? left.rareness < right.rareness : left.id < right.id;
    });
    return names;
}
