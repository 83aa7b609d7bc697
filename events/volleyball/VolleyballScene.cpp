/*
 * Runs a volleyball match as a chain of dialogue lines, trigger codes and timed tween sequences. A
 * line carries its own number as trigger code; a tap on the finished line sends it to OnTrigger,
 * whose table shows another line or starts a serve. A rally serve ends with a moving marker and
 * the Stop button, and StopButtonPressed judges how far the marker is from the centre. Hits and
 * misses lead to GivePoint, which shows the next line or ends the match and loads the map. Delayed
 * callbacks that touch the scene hold a Ref and test it first.
 */
#include "events/volleyball/VolleyballScene.h"

#include "core/config/Update2023.h"
#include "core/save/VelkSaveData.h"
#include "engine/codec/Utf8.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/random/Random.h"
#include "engine/render/ColorTweens.h"
#include "engine/render/Screen.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "events/cutscenes/CutscenePictures.h"
#include "platform/ByEdition.h"
#include "services/music/MusicPlayer.h"
#include "services/text/GameStrings.h"

#include <algorithm>
#include <cmath>

namespace {

// Picture names are appended directly, so the closing slash is needed.
constexpr const char* kPictures = "Velk/PROJECT/resources/pictures/VOLLEYBALL/";
// The map scene the match returns to (the tablet twin on tablets).
constexpr const char* kMapScene = "VelkMapScene";
constexpr const char* kMapSceneIPad = "VelkMapScene-IPAD";
// Where Serve puts the ball back for the trigger rows that ask for a reset.
constexpr engine::Vector3 kBallHome{45.0f, 260.0f, 0.0f};
constexpr float kStopSlide = 500.0f;

using engine::Ease;
using engine::TransformTweens;
using engine::Tweens;

// Silent when there is no music player.
void Sound(const char* name, int channel) {
    if (MusicPlayer::instance) {
        MusicPlayer::instance->PlaySoundEffect(name, channel);
    }
}

// Takes null, so callers can pass a reference's get() without a test.
void SetShown(engine::Component* element, bool shown) {
    if (element) {
        element->gameObject().SetActive(shown);
    }
}

std::shared_ptr<engine::Sprite> Picture(const std::string& name) {
    return CutscenePictures::Decode(kPictures + name, {0.5f, 0.5f});
}

// The sprite is set first because the native size comes from it. A missing sprite leaves the old
// picture and size in place.
void ShowSized(engine::Image* image, const std::shared_ptr<engine::Sprite>& sprite) {
    if (image && sprite) {
        image->SetSprite(sprite);
        image->SetNativeSize();
    }
}

} // namespace

// Maps the configured start value to a frame rate and a rotation rule. A rate of 0 leaves the
// frame rate alone: value 4 sets 30 and both portraits, value 5 changes neither. Value 3 has no
// row, and ApplyStartValue then does nothing.
const std::vector<VolleyballScene::StartRow>& VolleyballScene::StartTable() {
    static const std::vector<StartRow> rows{
        {0, 0, true, Rotation::PortraitOnly},  {1, 30, true, Rotation::PortraitOnly},
        {2, 0, true, Rotation::BothPortraits}, {4, 30, true, Rotation::BothPortraits},
        {5, 0, true, Rotation::Unchanged},     {6, 30, true, Rotation::Unchanged},
    };
    return rows;
}

