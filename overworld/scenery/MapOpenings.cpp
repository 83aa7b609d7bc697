/*
 * Chooses a staged opening by map id, sets its starting view at once and leaves the timed part to
 * tween callbacks. `Run` is the entry and checks the zoom container, which the individual openings
 * then use without a check of their own. The callbacks fire seconds later, so they hold the map by
 * `Ref` and test it before touching it.
 */
#include "overworld/scenery/MapOpenings.h"

#include "core/save/VelkSaveData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/widgets/WidgetSprite.h"
#include "events/VelkEvent.h"
#include "events/cutscenes/IntroNarration.h"
#include "events/cutscenes/PresentDayScene.h"
#include "overworld/VelkMap.h"
#include "services/cache/VelkCache.h"
#include "services/music/MusicPlayer.h"

namespace {

// Where the far view of maps 228 and 234 starts: high above the map, zoomed in eleven times.
constexpr engine::Vector3 kFarViewPosition{0, 1200, 0};
constexpr float kFarViewScale = 11;

void FreeCamera(VelkMap& map) {
    map.mapZoomed = false;
    map.zoomingMap = false;
    map.cameraLocked = false;
}

// Switches off only the drawing components, so the layer objects themselves stay active.
void HideMapLayers(VelkMap& map) {
    if (map.bottomSprite) {
        if (auto* widget = map.bottomSprite->GetComponent<engine::WidgetSprite>()) {
            widget->SetEnabled(false);
        }
    }
    if (map.mapTopSprite) {
        map.mapTopSprite->SetEnabled(false);
    }
}

void PlaceView(VelkMap& map, engine::Vector3 position, float scale) {
    engine::Transform& zoom = map.zoomContainer->transform();
    zoom.SetLocalPosition(position);
    zoom.SetLocalScale({scale, scale, scale});
}

// How the final battle's view settles, by story switch 210.
struct FinalBattleTimeline {
    // True also starts the five-second fade-in in the first callback.
    bool playerDefeated;
    float zoomSeconds;
    float mountainsSeconds;
    float backdropSeconds;
};
// Each duration counts from its own callback. Here the zoom ends at 0.3 + 3 = 3.3 s, the mountains
// at 2.5 s and the backdrop at 4 s; the first-time values give 12.3, 5.5 and 8 s.
constexpr FinalBattleTimeline kRematch{false, 3, 1, 1.5f};
constexpr FinalBattleTimeline kFirstTime{true, 12, 4, 5.5f};

} // namespace

void MapOpenings::Run(VelkMap& map, int mapID) {
    if (!map.zoomContainer) {
        return;
    }
    if (mapID == 228) {
        FinalBattle(map);
    } else if (mapID >= 229 && mapID <= 232) {
        ZoomIn(map);
    } else if (mapID == 233) {
        WhiteOut(map);
    } else if (mapID == 234) {
        Narration(map);
    }
}

std::span<const std::string> MapOpenings::CachedPictures(int mapID) {
    // The span only refers to the scene's own list and copies nothing; other maps get an empty
    // one.
    if (mapID == 228) {
        return PresentDayScene::kBackdropPictures;
    }
    return {};
}

