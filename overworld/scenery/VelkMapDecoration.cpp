// Decoration of the map's two picture layers: animated gfx and still pictures, with per-layer tags.
#include "effects/animators/QuickAnimator.h"
#include "engine/widgets/WidgetSprite.h"
#include "overworld/VelkMap.h"
#include "overworld/map/MapLog.h"
#include "services/cache/VelkCache.h"

namespace {

constexpr int kBottomGfxDepth = 10;
// Top gfx get a depth far from the still pictures' 10, while bottom gfx share that depth with the
// stills.
constexpr int kTopGfxDepth = 10000;
constexpr int kStillDepth = 10;
// A frame time of 0 or less would never leave the animator's catch-up loop.
constexpr float kShortestFrameTime = 0.01f;
// The gfx list keeps objects that are gone (splashes, drops) until the map is cleared; past this many
// entries the gone ones are dropped, so a map that drips for an hour does not grow the list without end.
constexpr std::size_t kGfxListPrune = 256;

// A null sprite is still set, but the widget then keeps the size it had. Fractions of a pixel are
// cut off.
void SizeTo(engine::WidgetSprite& widget, const std::shared_ptr<engine::Sprite>& sprite) {
    widget.SetSprite(sprite);
    if (sprite) {
        widget.SetSize(static_cast<int>(sprite->Size().x), static_cast<int>(sprite->Size().y));
    }
}

// A negative ID means no tag. The first object to take a tag keeps it: a later one with the same
// number is still spawned, but cannot be reached through the tag.
void Tag(std::map<int, engine::Ref<engine::GameObject>>& tags, int spriteID, engine::GameObject* object) {
    if (spriteID >= 0 && !tags.contains(spriteID)) {
        tags[spriteID] = engine::Ref<engine::GameObject>(object);
    }
}

void DestroyTagged(std::map<int, engine::Ref<engine::GameObject>>& tags, int spriteID) {
    const auto found = tags.find(spriteID);
    if (found == tags.end()) {
        return;
    }
    // The object may have gone by itself, such as a gfx that ends with its animation; the entry is
    // erased either way, which frees the number for the next Tag call.
    if (found->second) {
        engine::GameObject::Destroy(found->second.get());
    }
    tags.erase(found);
}

} // namespace

// Creates an animated object under the chosen layer, or without a parent when that layer is
// absent. The frames come from the cache and are shared with the animator, which plays them.
// Callers must expect null when the gfx has no frames, and with destroyOnEnd set they should not
// hold on to the returned pointer.
engine::WidgetSprite* VelkMap::SpawnGFX(const std::string& gfxName, int x, int y, float sx, float sy, float speed,
                                        bool reversible, bool destroyOnEnd, bool top, int spriteID) {
    const VelkCache::SpriteListRef frames = VelkCache::GetGFXSprites(gfxName);
    if (!frames || frames->empty()) {
        MapWarning("gfx " + gfxName + " has no frames; nothing spawned");
        return nullptr;
    }
    engine::WidgetSprite* layer = top ? mapTopSprite.get() : mapBotSprite.get();
    engine::GameObject* object = engine::GameObject::Create("gfx_" + gfxName, layer ? &layer->transform() : nullptr);
    auto* widget = object->AddComponent<engine::WidgetSprite>();
    // The pivot lies halfway across and at height zero, so (x, y) marks the middle of an edge, not
    // the centre of the picture.
    widget->SetPivot({0.5f, 0.0f});
    auto* animator = object->AddComponent<QuickAnimator>();
    animator->framesAsList = frames;
    animator->useFramesAsList = true;
    // A requested speed of 0 becomes 0.01 here.
    animator->speed = std::max(speed, kShortestFrameTime);
    // A single frame has nothing to go back to, so it never plays in reverse.
    animator->reversible = reversible && frames->size() > 1;
    animator->destroyOnEnd = destroyOnEnd;
    SizeTo(*widget, frames->front());
    object->transform().SetLocalPosition({static_cast<float>(x), static_cast<float>(y), 0});
    object->transform().SetLocalScale({sx, sy, 1});
    // Only entries whose object is gone are dropped, so a list of 300 living gfx stays at 300.
    if (knownGFXObjects.size() >= kGfxListPrune) {
        std::erase_if(knownGFXObjects, [](const engine::Ref<engine::GameObject>& gfx) { return !gfx; });
    }
    knownGFXObjects.emplace_back(object);
    widget->SetDepth(top ? kTopGfxDepth : kBottomGfxDepth);
    if (spriteID < 0) {
        return widget;
    }
    // Each layer has its own tags, so the same number can stand for one object at the bottom and
    // another at the top.
    Tag(top ? taggedTopSprites : taggedBottomSprites, spriteID, object);
    // Tags 201 and 202 carry fixed placements of their own, whatever the caller asked.
    if (spriteID == 202) {
        // This runs after the general placement and replaces the caller's position and scale; it
        // applies even when the tag was already taken.
        object->transform().SetLocalPosition({380, -320, 0});
        object->transform().SetLocalScale({1.8f, 1.8f, 1});
        object->transform().SetLocalRotationZ(-90);
    } else if (spriteID == 201) {
        object->transform().SetLocalPosition({-300, -460, 0});
        object->transform().SetLocalScale({2.2f, 2.2f, 1});
        object->transform().SetLocalRotationZ(60);
    }
    return widget;
}

// Places a still picture on the bottom layer and records it in bottomSprites, and under its tag if
// it has one. An object is created and returned even for a null sprite.
engine::GameObject* VelkMap::SpawnBottomSprite(std::shared_ptr<engine::Sprite> sprite, int x, int y, int spriteID) {
    engine::GameObject* object =
        engine::GameObject::Create("BottomSprite", mapBotSprite ? &mapBotSprite->transform() : nullptr);
    auto* widget = object->AddComponent<engine::WidgetSprite>();
    SizeTo(*widget, sprite);
    object->transform().SetLocalPosition({static_cast<float>(x), static_cast<float>(y), 0});
    widget->SetDepth(kStillDepth);
    bottomSprites.emplace_back(object);
    Tag(taggedBottomSprites, spriteID, object);
    return object;
}

// Returns nothing, so a caller that wants to remove this picture alone later has to give it a
// free, non-negative tag.
void VelkMap::SpawnTopSprite(std::shared_ptr<engine::Sprite> sprite, int x, int y, int spriteID) {
    engine::GameObject* object =
        engine::GameObject::Create("TopSprite", mapTopSprite ? &mapTopSprite->transform() : nullptr);
    auto* widget = object->AddComponent<engine::WidgetSprite>();
    SizeTo(*widget, sprite);
    object->transform().SetLocalPosition({static_cast<float>(x), static_cast<float>(y), 0});
    widget->SetDepth(kStillDepth);
    topSprites.emplace_back(object);
    Tag(taggedTopSprites, spriteID, object);
}

// Also reaches gfx that SpawnGFX tagged on the bottom layer, since both kinds share the map of
// tags.
void VelkMap::DestroyTaggedBottomSprite(int spriteID) {
    DestroyTagged(taggedBottomSprites, spriteID);
}

void VelkMap::DestroyTaggedTopSprite(int spriteID) {
    DestroyTagged(taggedTopSprites, spriteID);
}
