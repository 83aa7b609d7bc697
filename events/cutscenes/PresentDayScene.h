// The scene after the intro narration: a black screen with the localised "PresentDay" picture, then map
// 234 dressed as the final-battle backdrop with its flash loops, the camera pulling back and the player
// lying defeated, and the hand-over to the map's event 1. VelkMap::TerminateIntroNarrationSequence runs
// it with the music player already reset. Every step is bound to the scene's objects, which the next map
// transfer destroys, so a transfer leaves nothing of it running.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Sequence.h"

#include <array>
#include <memory>
#include <string>

namespace engine {
class GameObject;
class Transform;
class WidgetSprite;
} // namespace engine

class EventMap;

class PresentDayScene {
public:
    PresentDayScene() = delete;

    // The "PresentDay" picture for a language ("PresentDay_GERMAN" ...; "PresentDay" for the others).
    static std::string PresentDayPicture(const std::string& language);

    // Ends the narration (timeline, object, skip overlay, caches) and starts the scene's timers on `map`.
    static void Begin(EventMap& map);

    // The final-battle backdrop (tower, background, mountains and the five flash loops) dressed on the
    // map, registered for removal at the next transfer; the map's load of its final-battle map builds the
    // same. The background and mountains hang in screen space on the map's own layer, behind its pictures.
    struct Backdrop {
        engine::Ref<engine::GameObject> tower;
        // The panel on the map's layer that holds the background and the mountains.
        engine::Ref<engine::GameObject> holder;
        engine::Ref<engine::GameObject> bgObject;
        engine::Ref<engine::WidgetSprite> bgDisplay;
        engine::Ref<engine::GameObject> mountainsObject;
        engine::Ref<engine::WidgetSprite> mountainsDisplay;
    };
    static Backdrop BuildBackdrop(EventMap& map);
    // The backdrop's pictures, read through the picture cache.
    static const std::array<std::string, 3> kBackdropPictures;
    // The scale the background and mountains shrink to: the display profile's target when above 0, else 0.5.
    static engine::Vector3 BackgroundFinalScale();

private:
    static void Reveal(EventMap& map, const engine::Ref<engine::GameObject>& container,
                       const engine::Ref<engine::WidgetSprite>& blackBox,
                       const engine::Ref<engine::WidgetSprite>& presentDay);
    static std::shared_ptr<engine::Sequence> FlashLoop(EventMap& map, const Backdrop& backdrop, int loop);
};
