/*
 * Builds one map from its data, holds the grids and events that the tile lookups read, and runs
 * event scripts and the screens around them. Start takes the player's place from Core, fills the
 * grids and leaves the auto-run check to the first Update. Update then drives timers, fades,
 * movement and grass frame by frame. TriggerEvent runs a script until a line waits; timers and
 * closing screens later call ResumeEvent, which goes on from the index kept in the event. The
 * status field decides which button presses are taken meanwhile.
 */
#include "legacy/field/FieldScreenController.h"

#include "core/model/Party.h"
#include "core/model/Unit.h"
#include "engine/codec/Utf8.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/resources/Resources.h"
#include "engine/widgets/WidgetLabel.h"
#include "events/ScriptNames.h"
#include "legacy/field/LegacyMapReader.h"
#include "legacy/field/MapSprite.h"
#include "legacy/screens/PLinkerController.h"
#include "legacy/state/Core.h"
#include "legacy/tables/Emoticonator.h"
#include "legacy/tables/MapCheckpoints.h"
#include "services/music/AutoBGM.h"
#include "services/music/MusicPlayer.h"

#include <algorithm>

engine::Ref<FieldScreenController> FieldScreenController::instance;
engine::Ref<engine::GameObject> FieldScreenController::battleScreenContainer;
engine::Ref<engine::GameObject> FieldScreenController::postBattleCaptureScreenContainer;
engine::Ref<engine::GameObject> FieldScreenController::evolutionScreenContainer;

namespace {

// Names and directions are compared in this form, so case and outer spaces make no difference.
std::string Clean(std::string_view text) {
    return engine::Utf8::ToUpper(engine::Utf8::Trim(text));
}

// HasCollision, GrassSpot, TransferSpot and StepSpot test this before they index a grid, because
// the neighbour of an edge tile can lie outside the map.
bool InGrid(int x, int y) {
    return x >= 0 && y >= 0 && x < LegacyMapData::kColumns && y < LegacyMapData::kRows;
}

// The grid row of a row counted from the bottom.
int FromTop(int y) {
    // With 12 rows, bottom row 0 becomes grid row 11 and row 11 becomes 0; applying it twice gives
    // the first row back.
    return LegacyMapData::kRows - 1 - y;
}

// Takes an empty reference too and leaves the reference empty, so a second call on the same screen
// does nothing more.
void Destroy(engine::Ref<engine::GameObject>& object) {
    if (object) {
        object->transform().SetParent(nullptr);
        engine::GameObject::Destroy(object.get());
    }
    object = {};
}

} // namespace

FieldScreenController::FieldScreenController() {
    // These strings are the names the methods are invoked by, so they have to stay in step with
    // the callers that use them.
    RegisterInvokable("PseudoDeactivate", &FieldScreenController::PseudoDeactivate);
    RegisterInvokable("StartLoadingBattleContainer", &FieldScreenController::StartLoadingBattleContainer);
    RegisterInvokable("ChangeToFieldScreen", &FieldScreenController::ChangeToFieldScreen);
}

// The map is centred on the origin. Column 0 gives x = 0 - (672 - 32) = -640 and column 10 gives
// 0; row 0 gives y = 0 - (384 - 32) - 32 + 16 = -368, which is 16 pixels below the centre of that
// tile.
engine::Vector3 FieldScreenController::FigurePosition(int x, int y) {
    return {kTileSize * x - (kMapWidth / 2 - kTileSize / 2),
            kTileSize * y - (kMapHeight / 2 - kTileSize / 2) - kTileSize / 2 + 16, 0};
}

