/*
 * Leads from the narration to the battle scene on the map. Begin stops the narration, empties the
 * caches and puts up a black box with a text picture; 1.5 s later Reveal fades the box, builds the
 * backdrop, runs event 1 and starts the zoom and background moves. BuildBackdrop creates the
 * scenery and one FlashLoop sequence per row of kLoops, and those call SpawnFlash. Delayed steps
 * are tied to the container object and test their Refs before use, because the map can change in
 * between.
 */
#include "events/cutscenes/PresentDayScene.h"

#include "engine/core/GameObject.h"
#include "engine/render/ColorTweens.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/widgets/WidgetPanel.h"
#include "engine/widgets/WidgetSprite.h"
#include "events/EventMap.h"
#include "events/FrameStepping.h"
#include "events/VelkEvent.h"
#include "events/cutscenes/IntroNarration.h"
#include "platform/Edition.h"
#include "platform/display/ResolutionProfile.h"
#include "services/cache/VelkCache.h"
#include "services/text/GameStrings.h"

#include <functional>
#include <vector>

namespace {

using engine::Ref;
using engine::Vector3;

// Panel depth of the backdrop on the map's layer: behind every panel of the map.
constexpr int kBackdropPanelDepth = -100;
// The text picture takes this depth plus 1, so that it shows over the box.
constexpr int kBlackBoxDepth = 1000000;

// A new object under `parent` with a picture widget at its texture's size; a missing picture shows nothing.
engine::WidgetSprite& Picture(const std::string& name, engine::Transform& parent, Vector3 position, int depth) {
    // Objects are named after the picture alone ("T1-1"), so that paths through them stay readable.
    engine::GameObject* object = engine::GameObject::Create(name.substr(name.find_last_of('/') + 1), &parent);
    object->transform().SetLocalPosition(position);
    auto* widget = object->AddComponent<engine::WidgetSprite>();
    widget->SetDepth(depth);
    if (const auto sprite = VelkCache::GetPictureSprite(name)) {
        FrameStepping::ShowAtNativeSize(*widget, sprite);
    } else {
        // The widget is returned even without a picture, so callers can use the reference
        // untested. SpawnFlash reads this disabled state later.
        widget->SetEnabled(false);
    }
    return *widget;
}

// A sequence of its own that stops when `owner` goes, with one step at `delay`.
void After(const Ref<engine::GameObject>& owner, float delay, std::function<void()> step) {
    // Without an owner nothing is scheduled, since there is no object whose end could stop the
    // sequence.
    if (!owner) {
        return;
    }
    engine::Tweens::NewSequence()->SetTarget(*owner)->InsertCallback(delay, std::move(step));
}

// One kind of flash. onMountains picks the mountains instead of the background as parent; position
// is local to that parent, and depthOverParent is added to its depth. life is the time until the
// object is destroyed and should not be shorter than fade, or the picture vanishes half faded; the
// table pairs 1.5 with 2 and 2.5 with 3.5.
struct Flash {
    const char* picture;
    bool onMountains;
    Vector3 position;
    int depthOverParent;
    float fade; // 0: a blink
    float life;
};
// kLoops refers to these rows by index, so a row inserted in the middle would shift the flashes of
// the loops; add new ones at the end.
constexpr Flash kFlashes[] = {
    {"FinalBattle/T1-1", false, {-885, 492.5f, 0}, 1, 0, 2},
    {"FinalBattle/T1-2", false, {-980, 75, 0}, 2, 1.5f, 2},
    {"FinalBattle/T1-3", true, {-758.4f, 40, 0}, 1, 2.5f, 3.5f},
    {"FinalBattle/T2-1", false, {1060, 590, 0}, 1, 0, 2},
    {"FinalBattle/T2-2", false, {925, 80, 0}, 2, 1.5f, 2},
    {"FinalBattle/T2-3", true, {680, -55, 0}, 1, 2.5f, 3.5f},
    {"FinalBattle/T3-1", false, {-440, 300.4f, 0}, 1, 0, 2},
    {"FinalBattle/T3-2", false, {-420, 45, 0}, 2, 1.5f, 2},
    {"FinalBattle/T4-1", false, {495, 270, 0}, 1, 0, 2},
    {"FinalBattle/T4-2", false, {450, -10, 0}, 2, 1.5f, 2},
    {"FinalBattle/T5-2", false, {-500, 530, 0}, 2, 1.5f, 2},
};

// One pass of a loop: its length and when each flash (index into kFlashes) appears.
struct LoopPass {
    float length;
    std::vector<std::pair<float, int>> flashes;
};
// In the first loop row 0 blinks at 0 s, rows 1 and 2 follow at 0.15 s, and the pass starts again
// at 3.65 s. The lengths differ, so the loops shift against each other instead of flashing in a
// fixed pattern. BuildBackdrop counts to 5, the size of this array.
const LoopPass kLoops[5] = {
    {3.65f, {{0, 0}, {0.15f, 1}, {0.15f, 2}}},
    {2.25f, {{0.6f, 3}, {0.75f, 4}, {0.75f, 5}}},
    {3.45f, {{0.2f, 6}, {0.35f, 7}}},
    {2.65f, {{1.5f, 8}, {1.65f, 9}}},
    {4.5f, {{1.7f, 10}}},
};
// Enough for 2250 s in the shortest loop, 1000 times 2.25 s, unless the map ends the sequence
// first.
constexpr int kLoopPasses = 1000;

void SpawnFlash(const Flash& flash, const Ref<engine::GameObject>& parent, const Ref<engine::WidgetSprite>& over) {
    // A pass can come due after the backdrop is gone; there is then nothing to attach the flash
    // to.
    if (!parent || !over) {
        return;
    }
    engine::WidgetSprite& widget =
        Picture(flash.picture, parent->transform(), flash.position, over->depth() + flash.depthOverParent);
    engine::GameObject& object = widget.gameObject();
    // Scheduled before the fade or blink is chosen, so neither branch has to remove the object
    // itself.
    engine::GameObject::Destroy(&object, flash.life);
    if (flash.fade > 0) {
        engine::ColorTweens::Alpha(widget, 0.0f, flash.fade);
        return;
    }
    // Seen from 0 to 0.1, 0.15 to 0.2, 0.25 to 0.3 and 0.35 to 0.4 s, then hidden.
    const bool shows = widget.enabled();
    auto blink = engine::Tweens::NewSequence();
    blink->SetTarget(object);
    Ref<engine::WidgetSprite> target(&widget);
    // A pass turns the widget on after 0.05 s and off after 0.1 s. In the first pass it is visible
    // already, so that flash lasts the full 0.1 s; the fourth pass ends at 0.4 s and leaves the
    // widget hidden until its life runs out.
    for (int pass = 0; pass < 4; ++pass) {
        blink->AppendInterval(0.05f);
        blink->AppendCallback([target, shows] {
            if (target) {
                // shows is false for a missing picture, which keeps the blink from enabling an
                // empty widget.
                target->SetEnabled(shows);
            }
        });
        blink->AppendInterval(0.05f);
        blink->AppendCallback([target] {
            if (target) {
                target->SetEnabled(false);
            }
        });
    }
}

} // namespace

