// The older field's shaking grass: the pool of tiles in encounter blocks, their animation and spring-back,
// the respawn of shaking tiles and the wild encounter roll.
#include "core/model/Party.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/ui/ScreenTransition.h"
#include "legacy/field/EncounterRoll.h"
#include "legacy/field/FieldScreenController.h"
#include "legacy/state/Core.h"
#include "services/music/MusicPlayer.h"

#include <algorithm>

namespace {

// Length passed to the pixelate transition. The two delays below run from the same moment as the
// transition, so PseudoDeactivate comes 0.75 s before StartLoadingBattleContainer.
constexpr float kPixelate = 0.6f;
constexpr float kDeactivateAfter = 0.2f;
constexpr float kBattleAfter = 0.95f;
// Upper limit on random draws when a respawn looks for a tile that is not shaking yet, so a pool
// where every tile shakes cannot loop forever.
constexpr int kRespawnDraws = 10;

} // namespace

// Collects the grass tiles under the block cells, then sets some of them shaking. A tile enters
// the pool once, so if two cells name the same spot, the first cell's block id is the one its
// respawn timer will carry.
void FieldScreenController::BuildShakingPool() {
    for (const BlockCell& cell : tilesForBlocks) {
        const std::shared_ptr<GrassTile> grass = GrassSpot(cell.column, cell.row);
        if (!grass || std::find(grassTiles.begin(), grassTiles.end(), grass) != grassTiles.end()) {
            continue;
        }
        grassTiles.push_back(grass);
        grassTilesToGrassBlockIDs.emplace_back(grass, cell.id);
    }
    if (grassTiles.empty()) {
        return;
    }
    for (const auto& [id, limit] : blockShakeLimits) {
        const bool covers = std::any_of(tilesForBlocks.begin(), tilesForBlocks.end(),
                                        [id = id](const BlockCell& c) { return c.id == id; });
        if (!covers) {
            continue;
        }
        // Draws may hit the same tile twice, so the limit is a maximum: a limit of 3 that draws
        // tiles 4, 7 and 4 leaves two tiles shaking.
        for (int i = 0; i < limit; ++i) {
            grassTiles[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(grassTiles.size())))]
                ->startShaking();
        }
    }
}

// The tile the player stands on is left out, so it springs back only after playerX and playerY
// have moved on.
void FieldScreenController::UpdateGrassTiles() {
    const std::shared_ptr<GrassTile> underPlayer = GrassSpot(playerX, playerY);
    const float dt = engine::Time::deltaTime();
    for (const auto& grass : grassTilesList) {
        if (grass != underPlayer) {
            grass->UpdateRestore(dt);
        }
    }
}

void FieldScreenController::UpdateShakingGrassTimers() {
    // Frame time adds up to ticks of about one second. The rest above 1.0 is dropped, and one long
    // frame still counts as a single tick.
    shakingGrassRecoveryTimer += engine::Time::deltaTime();
    if (shakingGrassRecoveryTimer < 1.0f) {
        return;
    }
    shakingGrassRecoveryTimer = 0.0f;
    // The tick is already used up here, so respawn timers stand still during a movie or a map
    // transfer instead of catching up later.
    if (status == Status::MovieMode || transferringMap) {
        return;
    }
    // Ids are noted before the expired timers are erased, since the erase below uses the same test
    // and would lose them.
    std::vector<int> due;
    for (auto& [id, seconds] : shakingGrassRespawnTimers) {
        seconds -= 1.0f;
        if (seconds <= 0) {
            due.push_back(id);
        }
    }
    std::erase_if(shakingGrassRespawnTimers, [](const auto& timer) { return timer.second <= 0; });
    for (int id : due) {
        const bool known =
            std::any_of(tilesForBlocks.begin(), tilesForBlocks.end(), [id](const BlockCell& c) { return c.id == id; });
        if (!known || grassTiles.empty()) {
            engine::Log::Error("!!!!! Couldn't find block for recovery ID " + std::to_string(id));
            continue;
        }
        // The timer is already gone, so if all ten draws hit shaking tiles this respawn is
        // dropped.
        for (int draw = 0; draw < kRespawnDraws; ++draw) {
            auto& grass =
                grassTiles[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(grassTiles.size())))];
            if (!grass->isShaking()) {
                grass->startShaking();
                break;
            }
        }
    }
}

// Dereferences the tile's mobs, so they must be set; GrassArrival calls this only after
// HasEncounters.
void FieldScreenController::RollEncounter(const GrassTile& grass) {
    const EncounterEntry* entry = EncounterRoll::Pick(*grass.mobs);
    const std::optional<int> level = entry ? EncounterRoll::Level(*entry) : std::nullopt;
    // Leaving here, before music, parties or transition are touched, keeps the field running when
    // no entry or level was drawn.
    if (!level) {
        return;
    }
    if (MusicPlayer::instance) {
        MusicPlayer::instance->PauseMapBGM();
    }
    Core::battlePlayerParty = std::make_shared<Party>(Core::playerParty);
    Core::battleEnemyParty = std::make_shared<Party>();
    if (auto unit = Core::createUnit(entry->monster->name, *level)) {
        Core::battleEnemyParty->units.push_back(unit);
    }
    engine::ScreenTransition::Pixelate(kPixelate);
    if (MusicPlayer::instance) {
        MusicPlayer::instance->PlaySpecialBGM("BATTLE_WILD_1");
    }
    if (loadingLabel) {
        loadingLabel->SetActive(true);
    }
    // Both methods are invoked by name, so renaming either means changing its string as well.
    Invoke("PseudoDeactivate", kDeactivateAfter);
    Invoke("StartLoadingBattleContainer", kBattleAfter);
}