// Resets the state of the field and builds the map named in Core. The order matters: the grids are
// emptied and then filled by BuildMap before anything looks up a tile, and the default checkpoint
// is set before CheckForCheckpoint may replace it.
void FieldScreenController::Start() {
    Core::PushContainer(&gameObject());
    instance = engine::Ref<FieldScreenController>(this);
    fieldScreenContainer = engine::Ref<engine::GameObject>(&gameObject());

    // The old sprites are cleared first, so that those of the leading party member, loaded just
    // below, are not thrown away again.
    Core::ClearAllMonsterSprites();
    Core::monstersToRetainInMemory.clear();
    if (!Core::playerParty.units.empty() && Core::playerParty.units.front()) {
        const std::string first = Clean(Core::playerParty.units.front()->name);
        if (const auto data = Core::GetMonsterData(first)) {
            data->loadSprites();
        }
        Core::monstersToRetainInMemory.push_back(first);
        engine::Log::Info("Adding first party member to retain pool: " + first +
                          " size: " + std::to_string(Core::monstersToRetainInMemory.size()));
    }

    status = Status::Idle;
    mapName = Core::currentMapName;
    mapEvents.clear();
    movementCommands.clear();
    notificationEntries.clear();

    playerX = Core::currentPlayerX;
    playerY = Core::currentPlayerY;
    if (playerContainer) {
        playerContainer->transform().SetLocalPosition(FigurePosition(playerX, playerY));
        playerContainer->SetClipping(engine::PanelClipping::None);
    }
    if (player) {
        // A body name that is not a character name is replaced by an empty one, so the name from
        // Core is not passed on unchecked.
        const std::string body = ScriptNames::IsConfined(Core::playerBodyName) ? Core::playerBodyName : "";
        if (body.empty()) {
            engine::Log::Warning("Player body " + Core::playerBodyName + " is not a character name");
        }
        player->Load(body, 0, 0);
    }
    playerDirection = Core::currentPlayerDirection;
    // Stores the direction in upper case as well as turning the figure; an unknown direction
    // leaves the raw text from Core in place.
    TurnPlayerToDirection(playerDirection);

    collisions = {};
    transfers = {};
    grasses = {};
    stepTiles = {};
    Core::mapCheckpointName = kDefaultCheckpoint;
    grassTilesList.clear();

    BuildMap(LegacyMapReader::Load(mapName));
    BuildShakingPool();
    AddCritters();

    // Reads the transfers grid, so it must follow BuildMap. It is true when the player starts out
    // on a transfer tile.
    transferImmune = TransferSpot(playerX, playerY) != nullptr;
    ResetStepsBeforeBattle();
    UpdateCharacterDepths();
    // The auto-run script is not started here but by the next Update, after the whole map stands.
    shouldCheckAutoEvents = true;
    CheckForCheckpoint();
}

// The template is a holder with a child named "MapEvent": the holder is placed on the tile, while
// the returned component sits on the child. Returns null when the template, the child or its
// MapEvent component is not there, so callers must check. The map object has to be set.
MapEvent* FieldScreenController::MakeEvent(int x, int y) {
    engine::GameObject* holder = engine::Templates::Instantiate("EventContainer", &map->transform());
    engine::Transform* child = holder ? holder->transform().Find("MapEvent") : nullptr;
    if (!child) {
        return nullptr;
    }
    if (auto* widget = child->gameObject().GetComponent<engine::WidgetSprite>()) {
        widget->SetDepth(1);
    }
    holder->transform().SetLocalPosition(FigurePosition(x, y));
    holder->transform().SetLocalScale({1, 1, 1});
    return child->gameObject().GetComponent<MapEvent>();
}

