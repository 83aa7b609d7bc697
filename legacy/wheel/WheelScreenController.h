// The egg wheel: five species drawn at random are the candidates; a spin asks the legacy server to consume
// an egg, the prize is decided at once (a level-5 unit of one candidate for the legacy party), and the
// spinner runs through the candidates until the player stops it on the prize, whose info panel follows.
#pragma once

#include "core/model/Unit.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/WidgetLabel.h"
#include "engine/widgets/WidgetSprite.h"
#include "legacy/net/ServerHandler.h"
#include "legacy/world/ProfileBox.h"
#include "services/cache/MonsterData.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class WheelScreenController : public engine::Behaviour<WheelScreenController>, public ServerHandler {
public:
    static constexpr const char* kTemplate = "WheelScreenContainer";
    static constexpr int kCandidates = 5;
    static constexpr int kPrizeLevel = 5;
    // Seconds between two spin requests at the least.
    static constexpr float kSpinPause = 2.0f;

    enum class Status { Idle = 0, ConsumingEgg = 1, Spinning = 2, WaitingForWinner = 3, ShowingInfo = 4 };

    Status status = Status::Idle;
    bool usingGoldenEggs = false;
    std::vector<std::string> possibleMonstersInThisSession;
    std::map<std::string, std::shared_ptr<engine::Sprite>> frames;
    int spinnerIndex = 0;
    float spinnerTimer = 0, winnerTimer = 0, connectionTimer = 0, animTimer = 0;
    float pressedSpinButtonTimer = kSpinPause;
    std::shared_ptr<Unit> wonUnit;
    std::shared_ptr<MonsterData> loadedMonsterData;
    int animIndex = 0;

    engine::Ref<engine::GameObject> spinButton, backButton, infoBackButton, connectionBox, infoBox;
    std::shared_ptr<engine::Sprite> spinButtonSprite, stopButtonSprite;
    engine::Ref<engine::WidgetSprite> spinnerSprite, infoSprite, infoExpBar;
    std::vector<engine::Ref<engine::WidgetSprite>> infoSkillSlots;
    std::shared_ptr<engine::Sprite> infoActiveSkillSlotSprite, infoEmptySkillSlotSprite;
    engine::Ref<engine::WidgetLabel> eggsAmountLabel, connectionLabel, infoNameLabel, infoTypeLabel, infoRarenessLabel,
        infoHPLabel, infoMPLabel, infoATKLabel, infoDEFLabel, infoAGILabel, infoLevelLabel, infoEXPLabel;
    engine::Ref<ProfileBox> profileBox;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void ResponseReceived(const std::vector<std::string>& lines) override;

    void RefreshCandidates();
    void RefreshEggsAmountLabel();
    void RefreshSpinnerSprite();
    void SetSpinnerSprite(const std::shared_ptr<engine::Sprite>& sprite);
    void SpinButtonPressed();
    std::string PickWinner() const;
    int GetEggs() const;
    void LoadInfo(const std::shared_ptr<Unit>& unit);
    void InfoBackButtonPressed();
    void ExitButtonPressed();

    static void Register();

private:
    void Stop();
    void SetSpinPicture(const std::shared_ptr<engine::Sprite>& sprite);
};
