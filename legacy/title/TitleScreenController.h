// The older family's title: a blinking invitation to tap, then a save box that loads the stored game,
// deletes it after a confirmation, or starts a new game in "Genesis".
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/widgets/WidgetLabel.h"

#include <memory>
#include <vector>

class TitleScreenController : public engine::Behaviour<TitleScreenController> {
public:
    static constexpr const char* kScene = "Titlescreen";
    // Every box and button waits this far below its place and moves by it.
    static constexpr float kMoveDistance = 1200.0f;
    static constexpr float kMoveSeconds = 0.75f;
    static constexpr int kTapSound = 3;

    engine::Ref<engine::WidgetLabel> tapScreenLabel, noSaveDataLabel;
    engine::Ref<engine::WidgetLabel> nameLabel, playtimeLabel, capturedLabel, coinsLabel, diamondsLabel;
    engine::Ref<engine::GameObject> saveDataBox, loadButton, deleteButton, deleteBox, refuseDeleteButton,
        acceptDeleteButton, fader, newGameButton;
    bool waitingForScreenTap = true;
    std::shared_ptr<engine::Sequence> tapScreenLabelSequence;
    bool saveDataExists = false;
    std::vector<engine::Ref<engine::AudioSource>> sounds;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void LoadButtonPressed();
    void DeleteButtonPressed();
    void RefuseDeleteButtonPressed();
    void AcceptDeleteButtonPressed();
    void NewGameButtonPressed();

    static void Register();

private:
    // Both buttons off and the box with its buttons moving down; the sequence the caller goes on with.
    std::shared_ptr<engine::Sequence> CloseDeleteBox();
    int deleteBoxOpenings_ = 0;
};
