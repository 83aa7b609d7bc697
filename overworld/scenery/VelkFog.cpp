/*
 * Builds the two fog copies when the component wakes and then leaves all movement to tween
 * sequences; no per-frame code runs. Awake places one copy at 0 and one at one picture width, and
 * both travel at the same speed, so the distance between them stays one width. The first runs a
 * half-length opening before it joins the circle that the second starts at once.
 */
#include "overworld/scenery/VelkFog.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/widgets/WidgetSprite.h"
#include "overworld/map/MapLog.h"
#include "services/cache/VelkCache.h"

namespace {

constexpr int kFogDepth = 1000;
// One fog width every 60 seconds.
constexpr float kSecondsPerWidth = 60;
// At 120 seconds a round, this many rounds last for years.
constexpr int kRepeats = 1000000;

engine::GameObject& Copy(engine::Transform& parent, const std::shared_ptr<engine::Sprite>& picture, float x,
                         bool mirrored) {
    engine::GameObject* copy = engine::GameObject::Create("Fog", &parent);
    auto* widget = copy->AddComponent<engine::WidgetSprite>();
    widget->SetSprite(picture);
    widget->SetSize(static_cast<int>(picture->Size().x), static_cast<int>(picture->Size().y));
    widget->SetDepth(kFogDepth);
    widget->SetFlipX(mirrored);
    copy->transform().SetLocalPosition({x, 0, 0});
    return *copy;
}

// From x = width leftwards by two widths, then back at x = width, over and over.
void Circle(engine::GameObject& copy, float width) {
    engine::Transform& transform = copy.transform();
    auto circle = engine::Tweens::NewSequence();
    // With a width of 1400 a copy goes from 1400 to -1400 in 120 seconds, twice the opening's
    // distance in twice its time, so the speeds match.
    circle->Append(engine::TransformTweens::LocalMoveX(transform, -2 * width, 2 * kSecondsPerWidth, true)
                       ->SetRelative()
                       ->SetEase(engine::Ease::Linear));
    // The callback holds a plain reference, so the sequence must not outlive the copy.
    circle->AppendCallback([&transform, width] { transform.SetLocalPosition({width, 0, 0}); });
    circle->SetLoops(kRepeats)->SetTarget(transform, &copy);
}

} // namespace

bool VelkFog::Covers(int mapID) {
    return (mapID >= 68 && mapID <= 76) || (mapID >= 79 && mapID <= 84) || mapID == 88 || mapID == 163;
}

void VelkFog::Awake() {
    const auto picture = VelkCache::GetPictureSprite(kPicture);
    if (!picture) {
        MapWarning("the fog picture is missing; no fog");
        return;
    }
    const float width = picture->Size().x;
    engine::GameObject& first = Copy(transform(), picture, 0, false);
    engine::GameObject& second = Copy(transform(), picture, width, true);
    // The first copy starts in the middle: one width to the left, then it circles like the second.
    engine::Transform& firstTransform = first.transform();
    auto opening = engine::Tweens::NewSequence();
    opening->Append(engine::TransformTweens::LocalMoveX(firstTransform, -width, kSecondsPerWidth, true)
                        ->SetRelative()
                        ->SetEase(engine::Ease::Linear));
    engine::Ref<engine::GameObject> firstRef(&first);
    // After 60 seconds the first copy stands at -width and the second at 0; putting the first at
    // +width closes the gap on the right. The Ref is tested because the copy may be gone by then.
    opening->AppendCallback([firstRef, width] {
        if (firstRef) {
            firstRef->transform().SetLocalPosition({width, 0, 0});
            Circle(*firstRef, width);
        }
    });
    opening->SetTarget(firstTransform, &first);
    Circle(second, width);
}
