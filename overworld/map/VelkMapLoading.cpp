// Building one map on the controller: the load sequence and its per-map cases.
#include "battle/VelkGameOver.h"
#include "core/config/Update2023.h"
#include "core/model/Inventory.h"
#include "core/save/VelkSaveData.h"
#include "engine/codec/Utf8.h"
#include "engine/core/Templates.h"
#include "engine/random/Random.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/widgets/WidgetSprite.h"
#include "events/VelkEvent.h"
#include "overworld/VelkMap.h"
#include "overworld/field/VelkGrass.h"
#include "overworld/map/MapDecorationRules.h"
#include "overworld/map/MapGeometry.h"
#include "overworld/map/MapLog.h"
#include "overworld/map/RadarChances.h"
#include "overworld/scenery/MapOpenings.h"
#include "overworld/scenery/VelkFog.h"
#include "overworld/tables/RespawnPoints.h"
#include "overworld/tables/VelkGrassRegions.h"
#include "platform/Edition.h"
#include "services/cache/ByteSprites.h"
#include "services/cache/SpriteDecoder.h"
#include "services/cache/VelkCache.h"
#include "services/music/AutoBGM.h"
#include "services/music/MusicPlayer.h"

#include <algorithm>
#include <array>

namespace {

constexpr const char* kMapsFolder = "Velk/PROJECT/resources/maps/";
constexpr const char* kPicturesFolder = "Velk/PROJECT/resources/pictures/";

// Under-pictures wait among the next maps' pictures by their path, apart from the cache's picture names.
std::string UnderPictureKey(const std::string& name) {
    // The key is also the resource path that ReadUnderPicture reads, so the two cannot drift
    // apart.
    return kPicturesFolder + name;
}

// Reads and decodes an under-picture without touching any cache, so that it may run on a worker thread.
std::shared_ptr<engine::Sprite> ReadUnderPicture(const std::string& name) {
    const auto bytes = engine::Resources::ReadUncached(UnderPictureKey(name));
    if (!bytes) {
        return nullptr;
    }
    return ByteSprites::SpriteFromBytes(SpriteDecoder::View(*bytes), {0.5f, 0.5f});
}

bool Switch(int id) {
    // Without a game every switch reads as off. A true result therefore also proves that a save
    // exists.
    return VelkSaveData::current && VelkSaveData::current->GetGlobalSwitch(id);
}

void SetSwitch(int id, bool value) {
    if (VelkSaveData::current) {
        VelkSaveData::current->SetGlobalSwitch(id, value);
    }
}

bool Between(int value, int low, int high) {
    // Both ends belong to the range.
    return value >= low && value <= high;
}

VelkMap::MapFile Fetch(int id, const char* name) {
    return engine::Resources::Text(kMapsFolder + std::to_string(id) + "/" + name);
}

void ShowPicture(engine::WidgetSprite* widget, const std::shared_ptr<engine::Sprite>& sprite) {
    if (!widget) {
        return;
    }
    // A null sprite takes the old picture away but leaves the widget's size as it was.
    widget->SetSprite(sprite);
    if (sprite) {
        widget->SetSize(static_cast<int>(sprite->Size().x), static_cast<int>(sprite->Size().y));
    }
}

// Step 2: the desktop edition keeps its achievement switches in step with the map.
void DesktopSwitches(int id) {
    if (!Edition::IsDesktop()) {
        return;
    }
    // Uses the save without a check, since LoadMap has already returned when there is none. Map
    // 64, for example, keeps the first pair's switches but clears the second.
    if (!Between(id, 62, 67)) {
        VelkSaveData::current->SetGlobalSwitches(75, 78, false);
    }
    if (id != 169 && id != 170) {
        VelkSaveData::current->SetGlobalSwitches(163, 164, false);
    }
    if (Between(id, 207, 209)) {
        SetSwitch(412, true);
    }
}

} // namespace

// Changes nothing, so it can be asked before the current map is given up. REGIONS, SAND and SPLASH
// are not required, because a missing one simply gives a grid of zeros.
bool VelkMap::CanBuildMap(int id, int x, int y) const {
    const std::string folder = kMapsFolder + std::to_string(id) + "/";
    for (const char* file : {"EVENTS", "GRASSES", "COLLISIONS", "BOTTOM", "TOP"}) {
        if (!engine::Resources::Exists(folder + file)) {
            MapWarning("map " + std::to_string(id) + " cannot be built: its folder has no " + file);
            return false;
        }
    }
    const MapGeometry::Entry geometry = MapGeometry::For(id);
    // On an ordinary map x runs from 0 to 20 and y from 0 to 11; on map 226, with its 35 rows, y
    // runs to 34.
    if (x < 0 || y < 0 || x >= geometry.columns || y >= geometry.rows) {
        MapWarning("tile (" + std::to_string(x) + ", " + std::to_string(y) + ") lies outside map " +
                   std::to_string(id));
        return false;
    }
    return true;
}

