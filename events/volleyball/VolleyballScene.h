// The volleyball mini-game ("VolleyballScene"): a marker sweeps along a meter and a Stop press near its
// middle returns the opponent's ball. A typed tutorial leads into the match; three good hits in a row win a
// point, a miss gives the opponent one, and the first side with three stars wins. The end stores a map
// position (and on a victory story switch 110) in the live save and loads the map scene again.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "events/volleyball/VolleyballDialog.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class VolleyballScene : public engine::Behaviour<VolleyballScene> {
public:
    static constexpr const char* kScene = "VolleyballScene";
    static constexpr const char* kTutorialText = "story/093-volleyball-tutorial";
    static constexpr const char* kUiText = "ui/volleyball";
    static constexpr int kStopCaptionLine = 25;
    static constexpr const char* kMusic = "X-SCENE-VOLLEYBALL";
    static constexpr const char* kMovingStopTween = "moving_stop";
    static constexpr int kVictorySwitch = 110;
    // Where the player is put after the match.
    struct Landing {
        int map;
        int x;
        int y;
    };
    static constexpr Landing kVictoryLanding{103, 13, 5};
    static constexpr Landing kDefeatLanding{102, 12, 6};
    static constexpr int kIdleFrames = 8;
    static constexpr int kStarsToWin = 3;
    static constexpr float kTutorialWindow = 65.0f;
    static constexpr float kMatchWindow = 150.0f;
    static constexpr float kTurnAt = 360.0f;
    static constexpr float kMarkerStepSeconds = 0.01f;
    static constexpr float kDesktopMarkerFactor = 1.65f;
    static constexpr float kIdleFrameSeconds = 0.04f;

    // What the remote value "system-volleyball" does at the start: the frame rate (0: unchanged) and, at
    // 0.5 s, the cover fade and the allowed orientations.
    enum class Rotation { Unchanged, PortraitOnly, BothPortraits };
    struct StartRow {
        int value;
        int frameRate;
        bool fade;
        Rotation rotation;
    };
    static const std::vector<StartRow>& StartTable();

    // What a tap on a complete message does, by its trigger code.
    enum class Action { ShowLine, DemoServe, ShowMeter, StopSlideIn, Rally };
    struct TriggerRow {
        int code;
        Action action;
        // The line shown next (ShowLine, ShowMeter), or none.
        int line;
        // Rally: the ball is put back first, and the range the marker's speed is drawn from.
        bool resetBall;
        float lowSpeed;
        float highSpeed;
        // Rally: the stars are shown.
        bool showStars;
    };
    static const std::vector<TriggerRow>& TriggerTable();

    // The serve's steps, in seconds from the tap.
    enum class ServeStep { BallJump, OpponentJump, Spike, FollowUp };
    struct ServeRow {
        float time;
        ServeStep step;
    };
    static const std::vector<ServeRow>& ServeTable();
    // The follow-up of the tutorial's demonstration serve (code 3) comes later.
    static constexpr float kDemoFollowUp = 0.85f + 0.6f;

    // After a point: the line shown after the pause, or none (the match ends).
    struct PointRow {
        bool player;
        int score;
        float pause;
        int line;
    };
    static const std::vector<PointRow>& PointTable();

    // Scene elements.
    engine::Ref<engine::Image> court;
    engine::Ref<engine::Image> player;
    engine::Ref<engine::Image> enemy;
    engine::Ref<engine::Image> ball;
    engine::Ref<engine::Image> darkLayer;
    engine::Ref<engine::Image> meter;
    engine::Ref<engine::Image> arrow;
    engine::Ref<engine::Image> flash;
    engine::Ref<engine::Image> black;
    engine::Ref<engine::Image> solidLayer;
    engine::Ref<engine::Button> stopButton;
    engine::Ref<engine::Text> stopLabel;
    engine::Ref<VolleyballDialog> dialog;
    engine::Ref<engine::GameObject> starsContainer;
    std::array<engine::Ref<engine::Image>, kStarsToWin> playerStars;
    std::array<engine::Ref<engine::Image>, kStarsToWin> enemyStars;
    std::shared_ptr<engine::Sprite> goldStarSprite;
    std::vector<std::shared_ptr<engine::Sprite>> playerIdleSprites;
    std::vector<std::shared_ptr<engine::Sprite>> enemyIdleSprites;

    // State.
    int playerIndex = 0;
    int enemyIndex = 0;
    bool playerReversing = false;
    bool enemyReversing = false;
    float timer = 0.0f;
    bool movingArrow = false;
    bool arrowRight = false;
    float arrowSpeed = 12.0f;
    float arrowMoveTimer = 0.0f;
    bool tutorial = true;
    int playerScore = 0;
    int enemyScore = 0;
    int goodHits = 0;

    void Start() override;
    void Update() override;

    void StopButtonPressed();
    void RefreshDisplays();

    // Desktop edition (VolleyballNavigation.cpp; nothing on phones and tablets): the action or cancel key
    // taps the dialog, and the action key presses Stop once it has slid in.
    bool KeysTapDialog() const;
    void KeysPressStop();

    static void Register();

private:
    void ApplyStartValue(int value);
    void LoadPictures();
    void OnTrigger(int code);
    void Serve(const TriggerRow& row);
    void RallyStart(float lowSpeed, float highSpeed);
    void SlideInStop(bool withId);
    void HideMeter();
    void StopMarker();
    void TutorialHit();
    void GoodHit(bool wonRally);
    void Miss();
    void OpponentReturn();
    void GivePoint(bool toPlayer);
    void EndMatch(bool victory);
    void ShowLine(int line);
    static void StepIdle(int& index, bool& reversing);
};