// Copies the grids, then creates events, grass and decorations. Encounters come last because they
// are attached to grass tiles found through GrassSpot, which needs the finished grass grid.
void FieldScreenController::BuildMap(const LegacyMapData& data) {
    if (mapBottom) {
        mapBottom->SetSprite(LegacyMapReader::Picture(mapName, "BOTTOM"));
        mapBottom->SetSize(static_cast<int>(kMapWidth), static_cast<int>(kMapHeight));
    }
    if (mapTop) {
        mapTop->SetSprite(LegacyMapReader::Picture(mapName, "TOP"));
        mapTop->SetSize(static_cast<int>(kMapWidth), static_cast<int>(kMapHeight));
    }
    collisions = data.collisions;
    transfers = data.transfers;
    stepTiles = data.stepTiles;
    for (const MapEventRecord& record : data.events) {
        MapEvent* ev = MakeEvent(record.mapX, record.mapY);
        if (!ev) {
            continue;
        }
        // An event without a body gets no figure; it still takes its place on the map and can
        // block or trigger.
        if (record.body) {
            auto* figure = ev->gameObject().AddComponent<GameCharacterController>();
            figure->Load(ScriptNames::IsConfined(*record.body) ? *record.body : "", 0, 0);
            if (record.direction) {
                figure->TurnToDirection(*record.direction);
            }
        }
        if (record.alpha) {
            if (auto* widget = ev->gameObject().GetComponent<engine::WidgetSprite>()) {
                engine::Color color = widget->color();
                color.a = *record.alpha;
                widget->SetColor(color);
            }
        }
        ev->LoadEventCommands(record.name);
        ev->collision = record.collision;
        ev->mapX = record.mapX;
        ev->mapY = record.mapY;
        ev->trigger = record.trigger;
        ev->autoRun = record.autoRun;
        ev->step = record.step;
        mapEvents.emplace_back(ev);
    }
    // These cells already count rows from the top, so they index the grid without FromTop, and
    // they must lie inside it because nothing checks them here.
    for (const auto& [c, r] : data.grassCells) {
        auto grass = std::make_shared<GrassTile>();
        grass->normalSprite = normalGrassSprite;
        grass->crushedSprite = crushedGrassSprite;
        grass->mapX = c;
        grass->mapY = r;
        grasses[c][r] = grass;
        // Without the template the tile still enters the grid and the list, with no object to
        // show.
        if (engine::GameObject* object = engine::Templates::Instantiate("GrassTile", &map->transform())) {
            auto* widget = object->GetComponent<engine::WidgetSprite>();
            if (widget) {
                widget->SetDepth(4);
            }
            // Row r counts from the top here: r = 11 gives 320 - 704 = -384, the bottom edge of
            // the map, so grass hangs from the lower edge of its tile, 16 pixels under a figure
            // standing there.
            object->transform().SetLocalPosition({64.0f * c - 640, 320.0f - 64 * r, 0});
            object->transform().SetLocalScale({1, 1, 1});
            grass->obj = engine::Ref<engine::GameObject>(object);
            grass->widgetSprite = engine::Ref<engine::WidgetSprite>(widget);
        }
        // Called after the sprites and the widget have been handed over, so that Load finds them
        // set.
        grass->Load();
        grassTilesList.push_back(grass);
    }
    BuildDecorations(data);
    tilesForBlocks = data.tilesForBlocks;
    blockShakeLimits = data.blockShakeLimits;
    for (const BlockCell& cell : tilesForBlocks) {
        // Block rows count from the bottom, as GrassSpot expects. Cells without grass are skipped;
        // for the others blockEncounters must hold the block's id.
        if (auto grass = GrassSpot(cell.column, cell.row)) {
            grass->mobs = data.blockEncounters.at(cell.id);
        }
    }
}

// A decoration whose container, template or MapSprite is absent is left out, and the rest are
// still built.
void FieldScreenController::BuildDecorations(const LegacyMapData& data) {
    for (const DecorationRecord& record : data.decorations) {
        const engine::Ref<engine::GameObject>& container = record.top ? topSpritesContainer : bottomSpritesContainer;
        if (!container) {
            continue;
        }
        engine::GameObject* object = engine::Templates::Instantiate(MapSprite::kTemplate, &container->transform());
        auto* sprite = object ? object->GetComponent<MapSprite>() : nullptr;
        if (!sprite) {
            continue;
        }
        sprite->Load(record.name, record.speed);
        object->transform().SetLocalScale({1, 1, 1});
        // Record positions run from the top left in pixels: (0, 0) lands at (-640, 448), half a
        // tile in from the left edge and one tile above the top edge.
        object->transform().SetLocalPosition({record.x - 672.0f + 32, 384.0f + 64 - record.y, 0});
        // The widget takes the size of the first picture; a decoration without pictures keeps the
        // size of its template.
        if (sprite->spriteRenderer && !sprite->sprites.empty()) {
            const auto& texture = sprite->sprites.front()->GetTexture();
            sprite->spriteRenderer->SetSize(texture->Width(), texture->Height());
        }
    }
}

// Scatters the critters around column 14, row 4 from the bottom. They go into mapEvents like
// scripted events, so the collision and name lookups find them. They share one name:
// GetMapEventByName("CRITTER") gives the first, KillMapEventsByName removes the lot.
void FieldScreenController::AddCritters() {
    for (int i = 0; i < kCritters; ++i) {
        const int col = 14 + engine::Random::Range(-2, 2);
        const int row = 4 + engine::Random::Range(-2, 2);
        MapEvent* ev = MakeEvent(col, row);
        if (!ev) {
            continue;
        }
        auto* figure = ev->gameObject().AddComponent<GameCharacterController>();
        figure->Load("ZARNRING", 0, 0);
        figure->TurnToDirection("DOWN");
        ev->mapX = col;
        ev->mapY = row;
        ev->collision = true;
        ev->critter = true;
        ev->name = "CRITTER";
        mapEvents.emplace_back(ev);
    }
}