// Until mapID is set further down, it still names the previous map, so the early steps take the id
// as an argument. Without a game nothing is changed.
void VelkMap::LoadMap(int id) {
    VelkSaveData* save = VelkSaveData::current.get();
    if (!save) {
        MapWarning("LoadMap without a game");
        return;
    }
    // 1: the quality follows the low frame-rate setting.
    VelkSaveData::ultraLowQuality = save->settingsLowFPS;
    // 2 to 4: desktop switches, the warden switch, the scenery tween groups.
    DesktopSwitches(id);
    save->temporaryWardenSwitch = 1;
    HideDesktopStoreButtons();
    // Stopped before the new map's scenery is set up, so that no tween of these groups carries
    // over from the map before.
    for (const char* group : {"RISING_FLAMES", "MAP_SNOW", "particles_storm", "disposable_cave_drops"}) {
        engine::Tweens::Kill(group);
    }

    // 5: the legendary radar and the visit history.
    canFindLegendaries = Update2023::GetBool("system-find-legendaries", true);
    radarEncounterRolls = 0;
    if (radarOverlay) {
        radarOverlay->SetActive(false);
    }
    if (canFindLegendaries) {
        // The roll must come before the id joins the history; the other way round, each map would
        // count as visited already.
        RollLegendaryRadar(id);
        save->visitedMapHistory.push_back(id);
        // Keeps the last ten entries, repeats included: walking back and forth between two maps
        // soon pushes all others out, and those then count as first visits again.
        if (save->visitedMapHistory.size() > 10) {
            save->visitedMapHistory.erase(save->visitedMapHistory.begin());
        }
    }

    // 6 to 9: the map id, route and notification queues, the respawn point, the dungeon counter.
    mapID = id;
    eventsBeingMoved.clear();
    movementCommands.clear();
    notificationEntries.clear();
    ronTutorialRunning = -1;
    // A map without a respawn tile leaves the earlier point in force.
    if (const RespawnPoints::Tile* respawn = RespawnPoints::Get(id)) {
        save->lastRespawnX = respawn->x;
        save->lastRespawnY = respawn->y;
        save->lastRespawnMapID = id;
    }
    lastDungeonPlayerX = -1;
    lastDungeonPlayerY = -1;
    // The draw gives 0 to 19, so 12 to 31 steps are free of battles.
    dungeonRandomBattleFreeSteps = 12 + engine::Random::Range(0, 20);

    // 10: the folder's pictures and files.
    const std::array<std::string, 2> layerNames = {"BOTTOM", "TOP"};
    // The pictures come back in the order of the names: bottom first, then top.
    const auto layers = VelkCache::GetMapSprites(id, layerNames);
    const auto& bottom = layers[0];
    const auto& top = layers[1];
    forceTopMenuDisabled = false;
    const MapFile collisionsFile = Fetch(id, "COLLISIONS");
    const MapFile eventsFile = Fetch(id, "EVENTS");
    const MapFile grassesFile = Fetch(id, "GRASSES");
    const MapFile regionsFile = Fetch(id, "REGIONS");
    const MapFile sandFile = Fetch(id, "SAND");
    const MapFile splashFile = Fetch(id, "SPLASH");

    // 11 to 19 build the map only when its folder has events and grass.
    if (eventsFile && grassesFile) {
        ShowPicture(mapBotSprite.get(), bottom);
        ShowPicture(mapTopSprite.get(), top);
        LoadLiquidLayer();
        // Clearing also forgets freed slots, so the new map's events fill the table in file order.
        events.Clear();
        BuildMap(id, bottom, collisionsFile, eventsFile, grassesFile, regionsFile, sandFile, splashFile);
    } else {
        MapWarning("map " + std::to_string(id) + " has no EVENTS or GRASSES; it is not built");
    }

    // 20 to 26 run in every case; the pictures of the maps this one leads to start decoding beside the game.
    PrepareNextMapPictures();
    engine::Resources::ReleaseUnused();
    LoadPresetGFX(mapID);
    BobPrizeBoxImage();
    LoadClouds();
    ShowExpansionNoticeIfDue();
    if (WardensButton) {
        const bool shown = VelkSaveData::ALLOW_WARDENS && Switch(289);
        WardensButton->gameObject().SetActive(shown);
        if (shown) {
            ShowWardensKeyHint();
        }
    }
    KeysOnMapLoaded();
}

