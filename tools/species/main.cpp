// Writes the species list resource and the built-in growth table from the evolution lines below.
// Usage: species_content_generator <repository root>
// Every value is a fixed function of the species names, so a run always writes the same files.
#include "tools/species/LineElements.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <map>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Evolution lines in catalogue order, stages separated by spaces.
constexpr std::array<std::string_view, 156> lines = {
    "PLATYFOO",
    "GNOB",
    "HOBYN",
    "ALGAMAID",
    "PIRA",
    "GOLEMATON",
    "TOXIPORE",
    "PANDICUB",
    "GORGONITA",
    "FLYBUSTER",
    "FROPIP",
    "IGNIA",
    "SHASHOCK",
    "SPINA",
    "FLEXEL",
    "TYREGG",
    "STOOGU",
    "PERLEO",
    "BULKEN",
    "KIKLICK",
    "FLORANTIS",
    "CAMOLEON",
    "FANFROU",
    "ARIGAMI",
    "TURBINHA",
    "NEKOMBA",
    "EMOTEL",
    "TRYFLAP",
    "SCURREL",
    "DIGGA",
    "PARRPY",
    "BOWISH",
    "CANDRAMA",
    "REPLICANTI",
    "SAXIA",
    "ARNUT NUTCHOK",
    "DURTWORM DETHWURM",
    "BREESHY SKOI",
    "TRAMPOLE FROGUE",
    "CHAROON PARCHYON",
    "AMPHANT BOLTUSK",
    "POLENBLOM POLERINA",
    "MUDLUG GRUMUG",
    "MOLOBOMB EXCAVAT",
    "CHIRPOINT VANAROSTA",
    "FURPY WALNORMOUS",
    "KINDALA SERALA",
    "ROBATT FRANCELSTUD",
    "CACTINO CACTEONE",
    "MONKAPOW GRUSH",
    "TERBITE SCIZARINA",
    "SILKMAID WEABRIDE",
    "PENTAPUS HEXOPUS",
    "FLAMINGLO FLARINGO",
    "EELE EELOWATT",
    "CORDYANT ZOMBYANT",
    "THRANO ONSLOCEROS",
    "DUNEFIN SHARNOLL",
    "MIGLET MOINK",
    "VENEMONA VENOWAR",
    "FLANDLE THERMOFLY",
    "JELLUFO JELLIEN",
    "DANDELLOON DANDEMILL",
    "ALPOCA ALPANIA",
    "GEMIR GEMEEN",
    "FOWLING SUAVIAN",
    "MELLOW TWILLOW",
    "DRASH TEPHRAGON",
    "KYTE SATRAY",
    "SPROUTI LANTORA",
    "RATAPON RATATUSK",
    "AULOT AULION",
    "SILKPHA PHARAMOTH",
    "SEATAIL SEATUSK",
    "BOZOFIN DRAKUZA",
    "VULTIC ENERFOX",
    "SEEDREAD HOLLOWRETCH",
    "MUSTINO FUZZTINO",
    "BUNROCK BOXROCK",
    "NIGHTITE NOCGOYLE",
    "BLURK SPURK",
    "IGNEAMP LAVAMP",
    "HONBUZZ EMPERABEE",
    "PORAPORA MUSHAMUSHA",
    "TREEMI TRIMION",
    "PINCER PINCERTRON",
    "POMPATIEL BOSDOUR",
    "AZITE AZITON",
    "MAGPOT MAGPILLAR",
    "GERVORE VORAPEST",
    "BERAWN KUMACHO",
    "VENTOFAWN HURRISTAG TORNADYR",
    "BROWI BRODUO BROSHIELD",
    "OWLIE WISELIE BULIE",
    "SEAGUARD SEADIAN SEAPHON",
    "TROPI TROPITE TRONDLE",
    "STOAIC WEAVOLT ENERMINE",
    "LEAFEGG FLOREUS FLOUSPER",
    "BASTEN FELYNTH FELICIENT",
    "CAVEL DROMERUF MOUNDRIAN",
    "CHICOLO KROMATICE SPECTRICE",
    "BALLERY BOGARP SLIFFERY",
    "BARKY ABADDOG BARKRUNCH",
    "CRONIC RESONECT SONICOCO",
    "HOPPETI LAGOROVE SHRUBBIT",
    "ROOHOPU JAMPA ROOSKIPA",
    "OBELINK MONOLIX MONEXUS",
    "SYLPHI VOZETTE IDOLETTE",
    "TYCROC GNALIGATOR FERODILE",
    "FUMOUS VAPRAT STEAMOUS",
    "CLOBOLT CLUNDER NIMBURST",
    "TINITO TOMATHORN LYCOPAIN",
    "HISSA SLITHERA COLUMBRA",
    "RAFODILLO SCABRILLO CRAGODILLO",
    "ANGALO SERAFORONA ANGELIQUE",
    "SHERAL SHERMIT SHEREEF",
    "HEIFRY HAMOO BOVICUE",
    "MAGNEGO MAGONFLY MAGNYMPH",
    "MANDRASS MANDROVE MANZAN",
    "COTONDEE FROPPE TAFFACA",
    "ROCSTRICH OSTRIDGE JAGSTRICH",
    "TOKA ARISTOKAN BILABEKA",
    "FLOATLE TIRTRAUMA DRIFTLE",
    "KINDEOR STELMO ASTEOR",
    "CLONKEY MALFUNCTOR GRITCH",
    "CHEEKMUNK HOARDENT CHEEKMUNCH",
    "FLEECIUS SHREPIAN RAAMU",
    "FRULF ARCTIVORE LUBERG",
    "FLUZARD HYDRAX TORREX",
    "FEROSERA CARNAGRIUS FIRIUS",
    "PERCHARA GALVARIA VOLTOSFERE",
    "PONIRIUS MISTRALION FAVOLIA",
    "SPINK VIVIZARD PRISMAZOR",
    "VULAZY KITSUNOX VULPEP",
    "BLIZO BLIZLOO BLIZBROW",
    "FETHRA TEMPESTRA DRACLONE",
    "BEVY BARVER BEDAM",
    "SPRUNK FETIDOOM EXPUNK",
    "VELOKITTI ACCA JEETA",
    "PETRIL FRILIA COROZARD",
    "LUXA",
    "METTA",
    "NARA",
    "FONA",
    "GRUNDA",
    "VENTRA",
    "DUZIV",
    "OMNICRON",
    "DARINE",
    "HEXIA",
    "KROWR",
    "OGOON",
    "TIKALA",
    "TITAN",
    "ZIEGLER",
    "LUHAVA",
};

