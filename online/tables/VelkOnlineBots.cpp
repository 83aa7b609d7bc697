/*
 * Turns a fixed table of text rows into shared bot records with real units. Load walks the rows,
 * has the unit factory make each party member, and replaces the static list only after every row
 * has succeeded. Data hands out that same list, so a change made to a bot's party stays visible to
 * later readers until the next Load.
 */
#include "online/tables/VelkOnlineBots.h"

#include "core/model/UnitFactory.h"

#include <array>
#include <string_view>

std::vector<std::shared_ptr<VelkOnlineBots::Bot>> VelkOnlineBots::data;

namespace {

constexpr int botLevel = 99;

// Rows are filled by position, and the id comes before the nickname here, unlike in Bot. Swapping
// the two texts would still compile. The views point at string literals, which live as long as the
// program.
struct BotRow {
    std::string_view gc;
    std::string_view nickname;
    std::string_view body;
    std::array<std::string_view, 6> party;
    std::int32_t seed;
};

constexpr std::string_view male = "AVATARS/MALE-DEFAULT";
constexpr std::string_view female = "AVATARS/FEMALE-DEFAULT";

// The size must follow the rows: too many do not compile, too few leave blank rows at the end that
// Load would still process. A species may appear twice in a party, as JEETA does in the fifth row,
// and gives two separate units.
constexpr std::array<BotRow, 14> botRows = {{
    {"G:BOT001",
     "Ironmantle",
     male,
     {"COROZARD", "MALFUNCTOR", "STELMO", "ARCTIVORE", "ARISTOKAN", "OSTRIDGE"},
     1345891},
    {"G:BOT002", "Axebelle", female, {"MANZAN", "FROPPE", "JEETA", "BEDAM", "KITSUNOX", "VAPRAT"}, 8345891},
    {"G:BOT003", "Mossroll", male, {"FERODILE", "IDOLETTE", "MONOLIX", "BOGARP", "KROMATICE", "WEAVOLT"}, 5345891},
    {"G:BOT004",
     "Definitely Not a Bot",
     male,
     {"BOXROCK", "RESONECT", "NIMBURST", "LYCOPAIN", "TIRTRAUMA", "PRISMAZOR"},
     4345891},
    {"G:BOT005", "Sentient Fridge", male, {"JEETA", "DRACLONE", "BLIZLOO", "JEETA", "TORREX", "RAAMU"}, 1345791},
    {"G:BOT006", "Beetlebop", male, {"RESONECT", "MAGPILLAR", "PINCERTRON", "ZOMBYANT", "PHARAMOTH", "STOOGU"}, 820104},
    {"G:BOT007", "Pebblepaw", female, {"KIKLICK", "RATAPON", "RATATUSK", "FUMOUS", "STEAMOUS", "VAPRAT"}, 553453},
    {"G:BOT008", "Quillwhisker", male, {"JEETA", "FETIDOOM", "CARNAGRIUS", "FELICIENT", "AULION", "VELOKITTI"}, 434322},
    {"G:BOT009", "Gravelstep", male, {"MALFUNCTOR", "TRONDLE", "GRUSH", "KUMACHO", "BLIZLOO", "TIRTRAUMA"}, 856456},
    {"G:BOT010", "Fluffy", male, {"GEMIR", "VOLTOSFERE", "SPINK", "COTONDEE", "TORREX", "HAMOO"}, 5214122},
    {"G:BOT011", "Sparkbloom", female, {"BOXROCK", "NOCGOYLE", "EMPERABEE", "LAVAMP", "TRIMION", "VORAPEST"}, 3231235},
    {"G:BOT012", "Happiness", female, {"PORAPORA", "JELLIEN", "TURBINHA", "POLENBLOM", "ROOHOPU", "MIGLET"}, 90248012},
    {"G:BOT013", "Sadness", female, {"PERLEO", "MELLOW", "VOZETTE", "KYTE", "GEMIR", "TINITO"}, 12390813},
    {"G:BOT014", "Train", female, {"FLOREUS", "JEETA", "RAAMU", "KITSUNOX", "FUZZTINO", "TEPHRAGON"}, 53481021},
}};

} // namespace

std::optional<std::string> VelkOnlineBots::Load() {
    std::vector<std::shared_ptr<Bot>> bots;
    for (const BotRow& row : botRows) {
        auto bot = std::make_shared<Bot>();
        bot->gc = row.gc;
        bot->nickname = row.nickname;
        bot->body = row.body;
        bot->seed = row.seed;
        for (const std::string_view species : row.party) {
            // Units are added in table order, so the first species named becomes the first unit of
            // the party.
            auto unit = UnitFactory::CreateUnit(std::string(species), botLevel);
            if (!unit) {
                // Returning here discards the bots built so far, since they are held only by the
                // local list.
                return "[VelkOnlineBots] Bot " + std::string(row.gc) + " has the species " + std::string(species) +
                       ", which the species table lacks";
            }
            bot->party.units.push_back(std::move(unit));
        }
        bots.push_back(std::move(bot));
    }
    data = std::move(bots);
    return std::nullopt;
}

// This is a reference to the static list itself, so a later Load invalidates iterators into it.
// Copy the shared pointer to keep one bot.
const std::vector<std::shared_ptr<VelkOnlineBots::Bot>>& VelkOnlineBots::Data() {
    return data;
}