// The picture under a map's layers. Neighbouring maps share theirs (a bridge's, a tower's), and each is a
// large picture: the one in use is kept while maps that show it follow each other; let go of, it waits with
// the next maps' pictures, which keep it when a map the new one leads to shows it.
std::shared_ptr<engine::Sprite> VelkMap::UnderPicture(const char* name) {
    // Going from map 175 to 176 ends here, since both use "IceBridgeBG".
    if (underPicture && name && underPictureName == name) {
        return underPicture;
    }
    if (underPicture) {
        // Held only until the Prepare at the end of this load. If the new map leads back to one
        // showing this picture, it is kept there; otherwise it is let go.
        nextMapPictures.Hold(UnderPictureKey(underPictureName), underPicture);
    }
    underPicture = nullptr;
    underPictureName = name ? name : "";
    if (name) {
        // Take may wait for a decode still under way. When nothing was prepared or the decode
        // failed, the picture is read on the spot; if that gives nothing as well, the next call
        // tries again.
        underPicture = nextMapPictures.Take(UnderPictureKey(name));
        if (!underPicture) {
            underPicture = ReadUnderPicture(name);
        }
    }
    return underPicture;
}

// PrepareNextMapPictures and BuildMap both use this list, so a picture is prepared and taken under
// the same name.
std::vector<std::string> VelkMap::CachedPicturesOnLoad(int id) {
    const std::span<const std::string> opening = MapOpenings::CachedPictures(id);
    std::vector<std::string> names(opening.begin(), opening.end());
    if (VelkFog::Covers(id)) {
        names.emplace_back(VelkFog::kPicture);
    }
    return names;
}

void VelkMap::PrepareNextMapPictures() {
    std::vector<NextMapPictures::Wanted> wanted;
    // Several destinations may ask for the same picture; Prepare starts one decode for each key.
    for (const int destination : leadsTo) {
        if (const char* under = MapGeometry::For(destination).underPicture) {
            // The task owns a copy of the name, because it runs on a worker and may outlive this
            // call.
            wanted.push_back({UnderPictureKey(under), [name = std::string(under)] { return ReadUnderPicture(name); }});
        }
        for (const std::string& name : CachedPicturesOnLoad(destination)) {
            // One this map shows already waits for the next map from the moment this one is cleared.
            if (!VelkCache::pictures.contains(name)) {
                wanted.push_back({name, [name] { return VelkCache::ReadPictureSprite(name); }});
            }
        }
    }
    nextMapPictures.Prepare(wanted);
}

