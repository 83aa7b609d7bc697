// The presentation keywords of the map: camera and zoom, effects and frame animations, tints, music fades and extra
// sprites.
#pragma once

#include "engine/render/Sprite.h"
#include "services/cache/VelkCache.h"

#include <memory>
#include <string>

namespace engine {
class GameObject;
}

class KeywordCall;

class StagingKeywords {
public:
    StagingKeywords() = delete;

    static void LockCamera(KeywordCall& call);
    static void UnlockCamera(KeywordCall& call);
    static void MoveCamera(KeywordCall& call);
    static void ZoomMap(KeywordCall& call);
    static void DuzivZoom(KeywordCall& call);
    static void Gfx(KeywordCall& call);
    static void FrameAnimation(KeywordCall& call);
    static void KillFrameAnimation(KeywordCall& call);
    static void PreloadFrameAnimation(KeywordCall& call);
    static void UnloadFrameAnimation(KeywordCall& call);
    static void HealingAnimation(KeywordCall& call);
    static void ShowHealingTower(KeywordCall& call);
    static void TeleportIn(KeywordCall& call);
    static void TeleportOut(KeywordCall& call);
    static void StartWardenParticles(KeywordCall& call);
    static void StopWardenParticles(KeywordCall& call);
    static void SpawnLeavesGenerator(KeywordCall& call);
    static void SpawnLeavesGeneratorIntense(KeywordCall& call);
    static void KillLeavesGenerator(KeywordCall& call);
    static void TintScreen(KeywordCall& call);
    static void UntintScreen(KeywordCall& call);
    static void FadeOutBgm(KeywordCall& call);
    static void FadeInBgmNew(KeywordCall& call);
    static void FadeInBgm(KeywordCall& call);
    static void SpawnBottomSprite(KeywordCall& call);
    static void SpawnGrundaRay(KeywordCall& call);
    static void DestroyTaggedBottomSprite(KeywordCall& call);
    static void DestroyTaggedTopSprite(KeywordCall& call);

    // The picture resource "pictures/" + name decoded with its pivot at the centre; none when missing.
    static std::shared_ptr<engine::Sprite> CentredPicture(const std::string& name);
    // Loops `frames` forwards on the object's sprite widget.
    static void AnimateFrames(engine::GameObject& object, VelkCache::SpriteList frames, float secondsPerFrame);
};