// The script of the match, by the code of the line just tapped. Codes 1 to 9 are the tutorial up
// to the first rally. Codes 10 to 12 and 13 to 15 follow the player's first and second point, 16
// to 17 and 18 to 19 the opponent's. Each of these runs ends in a Rally with its own range of
// marker speeds, such as 16 to 24 for code 19. The first lines here must agree with the ones in
// PointTable.
const std::vector<VolleyballScene::TriggerRow>& VolleyballScene::TriggerTable() {
    static const std::vector<TriggerRow> rows{
        {1, Action::ShowLine, 2, false, 0, 0, false},   {2, Action::ShowLine, 3, false, 0, 0, false},
        {3, Action::DemoServe, 4, false, 0, 0, false},  {4, Action::ShowMeter, 5, false, 0, 0, false},
        {5, Action::ShowLine, 6, false, 0, 0, false},   {6, Action::StopSlideIn, 0, false, 0, 0, false},
        {7, Action::ShowLine, 8, false, 0, 0, false},   {8, Action::ShowLine, 9, false, 0, 0, false},
        {9, Action::Rally, 0, false, 12, 18, true},     {10, Action::ShowLine, 11, false, 0, 0, false},
        {11, Action::ShowLine, 12, false, 0, 0, false}, {12, Action::Rally, 0, true, 15, 19, false},
        {13, Action::ShowLine, 14, false, 0, 0, false}, {14, Action::ShowLine, 15, false, 0, 0, false},
        {15, Action::Rally, 0, true, 16, 22, false},    {16, Action::ShowLine, 17, false, 0, 0, false},
        {17, Action::Rally, 0, true, 16, 23, false},    {18, Action::ShowLine, 19, false, 0, 0, false},
        {19, Action::Rally, 0, true, 16, 24, false},
    };
    return rows;
}

// Seconds from the start of a serve. The spike at 0.85 s moves the ball for 0.4 s, so it arrives
// at 1.25 s, and the follow-up at 1.35 s comes just after.
const std::vector<VolleyballScene::ServeRow>& VolleyballScene::ServeTable() {
    static const std::vector<ServeRow> rows{
        {0.0f, ServeStep::BallJump},
        {0.6f, ServeStep::OpponentJump},
        {0.85f, ServeStep::Spike},
        {0.85f + 0.5f, ServeStep::FollowUp},
    };
    return rows;
}

const std::vector<VolleyballScene::PointRow>& VolleyballScene::PointTable() {
    static const std::vector<PointRow> rows{
        {true, 1, 1.0f, 10},  {true, 2, 1.0f, 13},  {true, 3, 2.5f, 0},
        {false, 1, 1.0f, 16}, {false, 2, 1.0f, 18}, {false, 3, 2.5f, 0},
    };
    return rows;
}

void VolleyballScene::Start() {
    ApplyStartValue(Update2023::GetInt("system-volleyball", 1));
    auto sequence = Tweens::NewSequence();
    sequence->SetTarget(*this);
    sequence->InsertCallback(1.0f, [] {
        if (MusicPlayer::instance) {
            MusicPlayer::instance->FadeInMapBGM(kMusic, 5.0f);
        }
    });
    // Must come before RefreshDisplays, which picks its sprites from the lists filled here.
    LoadPictures();
    RefreshDisplays();
    if (stopLabel) {
        stopLabel->SetText(GameStrings::Get(kUiText, kStopCaptionLine));
    }
    // The first line starts the whole chain; from then on taps drive it.
    sequence->InsertCallback(1.5f, [self = engine::Ref<VolleyballScene>(this)] {
        if (self) {
            self->ShowLine(1);
        }
    });
}

// An unlisted value returns before anything is changed.
void VolleyballScene::ApplyStartValue(int value) {
    const auto row = std::ranges::find(StartTable(), value, &StartRow::value);
    if (row == StartTable().end()) {
        return;
    }
    if (row->frameRate > 0) {
        engine::Time::SetTargetFrameRate(row->frameRate);
    }
    auto sequence = Tweens::NewSequence();
    sequence->SetTarget(*this);
    // The layer fades from 0.5 s to 1.3 s, so it is gone before the first line appears at 1.5 s.
    sequence->InsertCallback(0.5f, [self = engine::Ref<VolleyballScene>(this), rotation = row->rotation] {
        if (!self) {
            return;
        }
        if (self->solidLayer) {
            engine::ColorTweens::Alpha(*self->solidLayer, 0.0f, 0.8f);
        }
        if (rotation == Rotation::PortraitOnly) {
            // The permitted directions are set before the orientation itself, in both branches.
            engine::Screen::SetAutoRotation({true, false, false, false});
            engine::Screen::SetOrientation(engine::ScreenOrientation::Portrait);
        } else if (rotation == Rotation::BothPortraits) {
            engine::Screen::SetAutoRotation({true, true, false, false});
            engine::Screen::SetOrientation(engine::ScreenOrientation::AutoRotation);
        }
    });
}

