/*
 * Holds the fixed facts about the species' skill trees in function-local tables, handed out as
 * spans or references, with two small lookups beside them. The tables describe the same trees from
 * different sides and have to agree. A species' number in speciesKeys, plus one if the species
 * stands in twoIdRows, equals the skillCount of its group; ZIEGLER is the exception, with twelve
 * skills in a single row. A change to one table therefore usually needs a matching change in
 * another.
 */
#include "content/skilltrees/SkillTreeFacts.h"

#include <algorithm>

namespace {

// A tree of one row per level from level 1 up; an inner list of two ids makes a row of two.
SkillTreeSpecies levelByLevel(std::string name, const std::vector<std::vector<int>>& rows) {
    // The name is taken by value and moved into the tree, which starts without rows; an empty list
    // of rows would give a species that learns nothing.
    SkillTreeSpecies tree{std::move(name), {}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The index counts from 0 and levels from 1, so the list's order decides the levels. In
        // OGOON the second inner list {13, 15} becomes level 2 with two ids, and the eleventh,
        // {88}, becomes level 11. Inserting a list in the middle moves each later skill up one
        // level.
        tree.rows.push_back({static_cast<int>(i) + 1, rows[i]});
    }
    return tree;
}

} // namespace

// clang-format off
std::span<const SkillTreeFacts::SpeciesKey> SkillTreeFacts::speciesKeys() {
    // The number beside a name counts the tree's level rows, not its skills, as the trees in
    // givenTrees show: FONA has 11 rows holding 12 ids, and ZIEGLER has 1 row holding 12. For
    // NIGHTITE, 10 rows and one extra id from twoIdRows make the 11 skills of a pair; for IGNIA, 9
    // rows and one extra id make the 10 of a single species. Names are in upper case, the form
    // SkillTreeDatabase::get searches for.
    static const SpeciesKey keys[] = {
        {"FETIDOOM", 12}, {"AZITON", 11}, {"STELMO", 12}, {"NIGHTITE", 10}, {"LEAFEGG", 12},
        {"WEAVOLT", 12}, {"CARNAGRIUS", 12}, {"LUXA", 12}, {"ALGAMAID", 10}, {"SKOI", 11},
        {"MAGONFLY", 12}, {"ARCTIVORE", 12}, {"SILKMAID", 11}, {"AZITE", 11}, {"FONA", 11},
        {"SCIZARINA", 11}, {"ACCA", 11}, {"NUTCHOK", 11}, {"PHARAMOTH", 10}, {"SPROUTI", 11},
        {"WALNORMOUS", 11}, {"MUSTINO", 11}, {"ARNUT", 11}, {"EMPERABEE", 11}, {"STOAIC", 12},
        {"IGNIA", 9}, {"CHICOLO", 12}, {"SEEDREAD", 11}, {"TOMATHORN", 12}, {"HYDRAX", 12},
        {"FLANDLE", 11}, {"SEADIAN", 12}, {"PINCER", 11}, {"BRODUO", 12}, {"MANDRASS", 12},
        {"BOLTUSK", 11}, {"TORREX", 12}, {"EELE", 10}, {"TYREGG", 9}, {"NEKOMBA", 10},
        {"FELYNTH", 12}, {"ZOMBYANT", 11}, {"AMPHANT", 11}, {"TREEMI", 11}, {"NOCGOYLE", 10},
        {"SHERMIT", 12}, {"FRULF", 12}, {"PINCERTRON", 11}, {"SYLPHI", 12}, {"JELLIEN", 11},
        {"RAFODILLO", 12}, {"BULKEN", 10}, {"PENTAPUS", 11}, {"ABADDOG", 12}, {"OBELINK", 12},
        {"DROMERUF", 12}, {"ENERMINE", 12}, {"MELLOW", 11}, {"JAMPA", 12}, {"BEVY", 11},
        {"TOXIPORE", 10}, {"FRILIA", 12}, {"POLENBLOM", 10}, {"TIRTRAUMA", 12}, {"MUSHAMUSHA", 11},
        {"VELOKITTI", 11}, {"JEETA", 11}, {"HEIFRY", 12}, {"HOBYN", 10}, {"BARKRUNCH", 12},
        {"VULTIC", 11}, {"BALLERY", 12}, {"ALPOCA", 11}, {"FROPPE", 12}, {"MIGLET", 11},
        {"DUNEFIN", 11}, {"KYTE", 11}, {"ROOSKIPA", 12}, {"BREESHY", 11}, {"HONBUZZ", 11},
        {"OSTRIDGE", 11}, {"MOINK", 11}, {"SPINA", 10}, {"FELICIENT", 12}, {"MOUNDRIAN", 12},
        {"GRUSH", 11}, {"HOARDENT", 12}, {"GEMIR", 11}, {"MONKAPOW", 11}, {"BUNROCK", 11},
        {"DETHWURM", 11}, {"VOZETTE", 12}, {"VAPRAT", 12}, {"JAGSTRICH", 11}, {"KIKLICK", 9},
        {"BERAWN", 11}, {"SEAPHON", 12}, {"EELOWATT", 10}, {"JELLUFO", 11}, {"SLITHERA", 12},
        {"GALVARIA", 11}, {"WEABRIDE", 11}, {"PONIRIUS", 12}, {"SERALA", 11}, {"BROSHIELD", 12},
        {"KINDEOR", 12}, {"MAGNEGO", 12}, {"ARIGAMI", 10}, {"TWILLOW", 11}, {"VENTOFAWN", 12},
        {"KROMATICE", 12}, {"ARISTOKAN", 12}, {"FURPY", 11}, {"KITSUNOX", 12}, {"GOLEMATON", 10},
        {"DANDEMILL", 11}, {"BOXROCK", 11}, {"LYCOPAIN", 12}, {"FLYBUSTER", 10}, {"REPLICANTI", 10},
        {"RATAPON", 11}, {"CHIRPOINT", 11}, {"SEAGUARD", 12}, {"LUBERG", 12}, {"SCABRILLO", 12},
        {"LAGOROVE", 12}, {"PANDICUB", 9}, {"ENERFOX", 11}, {"CHEEKMUNK", 12}, {"MISTRALION", 12},
        {"HEXOPUS", 11}, {"VENEMONA", 11}, {"WISELIE", 12}, {"MONOLIX", 12}, {"STOOGU", 10},
        {"CACTEONE", 11}, {"DRAKUZA", 11}, {"TURBINHA", 10}, {"DANDELLOON", 11}, {"MAGNYMPH", 12},
        {"TROPITE", 12}, {"PORAPORA", 11}, {"HOPPETI", 12}, {"DURTWORM", 11}, {"SAXIA", 10},
        {"RATATUSK", 11}, {"TYCROC", 12}, {"SHERAL", 12}, {"CRONIC", 11}, {"MANDROVE", 12},
        {"ROBATT", 11}, {"TEPHRAGON", 11}, {"BROWI", 12}, {"GNOB", 9}, {"OMNICRON", 12},
        {"ANGALO", 12}, {"SEATAIL", 11}, {"IDOLETTE", 12}, {"ASTEOR", 12}, {"PERCHARA", 11},
        {"BARVER", 11}, {"TINITO", 12}, {"DRASH", 11}, {"POLERINA", 10}, {"MUDLUG", 11},
        {"CLOBOLT", 12}, {"ROCSTRICH", 11}, {"SERAFORONA", 12}, {"ROOHOPU", 12}, {"HURRISTAG", 12},
        {"RESONECT", 11}, {"BULIE", 12}, {"FLOREUS", 12}, {"STEAMOUS", 12}, {"SPINK", 12},
        {"ANGELIQUE", 12}, {"PARCHYON", 11}, {"FLAMINGLO", 11}, {"MALFUNCTOR", 12}, {"BLURK", 10},
        {"OWLIE", 12}, {"VIVIZARD", 12}, {"NARA", 12}, {"GEMEEN", 11}, {"MONEXUS", 12},
        {"EXPUNK", 12}, {"TRAMPOLE", 11}, {"GNALIGATOR", 12}, {"KINDALA", 11}, {"SHARNOLL", 11},
        {"FOWLING", 11}, {"FLUZARD", 12}, {"VENTRA", 12}, {"IGNEAMP", 11}, {"SHASHOCK", 10},
        {"CACTINO", 11}, {"TEMPESTRA", 12}, {"EXCAVAT", 11}, {"VULAZY", 12}, {"SONICOCO", 11},
        {"TAFFACA", 12}, {"VANAROSTA", 11}, {"TRIMION", 11}, {"MOLOBOMB", 11}, {"BOZOFIN", 11},
        {"CLUNDER", 12}, {"SPRUNK", 12}, {"FROGUE", 11}, {"FEROSERA", 12}, {"TRONDLE", 12},
        {"TOKA", 12}, {"PLATYFOO", 10}, {"MAGPOT", 11}, {"NIMBURST", 12}, {"HAMOO", 12},
        {"GRUMUG", 11}, {"FUMOUS", 12}, {"LANTORA", 11}, {"BOWISH", 10}, {"MAGPILLAR", 11},
        {"PRISMAZOR", 12}, {"SEATUSK", 11}, {"CLONKEY", 12}, {"HISSA", 12}, {"HOLLOWRETCH", 11},
        {"BOVICUE", 12}, {"DIGGA", 10}, {"SILKPHA", 10}, {"BARKY", 12}, {"SPURK", 10},
        {"BLIZLOO", 12}, {"FANFROU", 10}, {"BLIZO", 12}, {"METTA", 12}, {"DUZIV", 12},
        {"FUZZTINO", 11}, {"FLOUSPER", 12}, {"BOGARP", 12}, {"CHAROON", 11}, {"PARRPY", 10},
        {"COLUMBRA", 12}, {"FETHRA", 12}, {"CRAGODILLO", 12}, {"TROPI", 12}, {"FROPIP", 10},
        {"SHREPIAN", 12}, {"BEDAM", 11}, {"MANZAN", 12}, {"CAVEL", 12}, {"GRUNDA", 12},
        {"SLIFFERY", 12}, {"TERBITE", 11}, {"KUMACHO", 11}, {"VENOWAR", 11}, {"FRANCELSTUD", 11},
        {"ALPANIA", 11}, {"FLEXEL", 10}, {"SCURREL", 10}, {"GERVORE", 11}, {"POMPATIEL", 11},
        {"FLOATLE", 12}, {"COROZARD", 12}, {"PERLEO", 10}, {"CHEEKMUNCH", 12}, {"TORNADYR", 12},
        {"FLARINGO", 11}, {"RAAMU", 12}, {"CORDYANT", 11}, {"SHRUBBIT", 12}, {"BLIZBROW", 12},
        {"BILABEKA", 12}, {"AULOT", 11}, {"FIRIUS", 12}, {"PIRA", 10}, {"SHEREEF", 12},
        {"SUAVIAN", 11}, {"BASTEN", 12}, {"EMOTEL", 9}, {"BOSDOUR", 11}, {"THERMOFLY", 11},
        {"THRANO", 11}, {"SATRAY", 11}, {"CAMOLEON", 10}, {"PETRIL", 12}, {"ONSLOCEROS", 11},
        {"SPECTRICE", 12}, {"GORGONITA", 9}, {"VORAPEST", 11}, {"VOLTOSFERE", 11}, {"DRACLONE", 12},
        {"FLORANTIS", 10}, {"AULION", 11}, {"TRYFLAP", 10}, {"LAVAMP", 11}, {"FAVOLIA", 12},
        {"COTONDEE", 12}, {"CANDRAMA", 10}, {"GRITCH", 12}, {"DRIFTLE", 12}, {"FERODILE", 12},
        {"FLEECIUS", 12}, {"VULPEP", 12}, {"DARINE", 12}, {"HEXIA", 12}, {"KROWR", 12},
        {"OGOON", 11}, {"TIKALA", 12}, {"TITAN", 12}, {"ZIEGLER", 1}, {"LUHAVA", 12},
    };
    // The span points into the static array, so callers may keep it for the life of the program
    // without copying.
    return keys;
}