// The order within a frame matters in several places: flags and timers are cleared before the
// script goes on, because the script may set them again at once.
void FieldScreenController::Update() {
    const float dt = engine::Time::deltaTime();
    UpdateCamera();
    UpdateCritters();
    timerForEmoticonatorUpdate -= dt;
    // The timer starts at zero, so the first frame already applies emoticons; after that it
    // happens about once a second.
    if (timerForEmoticonatorUpdate <= 0) {
        timerForEmoticonatorUpdate = 1.0f;
        for (auto& ev : mapEvents) {
            if (ev) {
                Emoticonator::Apply(*ev);
            }
        }
    }
    if (shouldCheckAutoEvents) {
        // Cleared first, so the check runs once for each time it is asked for.
        shouldCheckAutoEvents = false;
        CheckForAutoEvents();
    }
    // A shop or hatchery state lasts until the next Update reaches this point. Idle is set before
    // the script resumes, since TriggerEvent switches to MovieMode and would otherwise be
    // overruled.
    if (status == Status::Shopping || status == Status::Hatchery) {
        status = Status::Idle;
        ResumeEvent();
    }
    UpdateNotifications();
    messageBoxLag = std::max(0.0f, messageBoxLag - dt);
    if (waitingTime > 0) {
        waitingTime -= dt;
        if (waitingTime <= 0) {
            // Zeroed before resuming, so that a new wait set by the next script line is kept.
            waitingTime = 0;
            ResumeEvent();
        }
    }
    UpdateMessageTap();
    UpdateTooltipTap();
    UpdateFades();
    if (!movementCommands.empty()) {
        UpdateMovementCommands();
    }
    UpdateJoystick();
    if (status == Status::MovingPlayer) {
        UpdatePlayerStep();
    } else if (!PlayerHasMovementCommand() && player) {
        player->ChangeAnimation("IDLE");
    }
    UpdateGrassTiles();
    UpdateActionButtonAvailability();
    UpdateShakingGrassTimers();
}

// Everything outside the grid counts as blocked, which keeps walkers on the map.
bool FieldScreenController::HasCollision(int x, int y) const {
    return !InGrid(x, y) || collisions[x][FromTop(y)];
}

// Covers what stands on the map, while HasCollision covers the map itself; a walker needs both.
// Emptied references are skipped.
bool FieldScreenController::HasEventCollision(int x, int y) const {
    return std::any_of(mapEvents.begin(), mapEvents.end(),
                       [&](const auto& ev) { return ev && ev->collision && ev->mapX == x && ev->mapY == y; });
}

// When several triggerable events share a tile, the first in mapEvents wins, so map events come
// before critters.
MapEvent* FieldScreenController::TriggerableEvent(int x, int y) const {
    for (const auto& ev : mapEvents) {
        if (ev && ev->trigger && ev->mapX == x && ev->mapY == y) {
            return ev.get();
        }
    }
    return nullptr;
}

// Empty both outside the grid and on a tile without grass.
std::shared_ptr<GrassTile> FieldScreenController::GrassSpot(int x, int y) const {
    return InGrid(x, y) ? grasses[x][FromTop(y)] : nullptr;
}

// The pointer leads into the transfers grid and is good until that grid is next assigned.
const TransferTile* FieldScreenController::TransferSpot(int x, int y) const {
    return InGrid(x, y) && transfers[x][FromTop(y)] ? &*transfers[x][FromTop(y)] : nullptr;
}

// As with TransferSpot, the pointer leads into the grid and must not be kept across a rebuild of
// the map.
const StepTile* FieldScreenController::StepSpot(int x, int y) const {
    return InGrid(x, y) && stepTiles[x][FromTop(y)] ? &*stepTiles[x][FromTop(y)] : nullptr;
}

MapEvent* FieldScreenController::GetMapEventByName(const std::string& name) const {
    const std::string wanted = Clean(name);
    for (const auto& ev : mapEvents) {
        if (ev && !ev->name.empty() && Clean(ev->name) == wanted) {
            return ev.get();
        }
    }
    return nullptr;
}

