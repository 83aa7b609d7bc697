// The end credits (scene "VelkCredits", "VelkCredits-IPAD" on tablets): a slideshow scrolls for 147 s while
// twelve pages fade in and out, the first music track gives way to the second, and at the end the story is
// marked finished, the player is put on map 1 at (14, 4), the game is saved and the title returns.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

#include <array>
#include <memory>
#include <vector>

namespace engine {
class AudioSource;
class CanvasGroup;
class GameObject;
class Image;
class Transform;
} // namespace engine

class VelkCredits : public engine::Behaviour<VelkCredits> {
public:
    static constexpr const char* kScene = "VelkCredits";
    static constexpr const char* kSceneIPad = "VelkCredits-IPAD";
    static constexpr const char* kLoopId = "credits_loop";
    static constexpr const char* kLoopAnimation = "CREDITS_LOOP";
    static constexpr const char* kFirstTrack = "X-SCENE-CREDITS";
    static constexpr const char* kSecondTrack = "X-SCENE-CREDITS-2";
    static constexpr int kPages = 12;

    engine::Ref<engine::Transform> slideshow;
    engine::Ref<engine::Transform> toviC1;
    engine::Ref<engine::Transform> toviC2;
    std::vector<engine::Ref<engine::CanvasGroup>> credits;
    engine::Ref<engine::Image> loopDisplay;
    std::array<std::shared_ptr<engine::Sprite>, 2> finalSprites;
    engine::Ref<engine::Image> finalDisplay;
    engine::Ref<engine::AudioSource> firstTrack;
    engine::Ref<engine::AudioSource> secondTrack;
    bool tablet = false;

    // Registers both scenes.
    static void Register();

    void Start() override;
    void OnDestroy() override;

private:
    void BuildPageSequence();
    void ShowPage(int page, float fadeIn);
    void FadePage(int page, float to, float duration);
    void HidePage(int page);
    void Finish();
};
