// The evolution screen after a won battle: one container per queued unit renames it to its evolution at
// once, plays the evolution timeline (about 31 s), congratulates and shows the result; the player may
// cancel while it plays. A closing container opens the next for the rest of the queue, and the last
// returns to the map. The component sits on the root of "Velk/ENGINE/EvolutionContainer" (tablets: "-IPAD").
#pragma once

#include "battle/MonsterAnimator.h"
#include "core/model/Unit.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

class VelkEvolution : public engine::Component {
public:
    static constexpr const char* kTemplate = "Velk/ENGINE/EvolutionContainer";
    static constexpr const char* kLoopGroup = "evolution_loops";

    using Queue = std::shared_ptr<std::vector<std::shared_ptr<Unit>>>;

    Queue evolutionQueue;
    engine::Ref<engine::Image> oldDisplay;
    engine::Ref<engine::Image> newDisplay;
    engine::Ref<engine::Image> oldMaskDisplay;
    engine::Ref<engine::Image> newMaskDisplay;
    engine::Ref<engine::Image> newMaskBlackDisplay;
    engine::Ref<engine::GameObject> absorbBack;
    engine::Ref<engine::GameObject> oldParticles;
    engine::Ref<engine::GameObject> newParticles;
    engine::Ref<engine::GameObject> congratsBox;
    engine::Ref<engine::GameObject> resultBox;
    engine::Ref<engine::GameObject> exitButton;
    engine::Ref<engine::GameObject> explosion;
    engine::Ref<engine::GameObject> confetti;
    MonsterAnimator oldAnimator;
    MonsterAnimator newAnimator;
    MonsterAnimator oldMaskAnimator;
    MonsterAnimator newMaskAnimator;
    engine::Vector3 oldOriginalPosition{0, -85, 10};
    engine::Vector3 newOriginalPosition{0, -85, 10};
    std::vector<engine::Ref<engine::Image>> lightPillars;
    engine::Ref<engine::Image> floorLines;
    std::array<engine::Ref<engine::GameObject>, 4> auroras;
    engine::Ref<engine::GameObject> shadow;
    engine::Ref<engine::AudioSource> thatParticularAudioSource;
    std::shared_ptr<engine::Sequence> mainSequence;
    std::string storedOldName;
    std::shared_ptr<Unit> evolvingUnit;
    engine::Ref<engine::GameObject> cancelButton;
    engine::Ref<engine::GameObject> cancelBox;
    engine::Ref<engine::Button> cancelYes;
    engine::Ref<engine::Button> cancelNo;
    engine::Ref<engine::GameObject> mana;
    bool closing = false;
    engine::Ref<engine::Image> solidLayerDisplay;
    // The two music sources of the container: during and after the evolution.
    engine::Ref<engine::AudioSource> evolutionMusic;
    engine::Ref<engine::AudioSource> fanfareMusic;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Takes the queue (shared with later containers), destroys `battleScreen` (the battle or the previous
    // container), empties the caches and starts the first queued unit.
    void Load(std::vector<std::shared_ptr<Unit>> queue, engine::GameObject* battleScreen);
    void Load(Queue queue, engine::GameObject* battleScreen);
    void ExecuteNextStep();
    void CancelEvolutionPressed();
    void CancelYesPressed();
    void CancelNoPressed();
    void ExitButtonPressed();
    // Nothing in the game calls this.
    void MakeOldEcho();

private:
    void StartTimeline(const engine::Ref<engine::Image>& absorb,
                       const std::shared_ptr<std::vector<std::shared_ptr<engine::Sprite>>>& explosionFrames,
                       const std::shared_ptr<std::vector<std::shared_ptr<engine::Sprite>>>& summonFrames);
    void FadeToSolidThenClose();
    // Opens the next container for the rest of the queue, or returns to the map when it is empty.
    void CloseContainer();

    // The desktop edition's part (VelkEvolutionNavigation.cpp): cancel asks to stop the evolution, right and
    // left move the desktop cursor between the question's yes and no, action answers; action or cancel
    // leaves the result. Each does nothing in the phone and tablet editions.
    // The per-frame key step.
    void UpdateSteamControl();
    // The stop question opens with the cursor on its no.
    void KeysOnCancelNo();
};