// Destroys the matching events and drops their references in the same pass, so later lookups no
// longer meet them. Unnamed events are left alone, even for an empty name.
void FieldScreenController::KillMapEventsByName(const std::string& name) {
    const std::string wanted = Clean(name);
    std::erase_if(mapEvents, [&](engine::Ref<MapEvent>& ev) {
        if (!ev || ev->name.empty() || Clean(ev->name) != wanted) {
            return false;
        }
        engine::GameObject::Destroy(&ev->gameObject());
        return true;
    });
}

std::string FieldScreenController::OppositeDirection(const std::string& direction) {
    const std::string d = Clean(direction);
    if (d == "UP")
        return "DOWN";
    if (d == "DOWN")
        return "UP";
    if (d == "LEFT")
        return "RIGHT";
    if (d == "RIGHT")
        return "LEFT";
    return "";
}

// Unknown directions are ignored. The cleaned form is stored because NextTile compares the text
// exactly and would not move for "up".
void FieldScreenController::TurnPlayerToDirection(const std::string& direction) {
    const std::string d = Clean(direction);
    if (d != "UP" && d != "DOWN" && d != "LEFT" && d != "RIGHT") {
        return;
    }
    playerDirection = d;
    if (player) {
        player->TurnToDirection(d);
    }
}

// Start reads these values back, so they have to be written before the field is loaded again for
// the player to stand in the same place.
void FieldScreenController::UpdateCorePlayerSpatialData() {
    Core::currentPlayerX = playerX;
    Core::currentPlayerY = playerY;
    Core::currentPlayerDirection = playerDirection;
}

// A map without checkpoints leaves the present name alone; during Start that is the default one.
void FieldScreenController::CheckForCheckpoint() {
    if (MapCheckpoints::Get(mapName)) {
        Core::mapCheckpointName = Clean(mapName);
    }
}

// Removes the joystick and hides the buttons, so the player cannot act while a script runs.
// TriggerEvent calls this on each resume too, so it has to bear being repeated.
void FieldScreenController::EnterMovieMode() {
    status = Status::MovieMode;
    RemoveJoystick();
    for (auto* object : {actionButton.get(), pLinkerButton.get(), profileBox.get()}) {
        if (object) {
            object->SetActive(false);
        }
    }
}

// Shows the action button regardless of the surroundings; UpdateActionButtonAvailability hides it
// again when no event is faced.
void FieldScreenController::ExitMovieMode() {
    status = Status::Idle;
    for (auto* object : {actionButton.get(), pLinkerButton.get(), profileBox.get()}) {
        if (object) {
            object->SetActive(true);
        }
    }
}

void FieldScreenController::PerformAutoSave() {
    Core::saveGame();
    Core::SpawnGameSaved();
}

void FieldScreenController::ResetStepsBeforeBattle() {
    stepsBeforeBattle = engine::Random::Range(7, 15);
}

// Runs lines from the event's own index, which makes both a fresh start and a resume possible.
// Take three lines where the second waits: the first call returns with the index at 2, the resume
// runs the third line, and at 3 the loop ends and the index goes back to 0 for the next time.
void FieldScreenController::TriggerEvent(MapEvent& ev) {
    EnterMovieMode();
    runningEvent = engine::Ref<MapEvent>(&ev);
    while (ev.eventIndex >= 0 && static_cast<std::size_t>(ev.eventIndex) < ev.eventCommands.size()) {
        const EventScript::Line line =
            EventScript::Read(ev.eventCommands[static_cast<std::size_t>(ev.eventIndex)], lastChoiceFirst);
        // Moved on before the line runs, so a waiting line is not run again on resume.
        ++ev.eventIndex;
        // Read decides this with the help of the last choice, so lines for the other answer are
        // passed over.
        if (!line.runs) {
            continue;
        }
        const EventScript::Then then = RunCommand(line.command);
        // Returning here leaves runningEvent set and MovieMode on, which is what ResumeEvent
        // needs.
        if (then == EventScript::Then::Wait || then == EventScript::Then::Stop) {
            return;
        }
        if (then == EventScript::Then::End) {
            break;
        }
    }
    engine::Log::Info("Finished event! " + ev.name);
    // Cleared at the end so that later ResumeEvent calls, such as after a wild battle, do not
    // start the script anew.
    runningEvent = {};
    ev.eventIndex = 0;
    ExitMovieMode();
}