const std::vector<std::vector<std::string_view>>& SkillTreeFacts::groups() {
    // Pairs come first, then groups of three, then species standing alone: 57 pairs, 49 threes and
    // 49 singles, which add up to the 310 entries of speciesKeys. The size of a group matters,
    // because skillCount derives the number of skills from it; moving a species to another group
    // can change the count expected for it and for those it leaves. The first name matters as
    // well, since skillCount looks for its exceptions under that name alone.
    static const std::vector<std::vector<std::string_view>> table = {
        {"ARNUT", "NUTCHOK"}, {"DURTWORM", "DETHWURM"}, {"BREESHY", "SKOI"}, {"TRAMPOLE", "FROGUE"},
        {"CHAROON", "PARCHYON"}, {"AMPHANT", "BOLTUSK"}, {"POLENBLOM", "POLERINA"}, {"MUDLUG", "GRUMUG"},
        {"MOLOBOMB", "EXCAVAT"}, {"CHIRPOINT", "VANAROSTA"}, {"FURPY", "WALNORMOUS"}, {"KINDALA", "SERALA"},
        {"ROBATT", "FRANCELSTUD"}, {"CACTINO", "CACTEONE"}, {"MONKAPOW", "GRUSH"}, {"TERBITE", "SCIZARINA"},
        {"SILKMAID", "WEABRIDE"}, {"PENTAPUS", "HEXOPUS"}, {"FLAMINGLO", "FLARINGO"}, {"EELE", "EELOWATT"},
        {"CORDYANT", "ZOMBYANT"}, {"THRANO", "ONSLOCEROS"}, {"DUNEFIN", "SHARNOLL"}, {"MIGLET", "MOINK"},
        {"VENEMONA", "VENOWAR"}, {"FLANDLE", "THERMOFLY"}, {"JELLUFO", "JELLIEN"}, {"DANDELLOON", "DANDEMILL"},
        {"ALPOCA", "ALPANIA"}, {"GEMIR", "GEMEEN"}, {"FOWLING", "SUAVIAN"}, {"MELLOW", "TWILLOW"},
        {"DRASH", "TEPHRAGON"}, {"KYTE", "SATRAY"}, {"SPROUTI", "LANTORA"}, {"RATAPON", "RATATUSK"},
        {"AULOT", "AULION"}, {"SILKPHA", "PHARAMOTH"}, {"SEATAIL", "SEATUSK"}, {"BOZOFIN", "DRAKUZA"},
        {"VULTIC", "ENERFOX"}, {"SEEDREAD", "HOLLOWRETCH"}, {"MUSTINO", "FUZZTINO"}, {"BUNROCK", "BOXROCK"},
        {"NIGHTITE", "NOCGOYLE"}, {"BLURK", "SPURK"}, {"IGNEAMP", "LAVAMP"}, {"HONBUZZ", "EMPERABEE"},
        {"PORAPORA", "MUSHAMUSHA"}, {"TREEMI", "TRIMION"}, {"PINCER", "PINCERTRON"}, {"POMPATIEL", "BOSDOUR"},
        {"AZITE", "AZITON"}, {"MAGPOT", "MAGPILLAR"}, {"GERVORE", "VORAPEST"}, {"BERAWN", "KUMACHO"},
        {"VENTRA", "LUHAVA"}, {"VENTOFAWN", "HURRISTAG", "TORNADYR"}, {"BROWI", "BRODUO", "BROSHIELD"},
        {"OWLIE", "WISELIE", "BULIE"}, {"SEAGUARD", "SEADIAN", "SEAPHON"}, {"TROPI", "TROPITE", "TRONDLE"},
        {"STOAIC", "WEAVOLT", "ENERMINE"}, {"LEAFEGG", "FLOREUS", "FLOUSPER"}, {"BASTEN", "FELYNTH", "FELICIENT"},
        {"CAVEL", "DROMERUF", "MOUNDRIAN"}, {"CHICOLO", "KROMATICE", "SPECTRICE"}, {"BALLERY", "BOGARP", "SLIFFERY"},
        {"BARKY", "ABADDOG", "BARKRUNCH"}, {"CRONIC", "RESONECT", "SONICOCO"}, {"HOPPETI", "LAGOROVE", "SHRUBBIT"},
        {"ROOHOPU", "JAMPA", "ROOSKIPA"}, {"OBELINK", "MONOLIX", "MONEXUS"}, {"SYLPHI", "VOZETTE", "IDOLETTE"},
        {"TYCROC", "GNALIGATOR", "FERODILE"}, {"FUMOUS", "VAPRAT", "STEAMOUS"}, {"CLOBOLT", "CLUNDER", "NIMBURST"},
        {"TINITO", "TOMATHORN", "LYCOPAIN"}, {"HISSA", "SLITHERA", "COLUMBRA"},
        {"RAFODILLO", "SCABRILLO", "CRAGODILLO"}, {"ANGALO", "SERAFORONA", "ANGELIQUE"},
        {"SHERAL", "SHERMIT", "SHEREEF"}, {"HEIFRY", "HAMOO", "BOVICUE"}, {"MAGNEGO", "MAGONFLY", "MAGNYMPH"},
        {"MANDRASS", "MANDROVE", "MANZAN"}, {"COTONDEE", "FROPPE", "TAFFACA"}, {"ROCSTRICH", "OSTRIDGE", "JAGSTRICH"},
        {"TOKA", "ARISTOKAN", "BILABEKA"}, {"FLOATLE", "TIRTRAUMA", "DRIFTLE"}, {"KINDEOR", "STELMO", "ASTEOR"},
        {"CLONKEY", "MALFUNCTOR", "GRITCH"}, {"CHEEKMUNK", "HOARDENT", "CHEEKMUNCH"},
        {"FLEECIUS", "SHREPIAN", "RAAMU"}, {"FRULF", "ARCTIVORE", "LUBERG"}, {"FLUZARD", "HYDRAX", "TORREX"},
        {"FEROSERA", "CARNAGRIUS", "FIRIUS"}, {"PERCHARA", "GALVARIA", "VOLTOSFERE"},
        {"PONIRIUS", "MISTRALION", "FAVOLIA"}, {"SPINK", "VIVIZARD", "PRISMAZOR"}, {"VULAZY", "KITSUNOX", "VULPEP"},
        {"BLIZO", "BLIZLOO", "BLIZBROW"}, {"FETHRA", "TEMPESTRA", "DRACLONE"}, {"BEVY", "BARVER", "BEDAM"},
        {"SPRUNK", "FETIDOOM", "EXPUNK"}, {"VELOKITTI", "ACCA", "JEETA"}, {"PETRIL", "FRILIA", "COROZARD"},
        {"PLATYFOO"}, {"GNOB"}, {"HOBYN"}, {"ALGAMAID"}, {"PIRA"}, {"GOLEMATON"}, {"TOXIPORE"}, {"PANDICUB"},
        {"GORGONITA"}, {"FLYBUSTER"}, {"FROPIP"}, {"IGNIA"}, {"SHASHOCK"}, {"SPINA"}, {"FLEXEL"}, {"TYREGG"},
        {"STOOGU"}, {"PERLEO"}, {"BULKEN"}, {"KIKLICK"}, {"FLORANTIS"}, {"CAMOLEON"}, {"FANFROU"}, {"ARIGAMI"},
        {"TURBINHA"}, {"NEKOMBA"}, {"EMOTEL"}, {"TRYFLAP"}, {"SCURREL"}, {"DIGGA"}, {"PARRPY"}, {"BOWISH"},
        {"CANDRAMA"}, {"REPLICANTI"}, {"SAXIA"}, {"LUXA"}, {"METTA"}, {"NARA"}, {"FONA"}, {"GRUNDA"}, {"DUZIV"},
        {"OMNICRON"}, {"DARINE"}, {"HEXIA"}, {"KROWR"}, {"OGOON"}, {"TIKALA"}, {"TITAN"}, {"ZIEGLER"},
    };
    return table;
}

