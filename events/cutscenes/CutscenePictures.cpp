/*
 * Turns stored PNG bytes into a sprite with a chosen pivot, and copies a panel's layer from the
 * nearest panel above it.
 */
#include "events/cutscenes/CutscenePictures.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/widgets/WidgetPanel.h"
#include "services/cache/VelkCache.h"

#include <cstdint>
#include <span>

std::shared_ptr<engine::Sprite> CutscenePictures::Decode(const std::string& path, engine::Vector2 pivot) {
    const auto bytes = engine::Resources::Bytes(path, {".png"});
    if (!bytes) {
        engine::Log::Warning("[Cutscene] no picture at " + path);
        return nullptr;
    }
    auto sprite =
        VelkCache::SpriteFromBytes(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()),
                                   pivot, engine::FilterMode::Trilinear, 1.0f);
    // Comes after the decoding, because the span passed above points into these bytes and does not
    // own them.
    engine::Resources::Release(path);
    return sprite;
}

void CutscenePictures::MatchLayerOfParent(engine::GameObject& object) {
    auto* own = object.GetComponent<engine::WidgetPanel>();
    engine::Transform* parent = object.transform().parent();
    if (!own || !parent) {
        return;
    }
    // Starting at the parent keeps the object's own panel from being the result. With no panel
    // above, the layer stays as it was.
    if (auto* above = parent->gameObject().GetComponentInParent<engine::WidgetPanel>()) {
        own->SetLayer(above->layer());
    }
}