void VolleyballScene::LoadPictures() {
    ShowSized(court.get(), Picture("Court"));
    // The desktop edition shows the player's own body; the phones and tablets always show the same one.
    const bool female =
        VelkSaveData::current &&
        engine::Utf8::ToLower(VelkSaveData::current->playerBodyName).find("female") != std::string::npos;
    const std::string playerFolder =
        ByEdition(female ? "PLAYER_FEMALE/IDLE/" : "PLAYER_MALE/IDLE/", "PLAYER_MALE/IDLE/");
    // Emptied first, so that loading again doesn't append a second set behind the first.
    playerIdleSprites.clear();
    enemyIdleSprites.clear();
    // Files count from 1 and the lists from 0, so index 0 shows picture 1. A missing picture still
    // takes its place as a null entry, which keeps the later frames at their index.
    for (int frame = 1; frame <= kIdleFrames; ++frame) {
        playerIdleSprites.push_back(Picture(playerFolder + std::to_string(frame)));
        enemyIdleSprites.push_back(Picture("ENEMY/IDLE/" + std::to_string(frame)));
    }
}

void VolleyballScene::RefreshDisplays() {
    // An index outside the list gives null, and ShowSized then leaves the current picture
    // standing.
    const auto frame = [](const std::vector<std::shared_ptr<engine::Sprite>>& frames, int index) {
        return index >= 0 && index < static_cast<int>(frames.size()) ? frames[static_cast<std::size_t>(index)]
                                                                     : nullptr;
    };
    ShowSized(player.get(), frame(playerIdleSprites, playerIndex));
    ShowSized(enemy.get(), frame(enemyIdleSprites, enemyIndex));
}

// Runs the frames forwards and back without showing the end frames twice: with 4 frames the index
// goes 0, 1, 2, 3, 2, 1, 0, 1. This needs at least 2 frames, since the turn at the end steps back
// to kIdleFrames - 2.
void VolleyballScene::StepIdle(int& index, bool& reversing) {
    if (!reversing) {
        if (++index >= kIdleFrames) {
            index = kIdleFrames - 2;
            reversing = true;
        }
    } else if (--index < 0) {
        index = 1;
        reversing = false;
    }
}

// Handles taps on the dialog first, then the idle animation, then the marker, and the Stop key
// last.
void VolleyballScene::Update() {
    if (dialog && dialog->Showing()) {
        bool released = false;
        for (const engine::Touch& touch : engine::Input::touches()) {
            // Acts when a finger is lifted, and several fingers lifted in one frame count as one
            // tap.
            released = released || touch.phase == engine::TouchPhase::Ended;
        }
        if (released || KeysTapDialog()) {
            // The first tap fills in the rest of the text, and only a tap on the complete text
            // fires its trigger. One tap never does both.
            if (dialog->Writing()) {
                dialog->CompleteWriting();
            } else {
                OnTrigger(dialog->triggetCode);
            }
        }
    }

    timer += engine::Time::deltaTime();
    if (timer >= kIdleFrameSeconds) {
        timer = 0.0f;
        // Both players step on the same timer but keep their own index and direction.
        StepIdle(playerIndex, playerReversing);
        StepIdle(enemyIndex, enemyReversing);
        RefreshDisplays();
    }

    if (movingArrow && arrow) {
        arrowMoveTimer += engine::Time::deltaTime();
        // The marker makes at most one step a frame, however long the frame was.
        if (arrowMoveTimer > kMarkerStepSeconds) {
            arrowMoveTimer = 0.0f;
            // The speed is a distance per step, not per second; desktop scales it by its own
            // factor.
            const float step = arrowSpeed * ByEdition(kDesktopMarkerFactor, 1.0f);
            engine::Transform& marker = arrow->transform();
            engine::Vector3 at = marker.localPosition();
            at.x += arrowRight ? step : -step;
            // The turn is checked after the step, so the marker may pass the limit by less than
            // one step. Testing the direction as well keeps it from turning again while it is
            // still beyond the limit on its way back.
            if (arrowRight && at.x >= kTurnAt) {
                arrowRight = false;
            } else if (!arrowRight && at.x <= -kTurnAt) {
                arrowRight = true;
            }
            marker.SetLocalPosition(at);
        }
    }

    KeysPressStop();
}

