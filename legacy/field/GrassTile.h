// One grass cell of an older map: upright, shaking (it hides a wild monster), flattened by the player, or
// springing back. The field drives it every frame through UpdateRestore.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/WidgetSprite.h"
#include "legacy/tables/EncounterBlocks.h"

#include <memory>
#include <vector>

class GrassTile {
public:
    using SpriteRef = std::shared_ptr<engine::Sprite>;
    static constexpr float kShakeTimerLimit = 0.08f;
    static constexpr float kSpringBackAfter = 3.0f;
    static constexpr float kSpringBackFor = 0.22f;
    static constexpr const char* kShakeFolder = "FRAMEANIMATIONS/GRASS-SHAKE";

    GrassTile();

    int mapX = 0;
    int mapY = 0;
    engine::Ref<engine::GameObject> obj;
    engine::Ref<engine::WidgetSprite> widgetSprite;
    SpriteRef normalSprite;
    SpriteRef crushedSprite;
    EncounterBlocks::List mobs;
    engine::Vector3 originalLocalPosition;
    float steppedTimer = 0.0f;
    float restoreTimer = 0.0f;
    bool isStepped = false;
    bool restoring = false;
    bool shaking = false;
    int shakeIndex = 0;
    float shakeTimer = 0.0f;

    // The shaking frames, shared by every tile and read once per process.
    static std::vector<SpriteRef>& shakingFrames();

    void Load();
    void startShaking();
    void stopShaking();
    bool isShaking() const { return shaking; }
    bool IsStepped() const { return isStepped; }
    void StepOn();
    void UpdateRestore(float deltaTime);
    void RestoreStepped();
    bool HasEncounters() const { return mobs && !mobs->empty(); }

private:
    void ShowSprite(const SpriteRef& sprite);
};
