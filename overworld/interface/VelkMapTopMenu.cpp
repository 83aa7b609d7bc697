// The top menu over the field: when it shows, its two counters, how see-through it turns while the player
// walks under its corners, and the tutorial arrows that point at the prize-box and premium-store buttons.
#include "core/save/VelkSaveData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "events/VelkEvent.h"
#include "overworld/VelkMap.h"
#include "platform/display/ResolutionProfile.h"

#include <string>

namespace {

constexpr const char* kArrowTween = "RON_TUTORIAL_ARROW";
constexpr float kAlphaCheckSeconds = 0.35f;
constexpr float kSeeThroughAlpha = 0.35f;

void SetActive(const engine::Ref<engine::RectTransform>& rect, bool active) {
    if (rect) {
        rect->gameObject().SetActive(active);
    }
}

// Whether the player's place (map-centred pixels, y up: the feet, on the bottom edge of the player's tile)
// lies under one of the top menu's corners.
bool UnderTopMenu(float x, float y) {
    return (x >= 300 && y >= 136) || (x <= -340 && y >= 136) || (x <= -520 && y >= 106);
}

} // namespace

void VelkMap::UpdateTopMenuVisibility() {
    if (!topMenuCanvas) {
        return;
    }
    if (ronTutorialRunning > 0) {
        topMenuCanvas->SetActive(true);
        return;
    }
    if (forceTopMenuDisabled || currentExecutingEvent || mapTransferInProgress) {
        topMenuCanvas->SetActive(false);
    } else {
        topMenuCanvas->SetActive(true);
        if (VelkSaveData* save = VelkSaveData::current.get()) {
            if (premiumLabel) {
                premiumLabel->SetText(std::to_string(save->diamonds));
            }
            if (wheelLabel) {
                wheelLabel->SetText(std::to_string(save->GetGoldenEggs()));
            }
        }
    }
    if (enteringBattleScene || PremiumContainer || WheelContainer || playerRespawning) {
        topMenuCanvas->SetActive(false);
    }
}

void VelkMap::UpdateTopMenuAlpha() {
    if (topMenuAlphaCheckTimer > 0) {
        topMenuAlphaCheckTimer -= engine::Time::deltaTime();
        return;
    }
    topMenuAlphaCheckTimer = kAlphaCheckSeconds;
    engine::CanvasGroup* group = topMenuCanvas ? topMenuCanvas->GetComponent<engine::CanvasGroup>() : nullptr;
    if (!group) {
        return;
    }
    group->SetAlpha(1);
    if (const VelkEvent* player = eventForID(0)) {
        const engine::Vector3 at = player->transform().localPosition();
        if (UnderTopMenu(at.x, at.y)) {
            group->SetAlpha(kSeeThroughAlpha);
        }
    }
}

namespace {

// Shows `shown` (placed by the display profile's pair where it gives one), hides `hidden` and bobs the
// shown arrow until the tutorial ends.
void PointTutorialArrow(engine::RectTransform* shown, engine::RectTransform* hidden,
                        engine::Vector2 ResolutionProfile::Entry::*pair) {
    if (ResolutionProfile::IsMobilePlatform() && shown) {
        if (const auto entry = ResolutionProfile::ComputeCurrentEntry();
            entry && ResolutionProfile::Entry::IsSet((*entry).*pair)) {
            shown->SetAnchoredPosition((*entry).*pair);
        }
    }
    if (shown) {
        shown->gameObject().SetActive(true);
    }
    if (hidden) {
        hidden->gameObject().SetActive(false);
    }
    if (!shown) {
        return;
    }
    engine::Transform& arrow = shown->transform();
    auto bob = engine::Tweens::NewSequence();
    bob->Append(engine::TransformTweens::LocalMoveY(arrow, 30, 0.3f)->SetRelative()->SetEase(engine::Ease::Linear));
    bob->Append(engine::TransformTweens::LocalMoveY(arrow, -30, 0.3f)->SetRelative()->SetEase(engine::Ease::Linear));
    bob->SetLoops(engine::Tween::kEndless)->SetId(kArrowTween)->SetTarget(arrow, &shown->gameObject());
}

} // namespace

void VelkMap::RonTutorialWheel() {
    ronTutorialRunning = 1;
    PointTutorialArrow(ronTutorialArrowWheel.get(), ronTutorialArrowPremium.get(),
                       &ResolutionProfile::Entry::tutorialArrowZarnbox);
}

void VelkMap::RonTutorialPremium() {
    ronTutorialRunning = 2;
    PointTutorialArrow(ronTutorialArrowPremium.get(), ronTutorialArrowWheel.get(),
                       &ResolutionProfile::Entry::tutorialArrowPremiumShop);
}

void VelkMap::FinishRonTutorial() {
    ronTutorialRunning = -1;
    engine::Tweens::Kill(kArrowTween);
    SetActive(ronTutorialArrowWheel, false);
    SetActive(ronTutorialArrowPremium, false);
}