// The line number is also handed over as trigger code, which is what links the dialogue to
// TriggerTable.
void VolleyballScene::ShowLine(int line) {
    if (dialog) {
        dialog->ShowMessage(GameStrings::Get(kTutorialText, line), line);
    }
}

// A code without a row, such as 0, just closes the dialog. The dialog is used without a test here,
// so callers must have one, as Update does.
void VolleyballScene::OnTrigger(int code) {
    const auto row = std::ranges::find(TriggerTable(), code, &TriggerRow::code);
    if (row == TriggerTable().end()) {
        dialog->Close();
        return;
    }
    switch (row->action) {
    case Action::ShowLine:
        ShowLine(row->line);
        break;
    case Action::ShowMeter:
        SetShown(meter.get(), true);
        // The marker starts moving while the explanation is still on screen; the Stop button comes
        // only with a later code.
        movingArrow = true;
        ShowLine(row->line);
        break;
    case Action::StopSlideIn:
        dialog->Close();
        SlideInStop(false);
        break;
    case Action::DemoServe:
    case Action::Rally:
        if (row->showStars && starsContainer) {
            starsContainer->SetActive(true);
        }
        // Closed before the serve, so taps during the serve reach no trigger.
        dialog->Close();
        Sound("JUMP", 1);
        Serve(*row);
        break;
    }
}

// Builds one sequence from ServeTable. The demo serve and the rallies share the movements and
// differ only in the follow-up.
void VolleyballScene::Serve(const TriggerRow& row) {
    // Has to happen before the sequence is built, because the jump's end point is worked out from
    // the ball's position at that moment.
    if (row.resetBall && ball) {
        ball->transform().SetLocalPosition(kBallHome);
        ball->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    }
    auto sequence = Tweens::NewSequence();
    sequence->SetTarget(*this);
    const engine::Ref<VolleyballScene> self(this);
    for (const ServeRow& step : ServeTable()) {
        switch (step.step) {
        case ServeStep::BallJump:
            if (ball) {
                const engine::Vector3 end = ball->transform().localPosition() + engine::Vector3{0, 150, 0};
                sequence->Insert(
                    step.time,
                    TransformTweens::LocalJump(ball->transform(), end, 150, 1, 1.0f, true)->SetEase(Ease::Linear));
            }
            break;
        case ServeStep::OpponentJump:
            if (enemy) {
                // Start and end are the same point, so this is a jump on the spot. It runs from
                // 0.6 s to 1.05 s and peaks near 0.83 s, just before the spike at 0.85 s.
                sequence->Insert(step.time,
                                 TransformTweens::LocalJump(enemy->transform(), enemy->transform().localPosition(), 180,
                                                            1, 0.45f, true)
                                     ->SetEase(Ease::Linear));
            }
            break;
        case ServeStep::Spike:
            sequence->InsertCallback(step.time, [] { Sound("Damage", 2); });
            if (ball) {
                sequence->Insert(
                    step.time,
                    TransformTweens::LocalMove(ball->transform(), {0, -50, 0}, 0.4f, true)->SetEase(Ease::Linear));
                sequence->Insert(
                    step.time,
                    TransformTweens::Scale(ball->transform(), {0.95f, 0.95f, 0.0f}, 0.4f)->SetEase(Ease::Linear));
            }
            break;
        case ServeStep::FollowUp: {
            const bool demo = row.action == Action::DemoServe;
            // The demo waits for its own time instead of the table's and then goes on with a line.
            // A rally starts the marker, with the row's speeds copied into the callback.
            sequence->InsertCallback(demo ? kDemoFollowUp : step.time,
                                     [self, demo, low = row.lowSpeed, high = row.highSpeed, line = row.line] {
                                         if (!self) {
                                             return;
                                         }
                                         if (demo) {
                                             SetShown(self->darkLayer.get(), true);
                                             self->ShowLine(line);
                                         } else {
                                             self->RallyStart(low, high);
                                         }
                                     });
            break;
        }
        }
    }
}

