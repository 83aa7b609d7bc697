// The rocket-punch cut-in: a parallax landscape slides down over the map, a minion is punched off into
// the sky, a star twinkles where it vanishes and the landscape slides back up (template
// "RocketPunchScene", "-IPAD" on tablets). The map creates it and hands it its shake container.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
class WidgetSprite;
} // namespace engine

class RocketPunchScene : public engine::Behaviour<RocketPunchScene> {
public:
    static constexpr const char* kTemplate = "RocketPunchScene";
    static constexpr const char* kTemplateIPad = "RocketPunchScene-IPAD";

    // Byte resource paths of the layers, the minion and the star, set by the template.
    std::string skyFile;
    std::string mountainsFile;
    std::string trees1File;
    std::string trees2File;
    std::string trees3File;
    std::string transitionFile;
    std::string punchedMinion;
    std::string star;
    // The map's shake container, set by the map before the cut-in starts.
    engine::Ref<engine::Transform> shakeContainer;

    // The layer cache by key ("Sky", "Mountains", "Trees1" ...), kept until clearSprites.
    static std::map<std::string, std::shared_ptr<engine::Sprite>> sprites;
    // The most recently started cut-in.
    static engine::Ref<engine::GameObject> lastInstance;

    static void Register();
    static void preloadSprites();
    static void clearSprites();
    // A child of `parent` with a sprite widget showing the cached sprite named like the resource, else the
    // resource decoded with `pivot`; native size, local position 0, scale 1.
    engine::WidgetSprite* createSprite(engine::Transform& parent, const std::string& bytesFile, engine::Vector2 pivot);

    void Start() override;
    // A cut-in removed while it has the map's shake container pulled down puts the container back.
    void OnDestroy() override;

private:
    // Moves the shake container by `y` over `duration` and keeps count of the offset it owes the map.
    void MoveShakeContainer(float y, float duration);

    // Where the container stood before the first move, the net offset still owed and the moves made.
    std::optional<engine::Vector3> shakeHome_;
    float shakeOffset_ = 0;
    std::vector<std::shared_ptr<engine::Tween>> shakeMoves_;
};