// Names here and in the lists and maps below are compared with the first stage of a line, so each
// must be spelled as the first word of its entry above. These eight also have a fixed growth row.
constexpr std::array<std::string_view, 8> legendaries = {"LUXA",   "METTA",  "NARA",  "FONA",
                                                         "GRUNDA", "VENTRA", "DUZIV", "OMNICRON"};
// These lines get rareness 7 and no row in the growth table, though they still appear in the
// resource.
constexpr std::array<std::string_view, 8> specials = {"DARINE", "HEXIA", "KROWR",   "OGOON",
                                                      "TIKALA", "TITAN", "ZIEGLER", "LUHAVA"};
// Being listed here narrows the strength range, fixes the rareness at 6 and raises the lowest
// level of the first evolution.
constexpr std::array<std::string_view, 7> starters = {"VULAZY", "BLIZO",     "FETHRA", "BEVY",
                                                      "SPRUNK", "VELOKITTI", "PETRIL"};

// The field order matters: the fixed rows and LineGrowth fill this by position, and the generated
// table lists the numbers in the same order.
struct Growth {
    int hp;
    int atk;
    int def;
    int speed;
};

// Rows fixed by design; every stage of their line shares them.
const std::map<std::string_view, Growth> fixedGrowth = {
    {"DUZIV", {123, 137, 93, 50}},    {"VENTRA", {122, 137, 93, 50}}, {"LUXA", {122, 138, 93, 50}},
    {"FONA", {121, 137, 92, 55}},     {"NARA", {120, 136, 91, 55}},   {"GRUNDA", {123, 138, 94, 50}},
    {"OMNICRON", {120, 139, 92, 55}}, {"METTA", {121, 138, 92, 51}},  {"MONKAPOW", {118, 121, 90, 52}},
    {"RATAPON", {77, 108, 63, 73}},   {"CANDRAMA", {50, 90, 45, 86}}, {"HOBYN", {50, 91, 45, 86}},
};