void MapOpenings::FinalBattle(VelkMap& map) {
    PlaceView(map, kFarViewPosition, kFarViewScale);
    FreeCamera(map);
    HideMapLayers(map);
    // The tower, the backdrop and the mountains with their five lightning loops, removed by the next change.
    const PresentDayScene::Backdrop backdrop = PresentDayScene::BuildBackdrop(map);
    map.FadeOut(0, 0, 0, 1, 0);
    const engine::Vector3 finalScale = PresentDayScene::BackgroundFinalScale();
    // Without a loaded save the battle counts as the first one.
    const bool rematch = VelkSaveData::current && VelkSaveData::current->GetGlobalSwitch(210);
    const FinalBattleTimeline& timeline = rematch ? kRematch : kFirstTime;

    auto opening = engine::Tweens::NewSequence();
    engine::Ref<VelkMap> mapRef(&map);
    opening->InsertCallback(0.3f, [mapRef, timeline] {
        if (!mapRef) {
            return;
        }
        if (timeline.playerDefeated) {
            if (VelkEvent* player = mapRef->eventForID(0)) {
                player->ChangeAnimation("DEFEAT");
            }
            mapRef->FadeIn(5);
        }
        engine::Transform& zoom = mapRef->zoomContainer->transform();
        // Starts from the far view set above: scale 11 shrinks to 0.5 while the height falls from
        // 1200 to 0.
        engine::TransformTweens::Scale(zoom, 0.5f, timeline.zoomSeconds);
        engine::TransformTweens::LocalMove(zoom, {0, 0, 0}, timeline.zoomSeconds);
    });
    const auto settle = [finalScale](const engine::Ref<engine::GameObject>& picture, engine::Vector3 to,
                                     float seconds) {
        // The pictures may already be removed when the callback fires.
        if (picture) {
            engine::TransformTweens::Scale(picture->transform(), finalScale, seconds);
            engine::TransformTweens::LocalMove(picture->transform(), to, seconds);
        }
    };
    const engine::Ref<engine::GameObject> mountains = backdrop.mountainsObject;
    const engine::Ref<engine::GameObject> background = backdrop.bgObject;
    opening->InsertCallback(1.5f, [settle, mountains, timeline] {
        settle(mountains, {0, -170, 0}, timeline.mountainsSeconds);
    });
    opening->InsertCallback(2.5f, [settle, background, timeline] {
        settle(background, {0, 0, 0}, timeline.backdropSeconds);
    });
    if (backdrop.holder) {
        opening->SetTarget(*backdrop.holder);
    }
}

void MapOpenings::ZoomIn(VelkMap& map) {
    FreeCamera(map);
    map.FadeOut(1, 1, 1, 1, 0);
    // The tween reads its start when it first runs, after the view is put at scale 4 below: the map
    // zooms from 4 down to 1 while the white fades away.
    engine::TransformTweens::Scale(map.zoomContainer->transform(), 1, 0.8f);
    // The white is gone after 0.5 s, so the last 0.3 s of the zoom run in full view.
    map.FadeIn(0.5f);
    PlaceView(map, {0, 0, 0}, 4);
}

void MapOpenings::WhiteOut(VelkMap& map) {
    map.FadeOut(1, 1, 1, 1, 0);
    engine::Ref<VelkMap> mapRef(&map);
    // White holds for 3.5 s and then takes 6 s to clear, so the map is fully visible 9.5 s after
    // the load. The scale and camera below are set at once, behind the white.
    engine::Tweens::NewSequence()->InsertCallback(3.5f, [mapRef] {
        if (mapRef) {
            mapRef->FadeIn(6);
        }
    });
    map.zoomContainer->transform().SetLocalScale({1, 1, 1});
    FreeCamera(map);
}

void MapOpenings::Narration(VelkMap& map) {
    PlaceView(map, kFarViewPosition, kFarViewScale);
    FreeCamera(map);
    map.forceTopMenuDisabled = true;
    HideMapLayers(map);
    // The map and its events stay undrawn until the narration ends.
    map.zoomContainer->SetActive(false);
    // Emptied before the narration is created, since clearing afterwards would drop anything it
    // had just read through the cache.
    VelkCache::ClearAll();
    const char* path = map.IsRunningIPAD ? IntroNarration::kTemplateIPad : IntroNarration::kTemplate;
    engine::GameObject* narration =
        engine::Templates::Instantiate(path, map.mapUIRoot ? &map.mapUIRoot->transform() : nullptr);
    // If the template gives no object, the reference stays empty, but the timed end below still
    // runs and finishes the narration state.
    map.introNarration = engine::Ref<IntroNarration>(narration ? narration->GetComponent<IntroNarration>() : nullptr);

    engine::Ref<VelkMap> mapRef(&map);
    engine::Tweens::NewSequence()->InsertCallback(kSkipShownAt, [mapRef] {
        if (mapRef && mapRef->skipNarrationOverlay) {
            mapRef->skipNarrationOverlay->SetActive(true);
        }
    });
    // Kept in the map, unlike the sequence above, so that the pending end can be reached before
    // its time.
    map.narrationEndSequence = engine::Tweens::NewSequence();
    map.narrationEndSequence->InsertCallback(kNarrationEndsAt, [mapRef] {
        // The music is reset even if the map is gone by then; only the map's own ending depends on
        // the reference.
        if (MusicPlayer::instance) {
            MusicPlayer::instance->Reset();
        }
        if (mapRef) {
            mapRef->TerminateIntroNarrationSequence();
        }
    });
}