std::span<const SkillTreeFacts::TwoIdRow> SkillTreeFacts::twoIdRows() {
    // Each entry gives a species, the level of its row with two ids, and the two ids in row order.
    // Where the tree is also in givenTrees both places agree: VELOKITTI has {38, 6} at level 4,
    // FONA {13, 15} at level 4 and OGOON {13, 15} at level 2. Members of one group repeat the same
    // level and ids, as NIGHTITE and NOCGOYLE do with 28 and 80. ZIEGLER's row of twelve ids does
    // not fit this form and is left out.
    static const TwoIdRow rows[] = {
        {"NIGHTITE", 4, 28, 80}, {"FONA", 4, 13, 15}, {"ACCA", 4, 38, 6}, {"PHARAMOTH", 4, 28, 79},
        {"IGNIA", 4, 50, 15}, {"EELE", 4, 38, 45}, {"TYREGG", 4, 23, 6}, {"NOCGOYLE", 4, 28, 80},
        {"BEVY", 4, 17, 4}, {"POLENBLOM", 4, 34, 43}, {"VELOKITTI", 4, 38, 6}, {"JEETA", 4, 38, 6},
        {"OSTRIDGE", 4, 26, 8}, {"JAGSTRICH", 4, 26, 8}, {"KIKLICK", 4, 38, 11}, {"EELOWATT", 4, 38, 45},
        {"GALVARIA", 4, 37, 30}, {"PANDICUB", 4, 6, 4}, {"GNOB", 4, 2, 5}, {"PERCHARA", 4, 37, 30},
        {"BARVER", 4, 17, 4}, {"POLERINA", 4, 34, 43}, {"ROCSTRICH", 4, 26, 8}, {"BLURK", 4, 18, 46},
        {"SILKPHA", 4, 28, 79}, {"SPURK", 4, 18, 46}, {"BEDAM", 4, 17, 4}, {"EMOTEL", 4, 2, 9},
        {"GORGONITA", 4, 1, 42}, {"VOLTOSFERE", 4, 37, 30}, {"CRONIC", 17, 38, 79}, {"RESONECT", 17, 38, 79},
        {"SONICOCO", 17, 38, 79}, {"OGOON", 2, 13, 15},
    };
    return rows;
}