void VelkMap::BuildMap(int id, const std::shared_ptr<engine::Sprite>& bottom, const MapFile& collisionsFile,
                       const MapFile& eventsFile, const MapFile& grassesFile, const MapFile& regionsFile,
                       const MapFile& sandFile, const MapFile& splashFile) {
    // 12: geometry by map id, with the openings that stage their own view.
    const MapGeometry::Entry geometry = MapGeometry::For(id);
    if (superBottomSprite) {
        const std::shared_ptr<engine::Sprite> under = UnderPicture(geometry.underPicture);
        ShowPicture(superBottomSprite.get(), under);
        // A map without an under-picture switches the widget off.
        superBottomSprite->SetEnabled(under != nullptr);
    }
    // The grids come before the grass, which looks up its regions in them.
    LoadCollisions(collisionsFile, geometry.columns, geometry.rows);
    LoadRegions(regionsFile, geometry.columns, geometry.rows);
    LoadSand(sandFile, geometry.columns, geometry.rows);
    LoadSplashes(splashFile, geometry.columns, geometry.rows);
    // 21 columns and 12 rows of 64 units. Set anew for each map, as the previous one may have
    // taken its size from its picture; that size is also what LoadGrasses places its tiles by.
    mapWidth = 1344;
    mapHeight = 768;
    // When the bottom picture is missing, the ordinary size stays.
    if (geometry.pictureSized && bottom) {
        mapWidth = bottom->Size().x;
        mapHeight = bottom->Size().y;
    }
    switch (geometry.zoom) {
    case MapGeometry::Zoom::Unchanged:
        break;
    case MapGeometry::Zoom::Following:
        zoomContainer->transform().SetLocalScale({1.22f, 1.22f, 1.22f});
        mapZoomed = true;
        zoomingMap = false;
        break;
    case MapGeometry::Zoom::Flat:
        zoomContainer->transform().SetLocalScale({1, 1, 1});
        mapZoomed = false;
        zoomingMap = false;
        break;
    case MapGeometry::Zoom::SetByOpening:
        break;
    }
    if (geometry.unlocksCamera) {
        // Holds only while the map is being built; the lock is set again after the pages are
        // checked.
        cameraLocked = false;
    }
    // The pictures decoded ahead go into the cache, where the opening and the fog read them.
    for (const std::string& name : CachedPicturesOnLoad(id)) {
        if (auto sprite = nextMapPictures.Take(name)) {
            // emplace leaves an entry that the cache already holds, and a picture that could not
            // be decoded adds none.
            VelkCache::pictures.emplace(name, std::move(sprite));
        }
    }
    if (geometry.opening) {
        // Runs with the view and map size set but with the event table still empty, so the opening
        // cannot count on events or the player.
        RunMapOpening(id);
    }

    // 13 and 14: grass, events, player, pet, fog, pages; the camera follows again.
    LoadGrasses(grassesFile);
    LoadEvents(eventsFile);
    LoadPlayer();
    LoadPet();
    ShowDarkFogLayer();
    // Waits until the events, the player and the pet have been loaded.
    CheckForEventPageRequirements();
    allowCameraUpdate = true;
    // Overrides any unlocking done above. ApplyAfterLoadCases unlocks the camera again for its
    // maps, so it has to stay after this line.
    cameraLocked = true;

    // 15: music.
    const std::string music = AutoBGM::Get(mapID);
    // An empty name leaves the current music alone, while "NONE" in any case stops it.
    if (!music.empty() && MusicPlayer::instance) {
        if (engine::Utf8::ToUpper(music) == "NONE") {
            MusicPlayer::instance->StopMapBGM();
        } else {
            MusicPlayer::instance->FadeInMapBGM(music, 1.5f);
        }
    }
    CheckForActionableEventsInFrontOfPlayer();
    UpdateEventDepths();

    // 16 to 19.
    ApplyAfterLoadCases(id);
    MapDecorationRules::PlaceFixedDecorations(*this, id);
    Autosave(id);
    MapDecorationRules::StartWeatherEmitters(*this, id);
}

void VelkMap::RollLegendaryRadar(int id) {
    // Only a map with a grass region 1 can show the radar, and only once switch 295 is on.
    if (!Switch(295) || !VelkGrassRegions::Get(id, 1)) {
        return;
    }
    // The reference is sound here because switch 295 can read as on only when a save exists.
    const VelkSaveData& save = *VelkSaveData::current;
    bool shown = false;
    if (Switch(296)) {
        const RadarChances chances =
            RadarChances::Parse(Update2023::GetString("system-ex-radar", RadarChances::kDefault));
        const bool visited =
            std::find(save.visitedMapHistory.begin(), save.visitedMapHistory.end(), id) != save.visitedMapHistory.end();
        const InventoryEntry* charm = Inventory::Get("CHARM");
        const bool charmWorn = charm && charm->amount() >= 1 && charm->equipped();
        // With the default chances, a map still in the history gives 5 with the charm worn and 2
        // without; one not in it gives 9 and 3.
        int chance = visited ? (charmWorn ? chances.values[0] : chances.values[1])
                             : (charmWorn ? chances.values[2] : chances.values[3]);
        // While switch 297 is off, the fifth chance, 55 by default, replaces the one just chosen,
        // whatever the history and the charm say.
        if (!Switch(297)) {
            chance = chances.values[4];
            MapLog("Lucky trial");
        }
        // The draw runs from 0 to 99 and may equal the chance, so a chance of 5 succeeds on six
        // draws in a hundred, 0 succeeds on one and -1 on none.
        shown = engine::Random::Range(0, 100) <= chance;
    } else {
        // Without switch 296 the remote chances and the charm play no part, and the radar shows
        // about twice in a thousand loads.
        shown = engine::Random::Range(0.0f, 100.0f) <= 0.2f;
    }
    if (shown && radarOverlay) {
        radarOverlay->SetActive(true);
    }
}