// Does nothing without a running event, so screens may call it whether or not a script opened
// them.
void FieldScreenController::ResumeEvent() {
    if (runningEvent) {
        TriggerEvent(*runningEvent);
    }
}

void FieldScreenController::InteriorFinished() {
    Destroy(interiorScreen);
    ResumeEvent();
}

// The menu goes first and the sprites after it, before the script can open anything else.
void FieldScreenController::StarterFinished() {
    Destroy(starterPickMenu);
    Core::ClearAllMonsterSprites();
    ResumeEvent();
}

// Runs the first auto-run event, if there is one, and settles the map's music. The script's
// opening lines are read ahead, so the default music does not play over a map that stops it or
// names its own.
void FieldScreenController::CheckForAutoEvents() {
    std::string music = AutoBGM::Get(1);
    bool hasMusic = true;
    engine::Log::Info("TROLL " + music);
    const auto autoEvent =
        std::find_if(mapEvents.begin(), mapEvents.end(), [](const auto& ev) { return ev && ev->autoRun; });
    if (autoEvent != mapEvents.end()) {
        MapEvent& ev = **autoEvent;
        engine::Log::Info("AUTOOOO " + ev.name);
        // Scripts of fewer than five lines are not read ahead and keep the default music. Among
        // the five lines the last match counts: STOPBGM followed by a BGM line with a comma ends
        // with music on.
        if (ev.eventCommands.size() >= 5) {
            engine::Log::Info("YESSSS " + ev.name);
            for (std::size_t i = 0; i < 5; ++i) {
                const std::string& line = ev.eventCommands[i];
                if (line == "STOPBGM") {
                    hasMusic = false;
                } else if (line.rfind("BGM", 0) == 0) {
                    engine::Log::Info("XXXX " + line);
                    const std::size_t comma = line.find(',');
                    if (comma != std::string::npos) {
                        engine::Log::Info("ZZZZ " + music);
                        // Takes the second field. In "BGM,FOREST,1" the commas are at 3 and 10, so
                        // 10 - 3 - 1 = 6 characters are taken: "FOREST". With no second comma,
                        // find gives npos and the rest of the line is taken.
                        music = line.substr(comma + 1, line.find(',', comma + 1) - comma - 1);
                        hasMusic = true;
                    }
                }
            }
        }
        // Returns when the script ends or first waits, so the music below starts after its opening
        // lines have run.
        TriggerEvent(ev);
    }
    if (hasMusic && MusicPlayer::instance) {
        MusicPlayer::instance->PlayMapBGM(music);
    }
    // Arriving on a map without an auto-run event saves the game here.
    if (autoEvent == mapEvents.end()) {
        Core::SpawnGameSaved();
        Core::saveGame();
    }
}

// Up adds to y because these rows count from the bottom. The result may lie outside the map.
void FieldScreenController::NextTile(const std::string& direction, int& x, int& y) {
    if (direction == "UP") {
        ++y;
    } else if (direction == "DOWN") {
        --y;
    } else if (direction == "RIGHT") {
        ++x;
    } else if (direction == "LEFT") {
        --x;
    }
}

// With an unknown direction NextTile changes nothing, and the player's own tile is searched.
MapEvent* FieldScreenController::FacedEvent() const {
    int x = playerX;
    int y = playerY;
    NextTile(playerDirection, x, y);
    return TriggerableEvent(x, y);
}

void FieldScreenController::UpdateActionButtonAvailability() {
    if (!actionButton) {
        return;
    }
    if (status == Status::MovieMode) {
        actionButton->SetActive(false);
        return;
    }
    actionButton->SetActive(FacedEvent() != nullptr);
}

// The event turns towards the player before its script starts, and it turns even when it has no
// commands.
void FieldScreenController::ActionButtonPressed() {
    if (status != Status::Idle) {
        return;
    }
    MapEvent* ev = FacedEvent();
    if (!ev) {
        return;
    }
    if (auto* figure = ev->gameObject().GetComponent<GameCharacterController>()) {
        figure->TurnToDirection(OppositeDirection(playerDirection));
    }
    if (!ev->eventCommands.empty()) {
        TriggerEvent(*ev);
    }
}

