// The game-over scene "VelkGameOver" (tablets: "-IPAD"): the player's character in its defeat pose under
// animated stars, and two ways back: the last respawn point with the game state in memory, or the stored
// save. Its static flag tells the next map load to skip its autosave after a checkpoint return.
#pragma once

#include "core/save/VelkSaveData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <memory>

class VelkGameOver : public engine::Component {
public:
    static constexpr const char* kScene = "VelkGameOver";
    static constexpr const char* kMapScene = "VelkMapScene";
    static constexpr const char* kCursorTween = "spawn_cursor";

    // Set by the checkpoint choice: the next map load skips its autosave once. Every save clears it; the
    // flag is the save's own.
    static inline bool& BLOCK_NEXT_AUTOSAVE = VelkSaveData::blockNextAutosave;

    engine::Ref<engine::Image> playerDisplay;
    engine::Ref<engine::Image> starsDisplay;
    engine::Ref<engine::Image> solidDisplay;
    bool lockedScene = true;
    engine::Ref<engine::Button> loadButton;
    engine::Ref<engine::Button> checkpointButton;
    // Shows why the stored save could not be loaded; hidden until then.
    engine::Ref<engine::Text> messageLabel;

    void Awake() override;
    void Start() override;
    // The desktop edition's keys (VelkGameOverNavigation.cpp); nothing in the phone and tablet editions.
    void Update() override;

    void LoadCheckpoint();
    void LoadGame();

    // "VelkGameOver", with the tablet suffix on tablets.
    static std::string SceneName();

private:
    // Fades to black, then runs `then` and loads the map scene.
    void Leave(std::function<void()> then);

    // The desktop edition's part (VelkGameOverNavigation.cpp): right and left move the desktop cursor between
    // the two ways back, action takes one. Each does nothing in the phone and tablet editions.
    // The cursor comes to the checkpoint button 0.7 s into the scene.
    void KeysOnOpening();
    void PlaceCursor(const std::string& location, engine::Button& button);
};