void VelkMap::ApplyAfterLoadCases(int id) {
    if (id == 164) {
        cameraLocked = false;
        for (int ev : {1, 3, 4}) {
            // The save may have kept any of these events from being created, so each is looked up
            // and checked.
            if (VelkEvent* event = eventForID(ev)) {
                event->ChangeAnimation("DEFEAT");
            }
        }
        if (VelkEvent* five = eventForID(5)) {
            five->ChangeAnimation("CRY");
        }
        engine::Vector3 p = zoomContainer->transform().localPosition();
        // A shift of 150 from wherever the container stands, not a move to a fixed place.
        zoomContainer->transform().SetLocalPosition({p.x - 150, p.y, p.z});
        FadeOut(0, 0, 0, 1, 0);
        FadeIn(6.5f);
    }
    if (Between(id, 228, 234)) {
        cameraLocked = false;
    }
    if (id == 4 && !Switch(9)) {
        // The grass tutorial: the tile at (7, 7) always hides a monster.
        if (VelkGrass* grass = GrassAt(7, 7)) {
            // GrassAt counts rows from the bottom, so this is file row kGrassRows - 8.
            grass->containsWildZarnling = true;
            grass->steppingOn = false;
        }
    }
    if (id == 165 && !Switch(155)) {
        cameraLocked = false;
    }
}

void VelkMap::Autosave(int id) {
    // The first load of map 1, before switch 1 is set, fades in from white and writes no save.
    if (id == 1 && !Switch(1)) {
        FadeOut(1, 1, 1, 1, 0);
        FadeIn(4);
    } else if (!Between(id, 227, 233)) {
        if (VelkGameOver::BLOCK_NEXT_AUTOSAVE) {
            MapLog("BLOCKED AUTOSAVE DUE TO GAMEOVER CHECKPOINT");
        } else {
            // The write runs on the background writer, so the load does not wait for the disk.
            VelkSaveData::current->StartDataSave([id](VelkSaveData::SaveResult result) {
                if (!result.stored) {
                    MapWarning("the autosave of map " + std::to_string(id) + " could not be stored");
                }
            });
        }
    }
    // Cleared on each path, so a block lasts for one load, even one that would not have saved
    // anyway.
    VelkGameOver::BLOCK_NEXT_AUTOSAVE = false;
}

void VelkMap::BobPrizeBoxImage() {
    engine::Image* image = wheelTopBoxImage.get();
    if (!image || HideDesktopPrizeBoxImage()) {
        return;
    }
    engine::Transform& box = image->transform();
    // Each load starts the box from the same place, whatever point of its bobbing it had reached.
    box.SetLocalPosition({-97.06f, -41.6f, 0});
    auto bob = engine::Tweens::NewSequence();
    // The two relative moves cancel out, from -41.6 to -51.6 and back, so the endless loop does
    // not drift.
    bob->Append(engine::TransformTweens::LocalMoveY(box, -10, 1.5f)->SetRelative()->SetEase(engine::Ease::Linear));
    bob->Append(engine::TransformTweens::LocalMoveY(box, 10, 1.5f)->SetRelative()->SetEase(engine::Ease::Linear));
    bob->SetLoops(engine::Tween::kEndless);
    bob->SetTarget(box, &image->gameObject());
}

void VelkMap::ShowExpansionNoticeIfDue() {
    // Due while switch 211 is on and 218 is off, and put off while an event or a transfer is
    // running.
    if (!Switch(211) || Switch(218) || currentExecutingEvent || mapTransferInProgress) {
        return;
    }
    for (const auto& [id, ev] : events.Entries()) {
        // An automatic event with an available page, meaning anything but -1, is about to run
        // here, so the notice waits for a later load. Id 0, the player, is passed over.
        if (id > 0 && ev && ev->triggerType == "AUTOMATIC" && ev->BestAvailableEventPage() != -1) {
            return;
        }
    }
    expansionNotice = engine::Ref<engine::GameObject>(engine::Templates::Instantiate("ExpansionNotice"));
}

// Null both for a tile off the grid and for one without grass. y counts from the bottom, as in the
// collision grid. The pointer holds until the next LoadGrasses, which frees the tiles.
VelkGrass* VelkMap::GrassAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= static_cast<int>(grassTiles.size()) ||
        y >= static_cast<int>(grassTiles[static_cast<std::size_t>(x)].size())) {
        return nullptr;
    }
    return grassTiles[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
}