// A second menu is refused by both the status and the reference. Status changes last, so a
// template that is not there leaves the field usable.
void FieldScreenController::PLinkerButtonPressed() {
    if (status != Status::Idle || pLinkerMenu) {
        return;
    }
    engine::GameObject* menu = engine::Templates::Instantiate("PLinkerContainer", root ? &root->transform() : nullptr);
    if (!menu) {
        return;
    }
    menu->transform().SetLocalScale({1, 1, 1});
    menu->transform().SetLocalPosition({0, 0, 0});
    pLinkerMenu = engine::Ref<engine::GameObject>(menu);
    if (auto* device = menu->GetComponent<PLinkerController>()) {
        // Lets the device report its closing to PLinkerClosed.
        device->handler = this;
    }
    status = Status::UsingPLinker;
}

// The early return keeps a stray call from setting Idle while a script or another screen holds the
// status.
void FieldScreenController::PLinkerClosed() {
    if (!pLinkerMenu) {
        return;
    }
    status = Status::Idle;
    Destroy(pLinkerMenu);
}

// Shared by both battle endings. The screens are static and may be empty, which Destroy accepts.
void FieldScreenController::DestroyBattleScreens() {
    if (MusicPlayer::instance) {
        MusicPlayer::instance->FadeOutSpecialBGM(1.5f);
        MusicPlayer::instance->ResumeMapBGM();
    }
    Destroy(battleScreenContainer);
    Destroy(postBattleCaptureScreenContainer);
    Destroy(evolutionScreenContainer);
    Core::ClearAllMonsterSprites();
}

// The field is made active again before the script goes on, since its next lines act on the field.
void FieldScreenController::BattleFinished() {
    DestroyBattleScreens();
    PseudoActivate();
    ResumeEvent();
}

// With a checkpoint name the game-over scene takes over and the script is not resumed. Start sets
// a name for each map, so the lower branch is for a name emptied later.
void FieldScreenController::BattleLost() {
    DestroyBattleScreens();
    if (!Core::mapCheckpointName.empty()) {
        Core::ClearContainers();
        engine::Resources::ReleaseUnused();
        engine::SceneManager::LoadScene("GameOverScreen");
        return;
    }
    PseudoActivate();
    ResumeEvent();
}

// On failure the previous battleScreenContainer stays as it was.
engine::GameObject* FieldScreenController::OpenBattleScreen() {
    engine::GameObject* battle = engine::Templates::Instantiate("BattleContainer");
    if (!battle) {
        return nullptr;
    }
    battle->transform().SetLocalPosition({0, 0, 0});
    battle->transform().SetLocalScale({1, 1, 1});
    battleScreenContainer = engine::Ref<engine::GameObject>(battle);
    return battle;
}

void FieldScreenController::StartLoadingBattleContainer() {
    // Nothing preloads a battle template: the wild battle uses the one the script command uses.
    if (engine::GameObject* battle = OpenBattleScreen()) {
        // Kept far from the origin until BattleContainerFinishedLoading moves it into view.
        battle->transform().SetLocalPosition({3000, 3000, 0});
    }
}

// Both references may be empty; it can therefore be called without a loading label or a parked
// battle.
void FieldScreenController::BattleContainerFinishedLoading() {
    if (loadingLabel) {
        loadingLabel->SetActive(false);
    }
    if (battleScreenContainer) {
        battleScreenContainer->transform().SetLocalPosition({0, 0, 0});
    }
}

void FieldScreenController::PseudoDeactivate() {
    gameObject().SetActive(false);
}

void FieldScreenController::PseudoActivate() {
    gameObject().SetActive(true);
}

// Starting at 0 the bodies run 2, 3, 4, 6 and back to 0, so 1 and 5 are skipped. The label shows
// the number with "px" behind it, as in "2px".
void FieldScreenController::change() {
    if (num == 0 || num == 1) {
        num = 2;
    } else if (num == 4 || num == 5) {
        num = 6;
    } else if (num == 6) {
        num = 0;
    } else {
        ++num;
    }
    if (player) {
        player->Load("XPP" + std::to_string(num), 0, 0);
    }
    if (root) {
        if (engine::Transform* label = root->transform().Find("PLABEL")) {
            if (auto* text = label->gameObject().GetComponent<engine::WidgetLabel>()) {
                text->SetText(std::to_string(num) + "px");
            }
        }
    }
}