std::span<const SkillTreeFacts::Band> SkillTreeFacts::bands() {
    // The lowest and highest level for each of twelve successive skills, both ends included.
    // SEAGUARD shows the fit: its levels 1, 2, 6, 9, 12, 15, 19, 23, 29, 37, 44 and 51 fall into
    // the bands one after another. Neighbouring bands share a level in two places, 4 and 17, so
    // two successive skills can land on the same level and form one row. That matches twoIdRows,
    // where the banded species have their double row at 4 or 17. Levels such as 27 or 32 lie in no
    // band.
    static const Band table[] = {{1, 1},   {2, 4},   {4, 6},   {7, 9},   {10, 12}, {13, 17},
                                 {17, 21}, {22, 26}, {29, 31}, {35, 37}, {41, 44}, {48, 51}};
    return table;
}

const std::vector<SkillTreeSpecies>& SkillTreeFacts::givenTrees() {
    // Trees written out in full, each row a level and the ids learned there. The first nine follow
    // the bands; FONA and VELOKITTI fill the second and third band with one row at level 4, which
    // leaves them 11 rows for 12 skills. ZIEGLER learns everything at level 1, with OMNICRON's ids
    // in the same order except that 103 stands in place of 3. The last six go through
    // levelByLevel, where the position in the list is the level, so their order must not be
    // changed for tidiness.
    static const std::vector<SkillTreeSpecies> trees = {
        {"SEAGUARD", {{1, {6}}, {2, {18}}, {6, {43}}, {9, {57}}, {12, {1}}, {15, {21}}, {19, {74}}, {23, {92}},
                      {29, {83}}, {37, {94}}, {44, {80}}, {51, {125}}}},
        {"VELOKITTI", {{1, {3}}, {4, {38, 6}}, {8, {40}}, {12, {47}}, {14, {66}}, {18, {78}}, {25, {112}}, {29, {79}},
                       {37, {114}}, {41, {81}}, {50, {129}}}},
        {"VENTRA", {{1, {3}}, {4, {31}}, {6, {59}}, {8, {60}}, {11, {97}}, {17, {98}}, {21, {29}}, {26, {101}},
                    {29, {30}}, {36, {103}}, {43, {135}}, {49, {127}}}},
        {"DUZIV", {{1, {6}}, {3, {18}}, {5, {19}}, {9, {21}}, {11, {91}}, {15, {92}}, {20, {93}}, {23, {94}},
                   {30, {95}}, {35, {96}}, {44, {133}}, {49, {125}}}},
        {"LUXA", {{1, {3}}, {4, {37}}, {5, {115}}, {9, {114}}, {11, {41}}, {14, {66}}, {20, {69}}, {26, {110}},
                  {31, {111}}, {36, {112}}, {44, {113}}, {48, {129}}}},
        {"FONA", {{1, {6}}, {4, {13, 15}}, {9, {16}}, {10, {50}}, {16, {51}}, {20, {52}}, {25, {85}}, {31, {88}},
                  {35, {86}}, {42, {90}}, {49, {124}}}},
        {"NARA", {{1, {33}}, {4, {32}}, {6, {34}}, {8, {36}}, {12, {1}}, {16, {62}}, {17, {63}}, {26, {64}},
                  {29, {106}}, {37, {109}}, {43, {137}}, {49, {128}}}},
        {"GRUNDA", {{1, {2}}, {4, {26}}, {6, {70}}, {8, {73}}, {11, {116}}, {13, {117}}, {17, {118}}, {26, {25}},
                    {31, {119}}, {36, {24}}, {43, {139}}, {50, {126}}}},
        {"OMNICRON", {{1, {3}}, {2, {4}}, {6, {129}}, {8, {127}}, {10, {128}}, {13, {126}}, {18, {125}}, {26, {124}},
                      {31, {84}}, {36, {133}}, {42, {46}}, {50, {123}}}},
        {"ZIEGLER", {{1, {103, 4, 129, 127, 128, 126, 125, 124, 84, 133, 46, 123}}}},
        levelByLevel("DARINE", {{103}, {125}, {18}, {96}, {93}, {123}, {94}, {21}, {91}, {133}, {95}, {92}}),
        levelByLevel("HEXIA", {{133}, {98}, {127}, {31}, {103}, {123}, {59}, {60}, {101}, {97}, {135}, {30}}),
        levelByLevel("KROWR", {{129}, {133}, {123}, {69}, {112}, {115}, {114}, {110}, {41}, {113}, {66}, {111}}),
        levelByLevel("OGOON", {{133}, {13, 15}, {103}, {51}, {124}, {86}, {123}, {85}, {50}, {90}, {88}}),
        levelByLevel("TIKALA", {{123}, {36}, {34}, {103}, {133}, {64}, {63}, {62}, {137}, {128}, {106}, {109}}),
        levelByLevel("TITAN", {{133}, {103}, {70}, {73}, {116}, {117}, {118}, {25}, {119}, {24}, {139}, {126}}),
    };
    // The trees are built on the first call, and later calls return the same vector.
    return trees;
}
// clang-format on

