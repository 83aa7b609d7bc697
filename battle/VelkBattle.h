// The live battle: one component on the root of the template "Velk/ENGINE/VelkBattleContainer" (tablets:
// "-IPAD"). The map opens it for wild, trainer and scripted battles and the online lobby for duels; it fights
// the live save's party against an enemy party and hands control back through the opener's return calls.
// Its operations are split by role over VelkBattle*.cpp.
#pragma once

#include "battle/BattleMatchLink.h"
#include "battle/MonsterAnimator.h"
#include "core/model/Party.h"
#include "core/model/Unit.h"
#include "engine/audio/AudioSource.h"
#include "engine/codec/Json.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class VelkBattleTooltip;
struct SkillDatabaseEntry;
struct MoveOutcome;

class VelkBattle : public engine::Component {
public:
    // Template paths; the opener adds kTabletSuffix when VelkSaveData::RunningIPad() answers yes. The
    // component sits on the template's root object.
    static constexpr const char* kTemplate = "Velk/ENGINE/VelkBattleContainer";
    static constexpr const char* kTabletSuffix = "-IPAD";
    // Tween groups killed when the battle object is destroyed.
    static constexpr const char* kLoopGroup = "battle_disposable_loop";
    static constexpr const char* kPostBattleGroup = "disposable_post_battle";
    static constexpr const char* kCoinsGroup = "EARN_COINS_SEQUENCE";
    static constexpr const char* kFanfareGroup = "VICTORY-FANFARE-SPECIAL-BGM";
    static constexpr int kBattleWonSwitch = 300;

    // Static settings shared by all battles.
    static std::string backgroundToUse;
    static int tutorial;
    static bool canShowEnemyPartySize;
    static engine::Vector3 abstractLinesMovement;
    static engine::Vector3 abstractRayAMovement;
    static engine::Vector3 abstractRayBMovement;

    VelkBattle();
    ~VelkBattle() override;

    // Hand-over and per-battle flags.
    bool debug = false;
    bool trainerBattle = false;
    bool allowRun = true;
    bool allowCapture = true;
    bool allowItems = true;
    bool allowDefeat = false;
    bool incomingOnlineBattle = false;
    // The match of an online battle, handed over with incomingOnlineBattle by whoever opens it.
    std::shared_ptr<BattleMatchLink> incomingMatch;
    bool RunningIPhoneX = false;
    engine::Json inventoryBackup;
    bool gyroEnabled = true;

    // The parties (the player's is the live save's own party) and what is on stage.
    std::shared_ptr<Party> playerParty;
    std::shared_ptr<Party> enemyParty;
    int playerMonsterIndex = 0;
    int enemyMonsterIndex = 0;
    MonsterAnimator playerAnimator;
    MonsterAnimator enemyAnimator;
    engine::Ref<engine::Image> playerDisplay;
    engine::Ref<engine::Image> enemyDisplay;
    engine::Ref<engine::GameObject> playerShadow;
    engine::Ref<engine::GameObject> enemyShadow;
    std::shared_ptr<engine::Sequence> playerShadowTween;
    std::shared_ptr<engine::Sequence> enemyShadowTween;
    engine::Vector3 originalPlayerLocalPosition;
    engine::Vector3 originalEnemyLocalPosition;
    engine::Vector3 originalPlayerLocalScale;
    engine::Vector3 originalEnemyLocalScale;
    engine::Vector3 basePlayerLocalPosition{-250, 140, 0};
    engine::Vector3 baseEnemyLocalPosition{300, 300, 0};
    engine::Vector3 basePlayerShadowLocalPosition{-240, 162, 0};
    engine::Vector3 baseEnemyShadowLocalPosition{290, 330, 0};
    engine::Ref<engine::Text> monsterNameLabel;
    // Enemy party index -> player party indexes that were on stage against that unit.
    std::map<int, std::vector<int>> battleParticipation;
    std::vector<int> experienceRewards;
    int coinsToEarn = 0;
    bool enemyHasRebornMonsters = false;
    std::vector<std::shared_ptr<Unit>> evolutionQueue;
    int nextSkillToLearn = -1;
    std::vector<bool> levelUpIndexes;
    int lastPlayerSkillID = 1;
    int lastEnemySkillID = -1;
    bool capturedEnemyMonster = false;
    int zarntrapAttempts = 0;

