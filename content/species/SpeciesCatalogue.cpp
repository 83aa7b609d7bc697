/*
 * Holds a fixed list of names and hands it out as a read-only view. SpeciesTable::BuildCatalogue
 * walks it in order and puts each name's evolutions right behind it, so the order here decides the
 * order of the finished catalogue.
 */
#include "content/species/SpeciesCatalogue.h"

#include <array>

namespace {

// Moving a name moves its whole line and shifts the catalogue numbers of the lines between. A
// position here is not yet a catalogue number: if PLATYFOO has two evolutions, GNOB becomes number
// 4. The declared size must change along with the names, as a shorter list would compile and leave
// empty names at the end.
constexpr std::array<std::string_view, 156> firstStages = {
    "PLATYFOO",  "GNOB",      "HOBYN",     "ALGAMAID",  "PIRA",     "GOLEMATON", "TOXIPORE",   "PANDICUB", "GORGONITA",
    "FLYBUSTER", "FROPIP",    "IGNIA",     "SHASHOCK",  "SPINA",    "FLEXEL",    "TYREGG",     "STOOGU",   "PERLEO",
    "BULKEN",    "KIKLICK",   "FLORANTIS", "CAMOLEON",  "FANFROU",  "ARIGAMI",   "TURBINHA",   "NEKOMBA",  "EMOTEL",
    "TRYFLAP",   "SCURREL",   "DIGGA",     "PARRPY",    "BOWISH",   "CANDRAMA",  "REPLICANTI", "SAXIA",    "ARNUT",
    "DURTWORM",  "BREESHY",   "TRAMPOLE",  "CHAROON",   "AMPHANT",  "POLENBLOM", "MUDLUG",     "MOLOBOMB", "CHIRPOINT",
    "FURPY",     "KINDALA",   "ROBATT",    "CACTINO",   "MONKAPOW", "TERBITE",   "SILKMAID",   "PENTAPUS", "FLAMINGLO",
    "EELE",      "CORDYANT",  "THRANO",    "DUNEFIN",   "MIGLET",   "VENEMONA",  "FLANDLE",    "JELLUFO",  "DANDELLOON",
    "ALPOCA",    "GEMIR",     "FOWLING",   "MELLOW",    "DRASH",    "KYTE",      "SPROUTI",    "RATAPON",  "AULOT",
    "SILKPHA",   "SEATAIL",   "BOZOFIN",   "VULTIC",    "SEEDREAD", "MUSTINO",   "BUNROCK",    "NIGHTITE", "BLURK",
    "IGNEAMP",   "HONBUZZ",   "PORAPORA",  "TREEMI",    "PINCER",   "POMPATIEL", "AZITE",      "MAGPOT",   "GERVORE",
    "BERAWN",    "VENTOFAWN", "BROWI",     "OWLIE",     "SEAGUARD", "TROPI",     "STOAIC",     "LEAFEGG",  "BASTEN",
    "CAVEL",     "CHICOLO",   "BALLERY",   "BARKY",     "CRONIC",   "HOPPETI",   "ROOHOPU",    "OBELINK",  "SYLPHI",
    "TYCROC",    "FUMOUS",    "CLOBOLT",   "TINITO",    "HISSA",    "RAFODILLO", "ANGALO",     "SHERAL",   "HEIFRY",
    "MAGNEGO",   "MANDRASS",  "COTONDEE",  "ROCSTRICH", "TOKA",     "FLOATLE",   "KINDEOR",    "CLONKEY",  "CHEEKMUNK",
    "FLEECIUS",  "FRULF",     "FLUZARD",   "FEROSERA",  "PERCHARA", "PONIRIUS",  "SPINK",      "VULAZY",   "BLIZO",
    "FETHRA",    "BEVY",      "SPRUNK",    "VELOKITTI", "PETRIL",   "LUXA",      "METTA",      "NARA",     "FONA",
    "GRUNDA",    "VENTRA",    "DUZIV",     "OMNICRON",  "DARINE",   "HEXIA",     "KROWR",      "OGOON",    "TIKALA",
    "TITAN",     "ZIEGLER",   "LUHAVA",
};

} // namespace

// The array lives as long as the program, so the view can be kept.
std::span<const std::string_view> SpeciesCatalogue::FirstStages() {
    return firstStages;
}