bool SkillTreeFacts::isUnbanded(std::string_view species) {
    // These species learn at levels that the bands do not describe. DARINE's third skill comes at
    // level 3, while the third band runs from 4 to 6, and ZIEGLER has no row after level 1. The
    // list has to match the trees in givenTrees that are built by levelByLevel, plus ZIEGLER.
    static constexpr std::string_view unbanded[] = {"DARINE", "HEXIA", "KROWR", "OGOON", "TIKALA", "TITAN", "ZIEGLER"};
    // The comparison is exact, so the name must arrive in upper case; "Darine" would count as
    // banded.
    return std::ranges::find(unbanded, species) != std::end(unbanded);
}

int SkillTreeFacts::skillCount(const std::vector<std::string_view>& group) {
    // The pair "VENTRA" and "LUHAVA" and the fourteen single-species trees below hold 12 skills.
    static constexpr std::string_view twelve[] = {"VENTRA", "LUXA",  "METTA",    "NARA",   "FONA",
                                                  "GRUNDA", "DUZIV", "OMNICRON", "DARINE", "HEXIA",
                                                  "KROWR",  "OGOON", "TIKALA",   "TITAN",  "ZIEGLER"};
    // The first name is read before the size is looked at, so the group must hold at least one
    // name. The exceptions have to be tested first: by size alone the pair of VENTRA and LUHAVA
    // would give 11 and LUXA 10. LUHAVA is not in the list, so the pair is recognised only while
    // VENTRA stands first.
    if (std::ranges::find(twelve, group.front()) != std::end(twelve)) {
        return 12;
    }
    // For the remaining groups the size decides: TROPI, TROPITE and TRONDLE give 12, ARNUT and
    // NUTCHOK 11, PLATYFOO alone 10. The result counts skills, so a species with a double row has
    // one level row fewer.
    return group.size() >= 3 ? 12 : group.size() == 2 ? 11 : 10;
}