// Rareness of the lines with a fixed row, matching the strength of that row.
const std::map<std::string_view, int> fixedRareness = {{"MONKAPOW", 4}, {"RATAPON", 2}, {"CANDRAMA", 1}, {"HOBYN", 1}};

bool Contains(std::span<const std::string_view> names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// FNV-1a of a purpose tag and a name, scaled to [0, 1).
double Draw(std::string_view purpose, std::string_view name) {
    // The purpose tag gives one name independent draws for different uses, so renaming a tag or a
    // stage changes the generated values. The multiplication relies on unsigned 32-bit wraparound,
    // and the cast to unsigned char keeps the result the same whether char is signed or not.
    std::uint32_t hash = 2166136261u;
    for (const char c : std::string(purpose) + ":" + std::string(name)) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    // The divisor is 2^32, one more than the largest hash, so the result stays below 1.
    return hash / 4294967296.0;
}

// Both ends are included, and low must not exceed high. For 14 to 30 there are 17 values: a draw
// of 0.5 gives 14 + int(8.5) = 22, and since a draw stays below 1 the result cannot reach 31.
int Between(std::string_view purpose, std::string_view name, int low, int high) {
    return low + static_cast<int>(Draw(purpose, name) * (high - low + 1));
}

// Callers read the first element without checking, so a line must hold at least one word.
std::vector<std::string> Stages(std::string_view line) {
    std::istringstream words{std::string(line)};
    std::vector<std::string> stages;
    for (std::string word; words >> word;) {
        stages.push_back(word);
    }
    return stages;
}

// Strength of a line from 0 (weakest growth, most common) to 1; three-stage lines lean stronger.
double Strength(const std::vector<std::string>& stages) {
    // The same draw is mapped to a range by group: 0.58 to 0.72 for starters, 0.15 to 0.92 for
    // other three-stage lines, and 0 to 0.9 for the rest.
    const double draw = Draw("strength", stages[0]);
    if (Contains(starters, stages[0])) {
        return 0.58 + 0.14 * draw;
    }
    return stages.size() == 3 ? 0.15 + 0.77 * draw : 0.9 * draw;
}

int Rareness(const std::vector<std::string>& stages) {
    const auto& first = stages[0];
    if (Contains(legendaries, first)) {
        return 5;
    }
    if (Contains(specials, first)) {
        return 7;
    }
    if (Contains(starters, first)) {
        return 6;
    }
    // A fixed growth row does not come from Strength, so the thresholds below would give such a
    // line a rareness unrelated to its stats. Legendaries have fixed rows too but have already
    // returned.
    if (const auto fixed = fixedRareness.find(first); fixed != fixedRareness.end()) {
        return fixed->second;
    }
    const double strength = Strength(stages);
    return strength < 0.32 ? 1 : strength < 0.58 ? 2 : strength < 0.8 ? 3 : 4;
}

// Each stat follows the line's strength with its own small offset; speed falls as the others rise.
Growth LineGrowth(const std::vector<std::string>& stages) {
    const auto& first = stages[0];
    if (const auto fixed = fixedGrowth.find(first); fixed != fixedGrowth.end()) {
        return fixed->second;
    }
    const double strength = Strength(stages);
    // The offset lies between -0.08 and 0.08, and the clamp keeps the stat within low and high at
    // the extremes. Adding 0.5 rounds to the nearest whole number. With strength 0.5 and a draw of
    // 0.75 the share is 0.54, so hp is 50 + int(39.42 + 0.5) = 89.
    const auto stat = [&](std::string_view tag, int low, int high) {
        const double offset = (Draw(tag, first) - 0.5) * 0.16;
        const double share = std::clamp(strength + offset, 0.0, 1.0);
        return low + static_cast<int>(share * (high - low) + 0.5);
    };
    // Mirrors the value within 50 to 86, so a strong line is slow: 50 becomes 86, 70 becomes 66
    // and 86 becomes 50.
    const int speed = 86 - (stat("speed", 50, 86) - 50);
    return {stat("hp", 50, 123), stat("atk", 90, 139), stat("def", 45, 94), speed};
}

// Level at which stage `index` (from 0) of a line evolves.
int EvolutionLevel(const std::vector<std::string>& stages, std::size_t index) {
    // The level belongs to the stage that evolves, not to the one it becomes, so index must not
    // name the last stage of the line.
    const auto& name = stages[index];
    if (stages.size() == 2) {
        return Between("evolve", name, 14, 30);
    }
    const int first = Contains(starters, stages[0]) ? Between("evolve", name, 14, 18) : Between("evolve", name, 10, 18);
    // For the middle stage both draws use that stage's own name, so the sum does not build on the
    // level of the first evolution. The ranges still keep the order: the sum is at least 10 + 14 =
    // 24, while the first evolution happens at 18 at the latest.
    return index == 0 ? first : first + Between("evolve-late", name, 14, 24);
}

std::string ResourceText(const LineElements& elements) {
    std::string text;
    for (const auto line : lines) {
        const auto stages = Stages(line);
        if (!text.empty()) {
            // The newline goes in front of every row but the first, so the text does not end with
            // one.
            text += '\n';
        }
        text += stages[0];
        // Always writes two evolution fields, with NULL for a missing stage, so rareness and
        // element stay in the same columns. A one-stage line such as GNOB starts with
        // "GNOB,NULL,NULL,". A present stage carries the level at which the stage before it
        // evolves, hence i - 1.
        for (std::size_t i = 1; i < 3; ++i) {
            text += ',';
            text += i < stages.size() ? stages[i] + "/" + std::to_string(EvolutionLevel(stages, i - 1)) : "NULL";
        }
        text += "," + std::to_string(Rareness(stages)) + "," + elements.ElementOf(stages[0]);
    }
    return text;
}

std::string GrowthSource() {
    std::string rows;
    // Becomes the size of the generated array, so it counts stages rather than lines and must grow
    // with each row added.
    int count = 0;
    for (const auto line : lines) {
        const auto stages = Stages(line);
        if (Contains(specials, stages[0])) {
            continue;
        }
        // Computed once per line from its first stage, so all its stages get equal numbers.
        const auto growth = LineGrowth(stages);
        for (const auto& name : stages) {
            rows += "    {\"" + name + "\", " + std::to_string(growth.hp) + ", " + std::to_string(growth.atk) + ", " +
                    std::to_string(growth.def) + ", " + std::to_string(growth.speed) + "},\n";
            ++count;
        }
    }
    // Assembled only after the loop because the array size stands before the rows. The doubled
    // braces are for std::array and the struct array inside it.
    return "// Generated by tools/species (species_content_generator); change the generator, not this file.\n"
           "#include \"content/species/SpeciesGrowthTable.h\"\n\n#include <array>\n\nnamespace {\n\n"
           "// Species, hp, attack, defense and speed growth in percent.\n"
           "// clang-format off\n"
           "constexpr std::array<SpeciesGrowth, " +
           std::to_string(count) + "> rows = {{\n" + rows +
           "}};\n// clang-format on\n\n} // namespace\n\nstd::span<const SpeciesGrowth> SpeciesGrowthTable::Rows() {\n "
           "   return rows;\n}\n";
}

bool Write(const std::string& path, const std::string& text) {
    // Binary mode prevents newline translation, so the bytes are the same on every platform. The
    // directory must already exist, since opening a stream does not create it.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing before the check flushes the buffer, so a failure that only shows at that point,
    // such as a full disk, is reported too.
    out.close();
    if (!out) {
        std::cerr << "cannot write " << path << "\n";
        return false;
    }
    std::cout << "wrote " << path << "\n";
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: species_content_generator <repository root>\n";
        return 2;
    }
    const std::string root = argv[1];
    // Must exist before ResourceText runs, because its constructor loads the databases the element
    // lookup needs.
    LineElements elements;
    // The second file is neither built nor written when the first fails. If only the second fails,
    // the first stays written and the exit code is 1.
    const bool ok = Write(root + "/assets/Velk/PROJECT/resources/metadata/monsters.txt", ResourceText(elements)) &&
                    Write(root + "/content/species/SpeciesGrowthTable.cpp", GrowthSource());
    return ok ? 0 : 1;
}