    // Background and stage layers.
    engine::Ref<engine::GameObject> background;
    engine::Ref<engine::Image> backgroundSky;
    engine::Ref<engine::Image> backgroundGround;
    engine::Ref<engine::Image> backgroundCover;
    engine::Ref<engine::Image> backgroundBottomLeft;
    engine::Ref<engine::Image> backgroundBottomRight;
    engine::Ref<engine::GameObject> sky;
    engine::Ref<engine::GameObject> ground;
    engine::Ref<engine::GameObject> cover;
    engine::Ref<engine::GameObject> bottomLeft;
    engine::Ref<engine::GameObject> bottomRight;
    engine::Vector3 skyOriginalPosition;
    engine::Vector3 groundOriginalPosition;
    engine::Vector3 coverOriginalPosition;
    engine::Vector3 bottomLeftOriginalPosition;
    engine::Vector3 bottomRightOriginalPosition;
    engine::Ref<engine::GameObject> abstractLinesContainer;
    engine::Ref<engine::GameObject> abstractLine1;
    engine::Ref<engine::GameObject> abstractLine2;
    engine::Ref<engine::GameObject> abstractRayA1;
    engine::Ref<engine::GameObject> abstractRayA2;
    engine::Ref<engine::GameObject> abstractRayB1;
    engine::Ref<engine::GameObject> abstractRayB2;
    std::vector<engine::Ref<engine::GameObject>> onlineFlashes;
    engine::Ref<engine::GameObject> bottomAnimationsPanel;
    engine::Ref<engine::GameObject> topAnimationsPanel;
    engine::Ref<engine::Image> animationDarkLayer;
    engine::Ref<engine::GameObject> damageLabelsContainer;
    engine::Ref<engine::GameObject> playerDamageLabelTemplate;
    engine::Ref<engine::GameObject> enemyDamageLabelTemplate;
    engine::Ref<engine::Image> solidLayer;
    std::shared_ptr<engine::Sprite> RegularZarnTrapSprite;

    // Command boxes and menus.
    engine::Ref<engine::GameObject> actionsBox;
    engine::Ref<engine::GameObject> skillsBox;
    engine::Ref<engine::GameObject> captureBox;
    std::array<engine::Ref<engine::Image>, 4> skillIcons;
    engine::Ref<engine::Button> captureButton;
    engine::Ref<engine::Button> partyButton;
    engine::Ref<engine::Button> itemsButton;
    engine::Ref<engine::Button> runButton;
    engine::Ref<engine::Image> runButtonDisplay;
    engine::Ref<engine::Image> inventoryButtonDisplay;
    engine::Ref<engine::GameObject> partyBox;
    engine::Ref<engine::GameObject> useItemBox;
    engine::Ref<engine::GameObject> useItemErrorBox;
    engine::Ref<engine::GameObject> partyMenu;
    std::vector<engine::Ref<engine::GameObject>> partySlots;
    engine::Ref<engine::GameObject> partyCursor;
    engine::Ref<engine::GameObject> partyExitButton;
    engine::Ref<engine::GameObject> partyBlackWindow;
    engine::Ref<engine::GameObject> inventoryScreen;
    engine::Ref<engine::GameObject> runScreen;
    engine::Ref<engine::GameObject> runYesButton;
    engine::Ref<engine::GameObject> runNoButton;
    engine::Ref<engine::Text> runLabel;
    bool runningAway = false;
    engine::Ref<engine::GameObject> restingScreen;
    engine::Ref<engine::Text> restingScreenLabel;
    engine::Ref<VelkBattleTooltip> tooltip;
    int steamCursorIndex = -1;
    int SteamSavedSkillIndex = -1;
    int monsterIndex = 0;
    engine::Ref<engine::GameObject> bottomBar;
    engine::Ref<engine::Text> bottomBarLabel;

    // Status boxes.
    engine::Ref<engine::GameObject> playerStatusBox;
    engine::Ref<engine::GameObject> enemyStatusBox;
    engine::Ref<engine::Text> staminaLabel;
    engine::Ref<engine::GameObject> playerModifierTemplate;
    engine::Ref<engine::GameObject> enemyModifierTemplate;
    engine::Ref<engine::GameObject> trainerBox;
    std::vector<engine::Ref<engine::Image>> trainerSlotDisplays;
    std::vector<engine::Ref<engine::Image>> playerSlotDisplays;
    std::shared_ptr<engine::Sprite> trainerSlotSprite;
    engine::Ref<engine::GameObject> playerPartyBox;
    engine::Ref<engine::AudioSource> lowHPSource;
    float lowHPTimer = 0;

