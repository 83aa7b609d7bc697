// The older family's new game: a name, a male or female avatar and a confirmation; then the game is saved
// and the overworld "VelkMapScene" loads.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/widgets/WidgetLabel.h"

#include <memory>
#include <string>
#include <vector>

class GenesisController : public engine::Behaviour<GenesisController> {
public:
    static constexpr const char* kScene = "Genesis";
    static constexpr const char* kMaleBody = "AVATARS/MALE-NORMAL";
    static constexpr const char* kFemaleBody = "AVATARS/FEMALE-NORMAL";
    // The picture a body's box shows: the body standing, facing down, as the map will show it.
    static std::string BodyPicture(const std::string& body) {
        return "Velk/PROJECT/resources/characters/" + body + "/DOWN/IDLE/1";
    }
    static constexpr int kMaleSwitch = 5;
    static constexpr int kFemaleSwitch = 6;
    // Sound sources by role.
    static constexpr int kMusic = 0;
    static constexpr int kAccepted = 1;
    static constexpr int kRefused = 2;
    static constexpr int kConfirmed = 3;

    engine::Ref<engine::GameObject> namePrompt, nameInputTextField, nameOkButton;
    engine::Ref<engine::GameObject> avatarPrompt, avatarOkButton, avatarMaleBox, avatarFemaleBox, genderSelector;
    engine::Ref<engine::GameObject> confirmBox, confirmOkButton, confirmCancelButton, fader;
    engine::Ref<engine::WidgetLabel> nameLabel, resultLabel;
    bool male = true;
    std::vector<engine::Ref<engine::AudioSource>> sounds;

    void Start() override;
    void OnDestroy() override;

    void NameOkButtonPressed();
    void MaleSelected();
    void FemaleSelected();
    void AvatarOkButtonPressed();
    void ConfirmOkButtonPressed();
    void ConfirmCancelButtonPressed();

    static void Register();

private:
    void SelectAvatar(bool isMale);
    // The three pages' objects: each is shown while it is on screen or moving.
    std::vector<engine::Ref<engine::GameObject>> NamePage() const;
    std::vector<engine::Ref<engine::GameObject>> AvatarPage() const;
    std::vector<engine::Ref<engine::GameObject>> ConfirmPage() const;
    std::shared_ptr<engine::Sequence> selectorPulse_;
};