// From here on a press counts: clearing `tutorial` makes StopButtonPressed treat a bad press as a
// miss.
void VolleyballScene::RallyStart(float lowSpeed, float highSpeed) {
    SetShown(darkLayer.get(), true);
    SetShown(meter.get(), true);
    movingArrow = true;
    // Drawn anew for each rally within the row's range, for example 12 to 18 for code 9.
    arrowSpeed = engine::Random::Range(lowSpeed, highSpeed);
    tutorial = false;
    SlideInStop(false);
}

// Lowers the button by 500 and slides it back to where it was. With an id, the slide can be
// recognised by KeysPressStop, which ignores the action key while it plays.
void VolleyballScene::SlideInStop(bool withId) {
    if (!stopButton) {
        return;
    }
    engine::Transform& button = stopButton->transform();
    // The resting height is read from the button itself, so it must be at rest when this is
    // called; a call in the middle of a slide would take the lower height as the new home.
    const float home = button.localPosition().y;
    button.SetLocalPosition(button.localPosition() - engine::Vector3{0, kStopSlide, 0});
    stopButton->gameObject().SetActive(true);
    auto slide = TransformTweens::LocalMoveY(button, home, 0.3f);
    if (withId) {
        slide->SetId(kMovingStopTween);
    }
}

void VolleyballScene::StopMarker() {
    movingArrow = false;
}

// Hiding the button with the meter also prevents a second press for the same swing.
void VolleyballScene::HideMeter() {
    SetShown(stopButton.get(), false);
    SetShown(darkLayer.get(), false);
    SetShown(meter.get(), false);
}

// Measures the marker's distance from 0 to either side. A distance exactly equal to the window
// still counts as a hit.
void VolleyballScene::StopButtonPressed() {
    if (!arrow) {
        return;
    }
    const float x = arrow->transform().localPosition().x;
    if (tutorial) {
        // In the tutorial a bad press only makes a sound: the marker keeps moving and the player
        // may try again.
        if (std::abs(x) > kTutorialWindow) {
            Sound("OLD-ERROR", 1);
            return;
        }
        StopMarker();
        Sound("TurnSound", 1);
        HideMeter();
        TutorialHit();
        return;
    }
    if (std::abs(x) > kMatchWindow) {
        Miss();
        return;
    }
    // Counts the hits of the current rally, not points. The point is won when the count reaches
    // kStarsToWin, which is also the number of points that wins the match.
    ++goodHits;
    // Worked out before GoodHit, which sets the count back to 0 for a won rally.
    const bool won = goodHits >= kStarsToWin;
    StopMarker();
    Sound("TurnSound", 1);
    HideMeter();
    GoodHit(won);
}

void VolleyballScene::TutorialHit() {
    SetShown(flash.get(), true);
    auto sequence = Tweens::NewSequence();
    sequence->SetTarget(*this);
    const engine::Ref<VolleyballScene> self(this);
    sequence->InsertCallback(0.08f, [self] {
        if (self) {
            SetShown(self->flash.get(), false);
        }
    });
    constexpr float kJump = 0.08f + 0.25f;
    sequence->InsertCallback(kJump, [self] {
        if (!self || !self->ball || !self->player) {
            return;
        }
        Sound("JUMP", 1);
        engine::Transform& ballAt = self->ball->transform();
        engine::Transform& playerAt = self->player->transform();
        // Positions are read when the callback runs, so the moves start from where ball and player
        // are by then.
        TransformTweens::LocalMoveY(ballAt, ballAt.localPosition().y - 50, 0.25f, true);
        TransformTweens::LocalMoveY(playerAt, playerAt.localPosition().y + 200, 0.25f, true);
    });
    sequence->InsertCallback(kJump + 0.3f, [self] {
        if (!self || !self->ball || !self->player) {
            return;
        }
        Sound("Damage", 2);
        engine::Transform& playerAt = self->player->transform();
        // The rise of 200 takes 0.25 s and this comes 0.3 s after its start, so the same 200
        // downwards brings the player back to the starting height.
        TransformTweens::LocalMoveY(playerAt, playerAt.localPosition().y - 200, 0.25f, true);
        TransformTweens::LocalMoveY(self->ball->transform(), 270, 0.5f, true);
        TransformTweens::Scale(self->ball->transform(), 0.5f, 0.5f);
    });
    sequence->InsertCallback(kJump + 0.8f, [self] {
        if (self) {
            self->ShowLine(7);
        }
    });
}

