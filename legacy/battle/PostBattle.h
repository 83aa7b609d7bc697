// The results of a won older battle: coins credited at once, experience shared out among the units that
// fought, both counted up on screen over 120 steps after a 20-frame wait, units levelled and taught skills as
// their experience fills; then one panel per levelled unit and per learned skill, and the evolution check.
#pragma once

#include "core/model/Party.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "legacy/battle/ParticipationTable.h"
#include "legacy/widgets/SpriteButton.h"
#include "services/cache/MonsterData.h"

#include <deque>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class BattleScreenController;

class PostBattle : public engine::Behaviour<PostBattle>, public SpriteButtonHandler {
public:
    static constexpr const char* kTemplate = "PostBattle";
    static constexpr const char* kNameLabelTemplate = "CommonVipnaLabel";
    static constexpr int kSteps = 120;
    static constexpr int kDelayFrames = 20;
    static constexpr int kCoinsPerLevel = 4;
    static constexpr int kExperiencePerLevel = 110;
    static constexpr int kTopLevel = 99;

    enum class Stage { ShowingExperience = 0, ExperienceShown = 1, ShowingLevelUp = 2 };

    engine::Ref<engine::GameObject> WidgetRoot;
    engine::Ref<engine::GameObject> nextButton;
    engine::Ref<engine::GameObject> experienceScreen;
    engine::Ref<engine::GameObject> levelUpScreen;
    engine::Ref<engine::GameObject> skillScreen;
    engine::Ref<engine::GameObject> totalExperienceLabel;
    engine::Ref<engine::GameObject> coinsLabel;
    engine::Ref<engine::GameObject> totalCoinsLabel;
    // One per party position; each has the children "ExpBar" (drawn by its x scale) and "LevelLabel".
    std::vector<engine::Ref<engine::GameObject>> faceSlots;
    engine::Ref<engine::GameObject> levelUpNameLabel;
    engine::Ref<engine::GameObject> levelUpOldLevelLabel;
    engine::Ref<engine::GameObject> levelUpNewLevelLabel;
    engine::Ref<engine::GameObject> oldHPLabel, oldMPLabel, oldDefLabel, oldAtkLabel, oldAgiLabel;
    engine::Ref<engine::GameObject> newHPLabel, newMPLabel, newDefLabel, newAtkLabel, newAgiLabel;
    engine::Ref<engine::GameObject> skillDescriptionLabel;
    std::shared_ptr<engine::Sprite> levelUpTag;
    // Kept so that a battle finished on the live map or the world screen leaves through the battle's exit.
    engine::Ref<BattleScreenController> battleScreenController;

    float displayedGainedGold = 0;
    float displayedGold = 0;
    float goldSteps = 0;
    int delayTimer = 0;
    int stepsTaken = 0;
    Stage stage = Stage::ShowingExperience;
    Party party;

    // One party position's share of the experience, as the count hands it out.
    struct Share {
        int position = 0;
        int total = 0;
        float step = 0;
        float pending = 0;
        int awarded = 0;
    };
    // In the order the positions first received experience.
    std::vector<Share> shares;
    // Position -> level before its first level-up here, in the order the units levelled.
    std::vector<std::pair<int, int>> levelUpTable;
    // Position -> skill ids learned here, in order.
    std::map<int, std::deque<int>> learnedSkillsTable;
    std::shared_ptr<MonsterData> currentMonsterDataBeingDisplayed;
    engine::Ref<engine::GameObject> currentMonsterBeingDisplayedOnLevelUp;
    int indexOfLastMonsterLevelUpInfoShown = -1;

    void Load(const Party& shown, const ParticipationTable& participationTable);
    void Start() override;
    void Update() override;
    void spriteButtonPressed(SpriteButton& button) override;

    void takeStepForShowingExperience();
    void LoadLevelUpInfo(int unitIndex, int unitOriginalLevel);
    void LoadSkillInfo(int skillID);
    void RemoveNameLabels();
    void CheckForEvolutions();

private:
    void Award(Share& share, float amount);
    void LevelUp(int position, Unit& unit);
    void RefreshBars();
    void ShowNextLevelUp();
    // Puts the shown party back where the battle took it from and leaves through the battle's owner.
    void Leave();
    // The battle fought with the older screens' party: the party and the coins are the older ones.
    bool OlderParty() const;
    int Coins() const;
    void SetCoins(int coins) const;
    void StoreParty() const;
};