    // Capture.
    engine::Ref<engine::GameObject> zarnTrapSelector;
    engine::Ref<engine::GameObject> zarnTrapNotification;
    engine::Ref<engine::Text> zarnTrapNotificationLabel;
    engine::Ref<engine::GameObject> zarntrapContainer;
    engine::Ref<engine::GameObject> backCaptureAnimationContainer;
    engine::Ref<engine::GameObject> frontCaptureAnimationContainer;
    engine::Ref<engine::Text> regularZarnTrapAmountLabel;
    engine::Ref<engine::Text> goldenZarnTrapAmountLabel;
    engine::Ref<engine::GameObject> zarnTrapBuyScreen;
    engine::Ref<engine::GameObject> zarnTrapBuyWindow;
    engine::Ref<engine::GameObject> zarnTrapBuyYes;
    engine::Ref<engine::GameObject> zarnTrapBuyNo;
    engine::Ref<engine::GameObject> zarnTrapRegularButton;
    engine::Ref<engine::GameObject> zarnTrapGoldenButton;

    // Victory.
    engine::Ref<engine::GameObject> victoryLogBox;
    engine::Ref<engine::GameObject> postBattleScreen;
    engine::Ref<engine::GameObject> postBattleSlotTemplate;
    engine::Ref<engine::GameObject> postBattleCover1;
    engine::Ref<engine::GameObject> postBattleCover2;
    engine::Ref<engine::GameObject> postBattleCover3;
    engine::Ref<engine::GameObject> skillTreeWindow;
    engine::Ref<engine::Text> coinsEarnedLabel;
    engine::Ref<engine::Text> totalCoinsLabel;
    engine::Ref<engine::Text> totalEXPLabel;

    // Tutorial overlay with the children "Arrow1" and "Arrow2", and the hint box (a text inside) that a
    // refused press in the capture lesson shows.
    engine::Ref<engine::GameObject> tutorialScreen;
    engine::Ref<engine::GameObject> tutorialHint;

    // Online duels.
    std::shared_ptr<BattleMatchLink> online;
    std::function<void()> lobbyReturn;
    engine::Ref<engine::GameObject> onlineStatusBox;
    engine::Ref<engine::Text> onlineStatusLabel;
    engine::Ref<engine::GameObject> onlineFinishScreen;
    engine::Ref<engine::Text> onlineFinishResultLabel;
    engine::Ref<engine::Text> onlineFinishDescriptionLabel;
    engine::Ref<engine::Text> playerOnlineUsernameLabel;
    engine::Ref<engine::Text> enemyOnlineUsernameLabel;
    int myInactiveTurns = 0;
    int enemyInactiveTurns = 0;
    // Set by the first finish of an online battle; a second one changes nothing.
    bool onlineConcluded = false;
    // A ranked finish's points line waits for the server's verdict on the result: the verdict, the reason
    // line and the points line the result earns once taken.
    std::function<BattleMatchLink::Judgement()> onlineJudgement;
    std::string onlineReasonText;
    std::string onlinePointsText;
    // Online: from the battle's creation until the first turn is given, and from the start of a move until
    // its hand-over has run the next side's status tick. The opponent's commands wait meanwhile, so that
    // none is judged before the battle knows whose turn it is, and two moves, or a move and the opening's
    // hand-over, never play at once. (Offline nothing reads it.)
    bool stageBusy = true;

    // Tilt.
    float gyroscopeHorizontalMovement = 0;
    float gyroscopeVerticalMovement = 0;

    // Lifecycle: creation (Awake), start-up (Start), the per-frame step, teardown.
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The two steps every Part shows and hides the command boxes with.
    void ShowCommandBoxes();
    void HideCommandBoxes();

    // Stage.
    void LoadBackground();
    void SummonBattler(bool ally, int partyIndex, bool clearCache, bool onlineEnemySummonFromParty,
                       bool onlineEnemyForced);

    // Skills.
    void SkillButtonPressed(int index);
    void PerformSkill(bool ally, int skillID, int enemyOnlineNonce);

    // End of a move.
    void SkillExecutionFinished(bool ally);
    float InterpretStatusEffect(bool ally, bool decreaseTimer, bool tryingToPerformMove,
                                bool fromAllySkillExecutionFinished);
    void KillEnemyButtonPressed();