// Plays the player's jump and strike. A won rally sends the ball away and scores; otherwise the
// opponent plays it back and the marker starts again.
void VolleyballScene::GoodHit(bool wonRally) {
    Sound("JUMP", 1);
    if (!ball || !player) {
        return;
    }
    engine::Transform& ballAt = ball->transform();
    engine::Transform& playerAt = player->transform();
    TransformTweens::LocalMoveY(ballAt, ballAt.localPosition().y - 50, 0.25f, true);
    TransformTweens::LocalMoveY(playerAt, playerAt.localPosition().y + 200, 0.25f, true);
    if (wonRally) {
        goodHits = 0;
    }
    auto sequence = Tweens::NewSequence();
    sequence->SetTarget(*this);
    const engine::Ref<VolleyballScene> self(this);
    // The wait is longer than the 0.25 s rise, so the player has reached the top before coming
    // down by the same 200.
    sequence->InsertCallback(0.3f, [self, wonRally] {
        if (!self || !self->ball || !self->player) {
            return;
        }
        Sound("Damage", 2);
        engine::Transform& hitter = self->player->transform();
        TransformTweens::LocalMoveY(hitter, hitter.localPosition().y - 200, 0.25f, true);
        engine::Transform& flying = self->ball->transform();
        // A winning ball flies to 900 and shrinks to 0.1; any other goes to 450 and keeps the size
        // 0.5 for the opponent's strike.
        TransformTweens::LocalMoveY(flying, wonRally ? 900.0f : 450.0f, wonRally ? 0.6f : 0.5f, true);
        TransformTweens::Scale(flying, wonRally ? 0.1f : 0.5f, wonRally ? 0.6f : 0.5f);
        if (!wonRally) {
            self->OpponentReturn();
        }
    });
    if (wonRally) {
        // The point comes 0.5 s after the press, while the winning ball is still in flight: it
        // left at 0.3 s and needs 0.6 s.
        sequence->InsertCallback(0.5f, [self] {
            if (self) {
                self->GivePoint(true);
            }
        });
    }
}

// Ends the rally at once: the ball drops and grows, and the hits collected so far are lost.
void VolleyballScene::Miss() {
    Sound("OLD-ERROR", 1);
    if (ball) {
        TransformTweens::LocalMoveY(ball->transform(), -900, 0.6f, true);
        TransformTweens::Scale(ball->transform(), 2.5f, 0.6f);
    }
    StopMarker();
    // The opponent's score is raised here and the player's in GivePoint, so GivePoint must not add
    // to it again.
    ++enemyScore;
    goodHits = 0;
    HideMeter();
    auto sequence = Tweens::NewSequence();
    sequence->SetTarget(*this);
    sequence->InsertCallback(0.5f, [self = engine::Ref<VolleyballScene>(this)] {
        if (self) {
            self->GivePoint(false);
        }
    });
}