// The match is exact: "FRENCH" gives "PresentDay_FRENCH", while any language not listed, or one in
// lower case, gets plain "PresentDay".
std::string PresentDayScene::PresentDayPicture(const std::string& language) {
    for (const char* known : {"GERMAN", "FRENCH", "SPANISH", "CHINESE"}) {
        if (language == known) {
            return std::string("PresentDay_") + known;
        }
    }
    return "PresentDay";
}

engine::Vector3 PresentDayScene::BackgroundFinalScale() {
    const std::optional<ResolutionProfile::Entry> profile = ResolutionProfile::ComputeCurrentEntry();
    const float target = profile ? profile->finalBattleBackgroundScaleTarget : 0;
    // A missing profile counts as target 0 and so falls back to 0.5, as does every platform that
    // is not mobile. On mobile a target of 0.7 would give 0.7 on all three axes.
    const float scale = ResolutionProfile::IsMobilePlatform() && target > 0 ? target : 0.5f;
    return {scale, scale, scale};
}

void PresentDayScene::Begin(EventMap& map) {
    if (map.narrationEndSequence) {
        map.narrationEndSequence->Kill();
    }
    map.narrationEndSequence = nullptr;
    // The timeline is static and does not go with the narration object, so it is killed and
    // emptied here before that object is destroyed.
    if (IntroNarration::main) {
        IntroNarration::main->Kill();
        IntroNarration::main = nullptr;
    }
    if (map.skipNarrationOverlay) {
        map.skipNarrationOverlay->SetActive(false);
    }
    if (map.introNarration) {
        engine::GameObject::Destroy(&map.introNarration->gameObject());
    }
    map.introNarration = nullptr;
    VelkCache::pictures.clear();
    VelkCache::bgm.clear();
    VelkCache::sfx.clear();
    // Follows the clearing of the three caches, so that their entries no longer hold on to
    // resources.
    engine::Resources::ReleaseUnused();

    // Without an interface container the method ends here: the narration is stopped, but Reveal is
    // not scheduled.
    if (!map.interfaceContainer) {
        return;
    }
    engine::GameObject* container = engine::GameObject::Create("PresentDay", &map.interfaceContainer->transform());
    engine::WidgetSprite& black = Picture("Black100x100", container->transform(), {}, kBlackBoxDepth);
    black.gameObject().SetName("BlackBox");
    black.SetSize(3000, 3000);
    engine::WidgetSprite& label = Picture(PresentDayPicture(GameStrings::currentLanguage), container->transform(),
                                          {0, -280, 0}, kBlackBoxDepth + 1);
    // Destroying the container on a map change also stops the steps After has tied to it, those of
    // Reveal included.
    map.objectsToDestroyOnMapTransition.emplace_back(container);

    // The step runs after Begin has returned, so it gets Refs that can be tested rather than
    // references to objects that may be gone.
    Ref<EventMap> mapRef(&map);
    Ref<engine::GameObject> containerRef(container);
    Ref<engine::WidgetSprite> blackRef(&black);
    Ref<engine::WidgetSprite> labelRef(&label);
    After(containerRef, 1.5f, [mapRef, containerRef, blackRef, labelRef] {
        if (mapRef) {
            Reveal(*mapRef, containerRef, blackRef, labelRef);
        }
    });
}

