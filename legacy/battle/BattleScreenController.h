// The older battle screen: one monster against one, the player's party against an enemy party, drawn with
// sprites over a four-picture background. Everything it shows and changes runs through its command queue
// (the interpreter and the turn check in BattleScreenCommands.cpp, skills and statuses in
// BattleScreenSkills.cpp); this file's half holds set-up, the per-frame step, entries, boxes, menus, the
// sub-screens' call-backs, running away and the exits.
#pragma once

#include "core/model/InventoryEntry.h"
#include "core/model/Party.h"
#include "core/model/Unit.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "legacy/battle/BattleScreenReports.h"
#include "legacy/battle/Commands.h"
#include "legacy/battle/ParticipationTable.h"
#include "legacy/widgets/GeneralPromptBox.h"
#include "legacy/widgets/SpriteButton.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class BattleScreenController : public engine::Behaviour<BattleScreenController>,
                               public BattleScreenReports,
                               public SpriteButtonHandler,
                               public GeneralPromptBoxHandler {
public:
    static constexpr const char* kTemplate = "BattleContainer";
    static constexpr const char* kScene = "BattleScreen";

    BattleScreenController();

    // Scene references the template sets.
    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::GameObject> neptune;
    engine::Ref<engine::GameObject> skillBox;
    engine::Ref<engine::GameObject> playerStatusBox;
    engine::Ref<engine::GameObject> enemyStatusBox;
    engine::Ref<engine::GameObject> staminaBar;
    engine::Ref<engine::GameObject> battleMenu;
    engine::Ref<engine::GameObject> captureButton;
    engine::Ref<engine::GameObject> playerShadow;
    engine::Ref<engine::GameObject> enemyShadow;
    engine::Ref<engine::GameObject> battleground;
    engine::Ref<engine::GameObject> battlefield;
    engine::Ref<engine::GameObject> commentaryBox;
    engine::Ref<engine::GameObject> commentaryLabel;
    engine::Ref<engine::GameObject> animationDarkLayer;
    engine::Ref<engine::GameObject> backgroundGroundRenderer;
    engine::Ref<engine::GameObject> backgroundSkyRenderer;
    engine::Ref<engine::GameObject> backgroundBottomRightRenderer;
    engine::Ref<engine::GameObject> backgroundBottomLeftRenderer;
    engine::Ref<engine::GameObject> battlefieldGround;
    engine::Ref<engine::GameObject> playerMonster;
    engine::Ref<engine::GameObject> enemyMonster;
    engine::Ref<engine::AudioSource> audioSource;

    // Battle state.
    Party* playerParty = nullptr;
    // The older screens handed their party over (Core::battlePlayerParty): the battle fights with
    // Core::playerParty itself and its coins are the older counter, so levels, captures and coins reach the
    // older save. Any other opener fights with the live save's party.
    bool olderParty = false;
    std::shared_ptr<Party> enemyParty;
    std::shared_ptr<Unit> currentPlayerUnit;
    std::shared_ptr<Unit> currentEnemyUnit;
    int currentPlayerMonsterUnitIndex = 0;
    int currentEnemyMonsterUnitIndex = 0;
    ParticipationTable participationTable;
    bool trainerBattle = false;
    bool playerTurn = true;
    bool skillsCaptureAndMainButtonsActive = false;
    bool tryingToRun = false;
    bool runSuccess = false;
    bool statusBoxLabelsActive = true;
    float partySummonUnitDelay = 0.0f;
    int partySummonUnitIndex = 0;
    bool ignoreNextDamageHitAnimation = false;
    bool ignoreMirror = false;
    bool zoomed = false;
    bool goingToLose = false;
    float goingToLoseTimer = 0.0f;
    bool transitioningToGameOver = false;
    bool transitionedBack = false;
    Commands commands;
    float delayTimer = 0.0f;

    // Open sub-screens.
    engine::Ref<engine::GameObject> partySelector;
    engine::Ref<engine::GameObject> itemSelector;
    engine::Ref<engine::GameObject> chipSelector;
    engine::Ref<engine::GameObject> captureDrive;
    engine::Ref<engine::GameObject> postBattle;
    engine::Ref<engine::GameObject> generalPromptBox;

    engine::Vector3 originalPlayerMonsterPosition;
    engine::Vector3 originalEnemyMonsterPosition;
    engine::Vector3 originalPlayerShadowPosition;
    engine::Vector3 originalEnemyShadowPosition;
    float extraMasterScale = 0.0f;

    // The opener's enemy party; read and cleared at start.
    static std::shared_ptr<Party> enemyPartyToUse;
    static std::string backgroundToUse;
    static const engine::Vector3 originalBackScale;
    static const engine::Vector3 originalFrontScale;
    static const engine::Vector3 originalFrontScaleForBack;
    static const engine::Vector3 originalBackScaleForBack;
    static const engine::Vector3 extraShadowScaleForPlayerMonster;
    static engine::Vector3 backScale;
    static engine::Vector3 frontScale;
    static engine::Vector3 frontScaleForBack;
    static engine::Vector3 backScaleForBack;

    void Awake() override;
    void Start() override;
    void Update() override;

    // The interpreter and the turn check (BattleScreenCommands.cpp).
    void ExecuteNextCommand();
    void JumpFinished(bool returning, JumpTo& jump) override;
    void JumpFinished(bool returning, engine::GameObject& jumper);
    void CheckTurn();

    // Skills and statuses (BattleScreenSkills.cpp).
    void playerSelectedSkillAtIndex(int index) override;
    void forceSkill(int id) override;
    // Whether that side's unit may move now; when not, the commands that show why are queued.
    bool CheckIfCanUseSkill(bool ally);
    void ThinkEnemyAction();
    // Queues the whole script of one skill use (QueueSkill) and runs the queue.
    void ExecuteSkill(bool ally, const SkillDatabase::Entry& skill);
    void QueueSkill(bool ally, const SkillDatabaseEntry& skill);
    // Queues the status step of that side (QueueStatusEffect) and runs the queue.
    void CheckStatusEffect(bool ally);
    void QueueStatusEffect(bool ally);
    // The amount a hit deals: 5 times the effectiveness, nudged by the user's element buffers.
    static int DamageAmount(float effectiveness, const Unit& user);

    // Operations the commands use.
    void SummonMonster(const std::shared_ptr<Unit>& unit, bool ally);
    void updateStatusBoxWithUnit(engine::GameObject* statusBox, const Unit& unit);
    void updateStaminaBarWithUnit(const Unit& unit);
    void PerformZoom(bool zoomIn);
    void PerformDarkLayer();
    void PerformClearLayer();
    void InflictStatusEffect(bool ally, const std::string& name, int duration);
    void HideInterface();
    void ShowInterface();
    void ForcePartySelector();
    void ShowPostBattle();
    void DarkenStatusBoxLabels();
    void LightenStatusBoxLabels();
    void changeExtraMasterScale(float value);
    void performPartySummon();
    // The opening script, and the script of a switch to the unit at `index`.
    void QueueOpening();
    void QueuePartySummon(int index);

    // The player's menus.
    void partyButtonPressed() override;
    void itemsButtonPressed() override;
    void runButtonPressed() override;
    void spriteButtonPressed(SpriteButton& button) override;

    // Call-backs of the sub-screens.
    void partySelectorChoseUnitToSummon(int index);
    void partySelectorAppliedItemOnUnit();
    void partySelectorCloseButtonPressed();
    void itemSelectorChoseItem(InventoryEntry& item);
    void itemSelectorCloseButtonPressed();
    void chipSelectorChipChosen(int chip);
    void chipSelectorCloseButtonPressed();
    void captureDriveSucceeded();
    void captureDriveFailed();
    void generalPromptBoxCancelled(GeneralPromptBox& box) override;

    // Running away and the exits.
    void StartRunningAway();
    void PerformTransitionBackToFieldScreen();
    void ChangeToVelkMap();
    // The one way out of the battle (run, victory, the capture's end, defeat): back to the running older
    // field, else the live map, else the world screen; the battle's objects go in every case.
    void LeaveBattle(bool lost);
    // Hands the game back to the owner of the battle that is there: the running older field (its
    // BattleFinished or BattleLost), else the live map, else, on the battle's own scene, the world screen.
    // The results, capture and evolution screens leave the same way after the battle's object is gone.
    static void ReturnToOwner(bool lost);

    // Hooks of the tuning panel.
    engine::Vector3 PlayerMonsterDisplacementVector() const;
    engine::Vector3 EnemyMonsterDisplacementVector() const;
    float GetMonsterAnimationSpeed(bool player, const std::string& type) const;
    float GetPlayerMonsterAnimationSpeed(const std::string& type) const { return GetMonsterAnimationSpeed(true, type); }
    float GetEnemyMonsterAnimationSpeed(const std::string& type) const { return GetMonsterAnimationSpeed(false, type); }
    void MonsterDisplacementUpdated();
    void MonsterAnimationSpeedUpdated();
    engine::Vector2 GetMonsterFrameDimensions(bool player) const;
    void shadowZoomSliderValueChanged(float value);
    void SwitchZoom() { PerformZoom(!zoomed); }
    void ZoomIn() { PerformZoom(true); }
    void ZoomOut() { PerformZoom(false); }
    void doAttack();
    void doHit();
    void ChangeShadowType(int code) {}

    static void Register();

private:
    // The enemy or player side's unit, monster, shadow and status box; any side but "ALLY" is the enemy.
    std::shared_ptr<Unit>& UnitOf(const std::string& side);
    engine::GameObject* MonsterOf(bool ally) const;
    engine::GameObject* ShadowOf(bool ally) const;
    engine::GameObject* StatusBoxOf(bool ally) const;
    Party* PartyOf(bool ally) const;
    engine::Vector3 RestPosition(bool ally) const;
    // Runs one command; true when the interpreter goes on with the next.
    bool Run(const BattleCommand& command);
    void PlayEffect(const std::string& side, int id, bool mirrored);
    void FloatingLabel(const char* templateName, const std::string& text, engine::Color color,
                       engine::GameObject* over);
    void Jump(bool ally);
    void JumpBack(bool ally);
    void Hop(bool ally, engine::Vector3 to, int speed, bool returning);
    void PulseShadow(engine::GameObject& shadow, engine::Vector3 to, float seconds);
    // The skills with a presentation of their own queue it and set the effect delay; false for the others.
    bool SpecialPresentation(bool ally, const SkillDatabaseEntry& skill, bool hit, float& delay);
    void SetMenus(bool enabled);
    // Puts the tuning panel's scale slider at `value` when the panel is there.
    void SetTuningScaleSlider(float value);
    // Opens a sub-screen template under `root` after turning the menus off.
    engine::GameObject* OpenSubScreen(const char* templateName);
    void OpenPartySelector(int mode, InventoryEntry* item);
    void DestroySubScreen(engine::Ref<engine::GameObject>& screen);
    void LoadBackground();
    // Labels and hit effects waiting for the running interpreter to stop.
    std::vector<std::function<void()>>* pendingLabels_ = nullptr;
    void Prompt(const std::string& text, int frames, engine::Color color);
};
