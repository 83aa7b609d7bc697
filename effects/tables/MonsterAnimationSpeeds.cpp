#include "effects/tables/MonsterAnimationSpeeds.h"

namespace {

// Species whose idle frames run faster than the default.
constexpr std::string_view quickIdleSpecies[] = {"ALGAMAID", "CLUNDER", "FLORANTIS", "PIRA", "REPLICANTI", "SPINA"};
constexpr MonsterAnimationSpeeds::Row quickIdleRow = {0.04f, 0.045f, 0.55f};

// Species tuned to exactly the default delays; stored so that readers share their rows like every other
// tuned row.
constexpr std::string_view defaultSpeedSpecies[] = {
    "ARISTOKAN", "CACTEONE", "CHIRPOINT", "DETHWURM",  "DRIFTLE",  "FLAMINGLO", "FLOREUS", "FLYBUSTER",
    "FROPIP",    "GNOB",     "GORGONITA", "KIKLICK",   "NIMBURST", "PANDICUB",  "PARRPY",  "PERLEO",
    "PLATYFOO",  "SHASHOCK", "STOOGU",    "TOMATHORN", "TOXIPORE", "TURBINHA",  "TYREGG"};

} // namespace

SpeciesRowTable<MonsterAnimationSpeeds::Row>& MonsterAnimationSpeeds::Table() {
    static SpeciesRowTable<Row> table(defaultRow);
    return table;
}

void MonsterAnimationSpeeds::Load() {
    auto& table = Table();
    table.Clear();
    for (const std::string_view species : quickIdleSpecies) {
        table.Store(species, quickIdleRow);
    }
    for (const std::string_view species : defaultSpeedSpecies) {
        table.Store(species, defaultRow);
    }
}

std::shared_ptr<const MonsterAnimationSpeeds::Row> MonsterAnimationSpeeds::Get(std::string_view name) {
    return Table().Get(name);
}

void MonsterAnimationSpeeds::Write(std::string_view name, int index, float value) {
    Table().SetColumn("MonsterAnimationSpeeds", name, index, value);
}