const std::array<std::string, 3> PresentDayScene::kBackdropPictures = {"FinalBattle/TOWER", "FinalBattle/BG",
                                                                       "FinalBattle/MOUNTAINS"};

PresentDayScene::Backdrop PresentDayScene::BuildBackdrop(EventMap& map) {
    Backdrop backdrop;
    // Begin has emptied the picture cache, so the three pictures are loaded together before the
    // objects below ask for them.
    VelkCache::PreloadPictures(kBackdropPictures);
    if (map.shakeContainer) {
        // The tower goes ten below the map's bottom panel: a panel at 20 puts it at 10. Without
        // such a panel the base is 0 and the tower gets -10.
        const int bottomDepth = map.bottomSprite && map.bottomSprite->GetComponent<engine::WidgetPanel>()
                                    ? map.bottomSprite->GetComponent<engine::WidgetPanel>()->depth()
                                    : 0;
        engine::GameObject* tower = engine::GameObject::Create("FinalBattleTower", &map.shakeContainer->transform());
        tower->AddComponent<engine::WidgetPanel>()->SetDepth(bottomDepth - 10);
        Picture("FinalBattle/TOWER", tower->transform(), {13, -160, 0}, 0);
        backdrop.tower = Ref<engine::GameObject>(tower);
    }
    // Screen space on the map's layer: a child of the map object, beside (not inside) the zoom container.
    engine::GameObject* holder = engine::GameObject::Create("FinalBattleBackdrop", &map.transform());
    holder->AddComponent<engine::WidgetPanel>()->SetDepth(kBackdropPanelDepth);
    engine::WidgetSprite& bg = Picture("FinalBattle/BG", holder->transform(), {}, 0);
    // Three above the background's 0 leaves depths 1 and 2 for the flashes on the background,
    // which thus stay behind the mountains.
    engine::WidgetSprite& mountains = Picture("FinalBattle/MOUNTAINS", holder->transform(), {0, 50, 0}, bg.depth() + 3);
    backdrop.holder = Ref<engine::GameObject>(holder);
    backdrop.bgObject = Ref<engine::GameObject>(&bg.gameObject());
    backdrop.bgDisplay = Ref<engine::WidgetSprite>(&bg);
    backdrop.mountainsObject = Ref<engine::GameObject>(&mountains.gameObject());
    backdrop.mountainsDisplay = Ref<engine::WidgetSprite>(&mountains);

    // The tower is empty when the map has no shake container, hence the test.
    for (const auto& object : {backdrop.tower, backdrop.holder}) {
        if (object) {
            map.objectsToDestroyOnMapTransition.push_back(object);
        }
    }
    for (int loop = 0; loop < 5; ++loop) {
        map.sequencesToDestroyOnMapTransition.push_back(FlashLoop(map, backdrop, loop));
    }
    return backdrop;
}

