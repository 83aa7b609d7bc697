// The game-saved notice: a small box in the lower right of the screen that fades out and is gone after
// two seconds. Shown by VelkSaveData::SpawnGameSaved from the template "GameSavedContainer".
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Transform;
} // namespace engine

class GameSavedContainer : public engine::Component {
public:
    static constexpr const char* kTemplate = "GameSavedContainer";
    static constexpr float kLifetime = 2.0f;

    // Registers the template's builder; the start-up registry calls this once.
    static void Register();
    static void Build(engine::GameObject& root);

    engine::Ref<engine::Transform> box;
    engine::Ref<engine::CanvasGroup> group;

    void Start() override;
};