    // Player's commands.
    void PartyButtonPressed(bool force);
    void PartySlotPressed(int index);
    void PartyExitButtonPressed();
    void ItemsButtonPressed();
    void InventoryClosed(bool usedAnItem);
    void RunButtonPressed();
    void RunYesPressed();
    void RunNoPressed();
    void RestingYesPressed();
    void RestingNoPressed();
    void ReloadSkillIcons();
    void UpdateGyroscope();
    void EchoObject(engine::GameObject& original);
    static int ConvertFontSize(int fontSize);
    void Previous4Skills();
    void Next4Skills();
    void PreviousMonsterPressed();
    void NextMonsterPressed();
    void AttackButtonPressed();
    void HitButtonPressed();

    // Status boxes.
    void RefreshStatusBoxes();

    // The desktop edition's part (VelkBattleNavigation.cpp): keys and a gamepad drive the commands with the
    // desktop cursor, whose place is steamCursorIndex: 0-3 the skills, 4-7 capture, backpack, party and run,
    // 10-11 the two traps, 20-25 the party slots, 30-31 the run prompt's yes and no, -1 none. Each does
    // nothing, or answers as a touch screen does, in the phone and tablet editions.
    // The per-frame key step.
    void UpdateSteamControl();
    // Shows the cursor at steamCursorIndex (and its skill's tooltip).
    void RefreshSteamCursor();

    // Victory and the post-battle pager.
    void PerformVictory();
    void PostBattleNextButtonPressed();
    void FakeVictoryPressed();
    void FakeDefeatPressed();
    void VictoryLogDismissed();

    // Capture throw.
    void CaptureButtonPressed();
    void ZarnTrapRegularPressed();
    void ZarnTrapGoldenPressed();
    void ZarnTrapExitPressed();
    void ZarnTrapBuyYesPressed();
    void ZarnTrapBuyNoPressed();
    void ThrowZarnTrap(bool golden);

    // Online hooks, called by the match.
    void GrantMeOnlineTun();
    void OnlineOpponentResting();
    void OnlineOpponentInactiveGaveTurn();
    void OnlineOpponentTookTurn();
    void OnlineOpponentBlockedByStatusEffect();
    void OnlineOpponentWinsIDidntPickAReplacement();
    void OnlineOpponentInactive();
    void LoseByApplicationSuspension();
    void OnlineFinishOKPressed();
    // What the match checks before it applies an opponent's command: whether the opponent's turn runs,
    // whether its active unit has the skill in a filled slot, whether it may bring out the unit at `index`
    // (a living one, not the active one for a free switch), and whether the local turn has run out or is
    // within 5 s of it, so that the opponent may take it.
    bool OnlineOpponentsTurn() const;
    bool OnlineOpponentHasSkill(int skillID) const;
    bool OnlineOpponentMaySummon(int index, bool forced) const;
    bool OnlineTakeTurnDue() const;
    // The rules the opponent's commands are held to beyond the turn: its active unit cannot act under a
    // blocking status; it pays a skill's stamina (taken from its unit here, as its own game takes it); a
    // forced switch only replaces a fainted unit; the opponent's win for a replacement not chosen only comes
    // once the local turn has run out (within the same 5 s); while the local unit stands it is the local win.
    bool OnlineOpponentBlocked() const;
    bool OnlineOpponentPaysFor(int skillID);
    bool OnlineOpponentMustReplace() const;
    bool OnlineReplacementTimeRanOut() const;
    // A command the rules forbid, on the opponent's turn: logged, and the turn ends as after a failed move.
    void OnlineOpponentMoveFailed(const std::string& why);

    // The unit on stage of a side; null when its index is outside its party.
    Unit* PlayerUnit() const;
    Unit* EnemyUnit() const;

    struct StatusShow;

private:
    struct Move;
    struct SummonCapture;

    // Runs `callback` after `seconds` (at once for 0 or less), bound to this battle's life: nothing happens
    // once it is gone.
    std::shared_ptr<engine::Sequence> After(float seconds, std::function<void()> callback);
    // A new empty sequence bound to this battle's life.
    std::shared_ptr<engine::Sequence> NewSequence();
    std::shared_ptr<Unit> PlayerUnitShared() const;
    std::shared_ptr<Unit> EnemyUnitShared() const;
    static std::string Text(const std::string& file, int line);
    static std::string WithValue(std::string text, std::string_view placeholder, const std::string& value);
    static bool ExperienceShareEquipped();

