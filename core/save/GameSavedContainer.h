// The game-saved notice: a small box in the lower right of the screen that fades out and is gone after
// two seconds. Shown by VelkSaveData::SpawnGameSaved from the template "GameSavedContainer"; when a save
// fails, VelkSaveData::SpawnGameNotSaved shows it red with the words that the game was not saved.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Text;
class Transform;
} // namespace engine

class GameSavedContainer : public engine::Component {
public:
    static constexpr const char* kTemplate = "GameSavedContainer";
    static constexpr float kLifetime = 2.0f;
    // The notice's box: its middle, from the middle of the screen, and its size.
    static constexpr engine::Vector2 kBoxPosition{590.0f, -300.0f};
    static constexpr engine::Vector2 kBoxSize{120.0f, 72.0f};

    // Registers the template's builder; the start-up registry calls this once.
    static void Register();
    static void Build(engine::GameObject& root);

    // The text line of the failure words ("ui/saving" line 3).
    static constexpr int kNotSavedLine = 3;

    engine::Ref<engine::Transform> box;
    engine::Ref<engine::CanvasGroup> group;
    engine::Ref<engine::Image> face;
    engine::Ref<engine::Text> label;
    // False once the notice tells that the save failed.
    bool saved = true;

    // Turns the notice into the failure notice.
    void ShowNotSaved();
    void Start() override;
};
