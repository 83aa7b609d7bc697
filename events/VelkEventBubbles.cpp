// The event's bubble, running dust and glow.
#include "effects/animators/QuickAnimator.h"
#include "engine/core/GameObject.h"
#include "engine/widgets/WidgetSprite.h"
#include "events/EventMap.h"
#include "events/FrameStepping.h"
#include "events/RunningDust.h"
#include "events/VelkBubble.h"
#include "events/VelkEvent.h"
#include "events/VelkWalkMachine.h"
#include "events/VelkWalkers.h"

namespace {
// Creates the extra pictures that accompany an event, and the walk machine for its path. The
// bubble lives outside the event's object, so its offsets are stored for Update to keep it in
// place, while dust and glow hang below the inner object and move with it. Bubble and dust are
// replaced rather than altered: the old object is destroyed before a new one is made.
constexpr int kBubbleDepth = 100;
} // namespace

void VelkEvent::DisplayBubble(const std::string& name, int offsetX, int offsetY, float duration) {
    if (lastBubbleCreated) {
        engine::GameObject::Destroy(lastBubbleCreated.get());
        lastBubbleCreated = nullptr;
    }
    EventMap* map = mapController.get();
    // Without a bubble container the bubble becomes a sibling of the event.
    engine::Transform* parent =
        map && map->bubblesContainer ? &map->bubblesContainer->transform() : transform().parent();
    engine::GameObject* bubble = engine::GameObject::Create("Bubble " + name, parent);
    const engine::Vector3 at = transform().localPosition();
    bubble->transform().SetLocalPosition({at.x + offsetX, at.y + kBubbleRise + offsetY, 0.0f});
    auto* sprite = bubble->AddComponent<engine::WidgetSprite>();
    sprite->SetPivot({0.5f, 0.0f});
    sprite->SetDepth(kBubbleDepth);
    sprite->SetEnabled(false);
    bubble->AddComponent<VelkBubble>()->Load(name, duration);
    // A standing bubble's 1000000 seconds are more than eleven days, so in practice it stays until
    // it is replaced or removed.
    engine::GameObject::Destroy(bubble, duration);
    lastBubbleCreated = engine::Ref<engine::GameObject>(bubble);
    lastBubbleOffsetX = static_cast<float>(offsetX);
    lastBubbleOffsetY = static_cast<float>(offsetY);
}

void VelkEvent::CheckDust() {
    const bool sideways = animation == "RUN" && (direction == "LEFT" || direction == "RIGHT");
    // ChangeAnimation calls this even when nothing changed; dust that already fits is kept so that
    // it does not start over.
    if (sideways && dust && dustDirection == direction) {
        return;
    }
    if (dust) {
        engine::GameObject::Destroy(dust.get());
        dust = nullptr;
    }
    dustDirection.clear();
    // Stopping or turning up or down ends here, with the old dust already removed.
    if (!sideways || !internalObject) {
        return;
    }
    dustDirection = direction;
    engine::GameObject* puff = engine::GameObject::Create("Dust", &internalObject->transform());
    // Behind the runner.
    puff->transform().SetLocalPosition({direction == "LEFT" ? 35.0f : -35.0f, -42.0f, 0.0f});
    puff->transform().SetLocalScale({0.84f, 0.84f, 1.0f});
    auto* sprite = puff->AddComponent<engine::WidgetSprite>();
    sprite->SetPivot({0.5f, 0.0f});
    sprite->SetColor({1.0f, 1.0f, 1.0f, 0.75f});
    // One step above the sprite, by its depth at this moment.
    sprite->SetDepth(display ? display->depth() + 1 : 1);
    sprite->SetEnabled(false);
    puff->AddComponent<RunningDust>()->LoadDirectionFrames(direction);
    dust = engine::Ref<engine::GameObject>(puff);
}

void VelkEvent::CreateGlow() {
    if (!internalObject) {
        return;
    }
    engine::GameObject* glow = engine::GameObject::Create("Glow", &internalObject->transform());
    glow->transform().SetLocalScale({1.2f, 1.2f, 1.0f});
    auto* sprite = glow->AddComponent<engine::WidgetSprite>();
    sprite->SetPivot({0.5f, 0.0f});
    sprite->SetDepth(display ? display->depth() - 1 : -1);
    const auto frames = VelkCache::GetGFXSprites("ITEM_GLOW");
    if (frames->empty()) {
        // The widget is kept but has no sprite, so Update leaves it disabled.
        sprite->SetEnabled(false);
    } else {
        FrameStepping::ShowAtNativeSize(*sprite, frames->front());
        auto* animator = glow->AddComponent<QuickAnimator>();
        animator->framesAsList = frames;
        animator->useFramesAsList = true;
        animator->speed = 0.04f;
    }
    // From here on ChangeDepth and Update keep the glow in step with the sprite.
    glowDisplay = engine::Ref<engine::WidgetSprite>(sprite);
}

void VelkEvent::AssignWalkPath(int pathID) {
    std::vector<std::string> path = VelkWalkers::GetPath(pathID);
    // An empty path leaves the present walk machine as it is.
    if (!path.empty()) {
        walkMachine = std::make_shared<VelkWalkMachine>(std::move(path));
    }
}