std::shared_ptr<engine::Sequence> PresentDayScene::FlashLoop(EventMap& map, const Backdrop& backdrop, int loop) {
    const LoopPass& pass = kLoops[loop];
    auto sequence = engine::Tweens::NewSequence();
    // Needs a backdrop whose holder exists; BuildBackdrop creates it before it calls this method.
    sequence->SetTarget(*backdrop.holder);
    // Sets the length of a pass. With the callbacks alone, the last loop would repeat at its flash
    // time of 1.7 s rather than after 4.5 s.
    sequence->AppendInterval(pass.length);
    for (const auto& [time, index] : pass.flashes) {
        const Flash& flash = kFlashes[index];
        const Ref<engine::GameObject> parent = flash.onMountains ? backdrop.mountainsObject : backdrop.bgObject;
        const Ref<engine::WidgetSprite> over = flash.onMountains ? backdrop.mountainsDisplay : backdrop.bgDisplay;
        // flash may be captured by reference because it lies in the constant table, which lives as
        // long as the program. The two Refs are locals and must be copied.
        sequence->InsertCallback(time, [&flash, parent, over] { SpawnFlash(flash, parent, over); });
    }
    sequence->SetLoops(kLoopPasses);
    return sequence;
}

void PresentDayScene::Reveal(EventMap& map, const Ref<engine::GameObject>& container,
                             const Ref<engine::WidgetSprite>& blackBox, const Ref<engine::WidgetSprite>& presentDay) {
    if (blackBox) {
        engine::ColorTweens::Alpha(*blackBox, 0.0f, 0.8f);
    }
    // Counted from Reveal, so the text picture starts to fade 16.5 s after Begin, long after the
    // black box.
    After(container, 15, [presentDay] {
        if (presentDay) {
            engine::ColorTweens::Alpha(*presentDay, 0.0f, 0.8f);
        }
    });
    const Backdrop backdrop = BuildBackdrop(map);
    if (map.mapBotSprite) {
        map.mapBotSprite->SetEnabled(false);
    }
    if (map.mapTopSprite) {
        map.mapTopSprite->SetEnabled(false);
    }
    if (map.zoomContainer) {
        map.zoomContainer->SetActive(true);
    }
    // FadeIn(5) answers this in the step at 0.3 s, after the player has been placed and posed.
    map.FadeOut(0, 0, 0, 1, 0);
    if (map.eventForID(1)) {
        map.ExecuteEvent(1);
    }

    Ref<EventMap> mapRef(&map);
    // Used twice on desktop, at 0.3 and 0.6 s, so a move made in between is undone. Event 0 is
    // looked up afresh in both calls, and no pointer to it is kept.
    const auto placePlayer = [mapRef] {
        if (!mapRef) {
            return;
        }
        if (VelkEvent* player = mapRef->eventForID(0)) {
            player->ChangePosition(10, 4);
            player->ChangeDirection("DOWN");
        }
    };
    After(container, 0.3f, [mapRef, placePlayer] {
        if (!mapRef) {
            return;
        }
        if (Edition::IsDesktop()) {
            placePlayer();
        }
        if (VelkEvent* player = mapRef->eventForID(0)) {
            player->ChangeAnimation("DEFEAT");
        }
        mapRef->FadeIn(5);
        if (mapRef->zoomContainer) {
            engine::Transform& zoom = mapRef->zoomContainer->transform();
            engine::TransformTweens::Scale(zoom, 0.5f, 12);
            engine::TransformTweens::LocalMove(zoom, {0, 0, 0}, 12);
        }
    });
    if (Edition::IsDesktop()) {
        After(container, 0.6f, placePlayer);
    }
    const Vector3 finalScale = BackgroundFinalScale();
    // Copied out of the local backdrop, because the steps below run after Reveal has returned.
    const Ref<engine::GameObject> mountains = backdrop.mountainsObject;
    const Ref<engine::GameObject> background = backdrop.bgObject;
    After(container, 1.5f, [mountains, finalScale] {
        if (mountains) {
            engine::TransformTweens::Scale(mountains->transform(), finalScale, 4);
            engine::TransformTweens::LocalMove(mountains->transform(), {0, -170, 0}, 4);
        }
    });
    // The background starts 1 s after the mountains and takes longer: it moves from 2.5 to 8 s,
    // they from 1.5 to 5.5 s. Both end at the same scale.
    After(container, 2.5f, [background, finalScale] {
        if (background) {
            engine::TransformTweens::Scale(background->transform(), finalScale, 5.5f);
            engine::TransformTweens::LocalMove(background->transform(), {0, 0, 0}, 5.5f);
        }
    });
}