// Repeats the serve's strike within a rally, without a dialog: the jump lasts 0.45 s, the ball
// then comes back in 0.4 s, and the meter returns at 0.95 s.
void VolleyballScene::OpponentReturn() {
    Sound("JUMP", 1);
    auto sequence = Tweens::NewSequence();
    sequence->SetTarget(*this);
    if (enemy) {
        sequence->Insert(0.0f, TransformTweens::LocalJump(enemy->transform(), enemy->transform().localPosition(), 180,
                                                          1, 0.45f, true)
                                   ->SetEase(Ease::Linear));
    }
    sequence->InsertCallback(0.45f, [] { Sound("Damage", 2); });
    if (ball) {
        sequence->Insert(0.45f,
                         TransformTweens::LocalMove(ball->transform(), {0, -50, 0}, 0.4f, true)->SetEase(Ease::Linear));
        sequence->Insert(0.45f,
                         TransformTweens::Scale(ball->transform(), {0.95f, 0.95f, 0.0f}, 0.4f)->SetEase(Ease::Linear));
    }
    sequence->InsertCallback(0.45f + 0.5f, [self = engine::Ref<VolleyballScene>(this)] {
        if (!self) {
            return;
        }
        SetShown(self->darkLayer.get(), true);
        SetShown(self->meter.get(), true);
        self->movingArrow = true;
        // Always drawn from 12 to 18, whatever range the rally began with.
        self->arrowSpeed = engine::Random::Range(12.0f, 18.0f);
        self->SlideInStop(true);
    });
}

// Lights a star, cheers and looks up what comes next.
void VolleyballScene::GivePoint(bool toPlayer) {
    int& score = toPlayer ? playerScore : enemyScore;
    // Miss has already counted the opponent's point.
    if (toPlayer) {
        ++score;
    }
    // The clamp keeps the slot inside the star list: score 1 gives slot 0, and a score above
    // kStarsToWin gives the last slot.
    const int slot = std::clamp(score, 1, kStarsToWin) - 1;
    auto& stars = toPlayer ? playerStars : enemyStars;
    if (engine::Image* star = stars[static_cast<std::size_t>(slot)].get(); star && goldStarSprite) {
        star->SetSprite(goldStarSprite);
    }
    Sound("Cheering", 1);
    const auto row = std::ranges::find_if(PointTable(), [&](const PointRow& each) {
        // The score is capped here too, so the last row is still found for a higher score.
        return each.player == toPlayer && each.score == std::min(score, kStarsToWin);
    });
    if (row == PointTable().end()) {
        return;
    }
    auto sequence = Tweens::NewSequence();
    sequence->SetTarget(*this);
    sequence->InsertCallback(row->pause, [self = engine::Ref<VolleyballScene>(this), line = row->line, toPlayer] {
        if (!self) {
            return;
        }
        if (line == 0) {
            self->EndMatch(toPlayer);
            return;
        }
        self->ShowLine(line);
        // Holds until the next RallyStart clears it again.
        self->tutorial = true;
    });
}

// Writes the result into the save, fades to black and then loads the map scene.
void VolleyballScene::EndMatch(bool victory) {
    if (VelkSaveData* save = VelkSaveData::current.get()) {
        const Landing& landing = victory ? kVictoryLanding : kDefeatLanding;
        // Set at once, 3.5 s before the map scene is loaded. A defeat has its own landing and
        // leaves the victory switch as it was.
        save->playerX = landing.x;
        save->playerY = landing.y;
        save->mapID = landing.map;
        if (victory) {
            save->SetGlobalSwitch(kVictorySwitch, true);
        }
    }
    auto sequence = Tweens::NewSequence();
    sequence->SetTarget(*this);
    constexpr float kBlackSeconds = 2.5f;
    if (black) {
        SetShown(black.get(), true);
        sequence->Insert(0.0f, engine::ColorTweens::Alpha(*black, 1.0f, kBlackSeconds));
    }
    if (MusicPlayer::instance) {
        MusicPlayer::instance->FadeOutMapBGM(4.0f);
    }
    // The fade takes 2.5 s and the screen stays black for one more second before the load.
    sequence->InsertCallback(kBlackSeconds + 1.0f, [] {
        // Lifts a lower rate, such as the 30 of some start rows, before leaving; 60 and above
        // stay.
        if (engine::Time::targetFrameRate() < 60) {
            engine::Time::SetTargetFrameRate(60);
        }
        engine::SceneManager::LoadScene(VelkSaveData::RunningIPad() ? kMapSceneIPad : kMapScene);
    });
}