    // Start-up.
    void FirstTurn();
    void ShowTutorialArrows();
    void EndWithoutFight(bool playerWins);
    // Whether the capture lesson's one allowed action, a golden trap thrown, can be taken.
    bool CaptureLessonPlayable() const;
    // The error sound of a refused press; in the capture lesson also the hint saying what to do.
    void RefusePress();

    // Stage.
    void SummonFinalStep(bool ally, const std::shared_ptr<SummonCapture>& capture, bool onlineEnemySummonFromParty,
                         bool onlineEnemyForced);
    void StartShadowPulse(bool ally);
    bool OnlineLocalMovesFirstAgainst(int enemyIndex) const;

    // Moves.
    std::shared_ptr<engine::Sequence> JumpTowardTarget(const Move& move);
    void JumpBack(const Move& move);
    std::shared_ptr<engine::Sequence> Dodge(const Move& move);
    void StageSkill(const Move& move, const std::shared_ptr<engine::Sequence>& sequence);
    void SpinAboutVerticalAxis(engine::Image& picture);
    void AfterImage(engine::Image& picture, float side);
    void PlaySkillEffect(const Move& move);
    void ApplyDamage(const Move& move, const MoveOutcome& outcome);
    void FailedLabel(bool ally);
    int TemplateFontSize(bool playerSide) const;
    engine::Transform* BehindPanel() const;
    // A world position 130 units higher in the stage's own measure.
    engine::Vector3 Raised(engine::Vector3 worldPosition) const;
    void FloatingLabel(bool playerSide, const std::string& text, engine::Color color, int fontSize,
                       engine::Vector3 jump, float power, int jumps);
    void BlinkPicture(engine::Image& picture);
    void Flicker(engine::Image& picture);
    void Faint(bool ally);

    // Turns.
    void EnemyTurn(const std::string& recentStatus);
    void PlayerTurn();
    void ShareExperience();
    // A lost battle leaves no trace: statuses and buffers cleared, the party restored, the items given back.
    void UndoBattleForDefeat();
    void OfflineDefeat();
    void ShowStatusTick(bool ally, const std::shared_ptr<Unit>& unit, const StatusShow& show, bool tryingToPerformMove);

    // The desktop edition's part (VelkBattleNavigation.cpp), private steps.
    // The party menu has no black backdrop on the desktop.
    void ArrangeForKeys();
    // Moves the cursor to place `index`, or takes it away.
    void KeyCursorTo(int index);
    void KeyCursorOff();
    // The opened party menu starts with the cursor on the unit on stage.
    void KeysOnPartyMenu();
    // Phones point at the unit on stage with the party menu's own bobbing arrow; the desktop cursor stands in.
    static bool TouchPartyCursor();
    // Keys come back to the skill last chosen.
    void KeysRememberSkill(int index);
    // The desktop rests at once when stamina runs short; phones ask first.
    static bool RestsWithoutAsking();
    // Only the phone editions sell golden traps from the battle when none is left.
    static bool SellsGoldenTraps();

    // Commands and status boxes.
    void FillPartySlot(engine::GameObject& slot, const Unit& unit, float pictureScale);
    void ShowDeveloperMonster();
    void SetAlarm(bool on);

    // Victory.
    void StartCoinCounter(int total, int toCount);
    int GrantExperience();
    void BuildPostBattleSlots();
    void ShowLevelUp(Unit& unit);
    void ClosePostBattle();

    // Capture.
    void CloseBuyPrompt(const engine::Ref<engine::GameObject>& first, const engine::Ref<engine::GameObject>& second);
    void DismissZarnTrapNotification();

    // Online.
    bool IsOnline() const { return online != nullptr; }
    bool AgainstBot() const;
    bool OnlineFinished() const;
    void GiveLocalTurn();
    void GiveOpponentTurn();
    void ShowLocalBoxes();
    void HideLocalChoices();
    void SendSimple(const char* type);
    void SetOnlineStatusLine(int line);
    // The turn timer of the per-frame step; false when the step ends here (the finish screen shows).
    bool UpdateOnlineTimer();
    void OnlineFinish(bool victory, int reasonLine, bool stopMusicAtOnce);
    // The finish screen's description: the reason line, then the points line, or while the server has not
    // taken the ranked result, what it made of it.
    void ShowOnlineDescription();
};
