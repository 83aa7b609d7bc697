/*
 * Scrolls the battle background's layers in whole steps and tweens its two top corners when the
 * view turns. A MoveTo call sets the status and restarts the wait; Update counts the wait down,
 * then moves the layers one step a frame until the status goes idle. The steps field records where
 * the layers stand: negative to the left, positive to the right, with each scroll matched by one
 * change of it. Start must run before a turn, since the corners' targets come from the places it
 * records.
 */
#include "legacy/battle/BattlegroundCamera.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kWaitFrames = 11;
constexpr int kSideSteps = 4;
constexpr float kTurnSeconds = 0.28f;

void MoveX(engine::GameObject* object, float by) {
    if (object) {
        engine::Vector3 at = object->transform().localPosition();
        at.x += by;
        object->transform().SetLocalPosition(at);
    }
}

} // namespace

void BattlegroundCamera::Start() {
    // Looked up once by name, so the object must exist by the time Start runs; MoveX skips it when
    // it is null.
    monsterBase = engine::GameObject::Find("MonsterBase");
    if (ground) {
        engine::Vector3 scale = ground->transform().localScale();
        scale.x += 0.02f;
        scale.y += 0.02f;
        ground->transform().SetLocalScale(scale);
    }
    if (topLeft) {
        originalTopLeftPosition = topLeft->transform().localPosition();
    }
    if (topRight) {
        originalTopRightPosition = topRight->transform().localPosition();
    }
}

void BattlegroundCamera::CoverTurns(float halfWidth, float halfHeight) {
    // A turn stops one step past kSideSteps.
    constexpr float kFarthest = kSideSteps + 1;
    // Below the bottom edge, so that a rounded pixel row never shows black.
    constexpr float kBottomMargin = 8.0f;
    const auto size = [](engine::GameObject* layer) {
        auto* picture = layer ? layer->GetComponent<engine::SpriteRenderer>() : nullptr;
        return picture && picture->sprite() ? picture->sprite()->Size() : engine::Vector2{};
    };
    const auto cover = [&](engine::GameObject* layer, float move) {
        const float width = size(layer).x;
        if (width <= 0.0f) {
            return;
        }
        engine::Vector3 scale = layer->transform().localScale();
        // Five steps of 5.1 shift the sky by 25.5, so for a half width of 667 it must be 1385
        // units wide, and a picture 1000 wide gets scale 1.385. The larger scale wins, so a layer
        // is never narrowed.
        scale.x = std::max(scale.x, 2.0f * (halfWidth + kFarthest * std::abs(move)) / width);
        layer->transform().SetLocalScale(scale);
    };
    cover(sky.get(), skyMove);
    cover(ground.get(), groundMove);
    // The ground's picture is drawn about its middle: its top stays where it is and its bottom moves down.
    const float height = size(ground.get()).y;
    // This also leaves when there is no ground, so the lines below can use it.
    if (height <= 0.0f) {
        return;
    }
    engine::Vector3 scale = ground->transform().localScale();
    engine::Vector3 at = ground->transform().localPosition();
    const float top = at.y + height * scale.y / 2.0f;
    const float bottom = -halfHeight - kBottomMargin;
    // Only a ground that ends short of the bottom is stretched. With height 300, scale 1, y -200
    // and a half height of 375, the top is -50 and the bottom must reach -383: the scale becomes
    // 1.11 and y -216.5.
    if (at.y - height * scale.y / 2.0f > bottom) {
        scale.y = (top - bottom) / height;
        at.y = (top + bottom) / 2.0f;
        ground->transform().SetLocalScale(scale);
        ground->transform().SetLocalPosition(at);
    }
}

void BattlegroundCamera::MoveToTheLeft() {
    const engine::Vector3 right{originalTopRightPosition.x + 140.0f, originalTopRightPosition.y,
                                originalTopRightPosition.z};
    Begin(Status::MovingToTheLeft, 1.47f, &originalTopLeftPosition, &right);
}

void BattlegroundCamera::MoveToTheRight() {
    const engine::Vector3 left{originalTopLeftPosition.x - 100.0f, originalTopLeftPosition.y,
                               originalTopLeftPosition.z};
    const engine::Vector3 right{originalTopRightPosition.x - 25.0f, originalTopRightPosition.y,
                                originalTopRightPosition.z};
    Begin(Status::MovingToTheRight, 1.15f, &left, &right);
}

// Given no places, the corners go back to scale 1 but stay where the last turn put them;
// RestoreTopBits also moves them home.
void BattlegroundCamera::MoveToTheCenter() {
    Begin(Status::MovingToTheCenter, 1.0f, nullptr, nullptr);
}

void BattlegroundCamera::RestoreTopBits() {
    TweenCorners(1.0f, &originalTopLeftPosition, &originalTopRightPosition);
}

// Leaves steps alone, so a turn begun midway goes on from where the layers stand. The corners
// start to tween at once, while the layers still wait.
void BattlegroundCamera::Begin(Status next, float cornerScale, const engine::Vector3* leftAt,
                               const engine::Vector3* rightAt) {
    status = next;
    delaySteps = kWaitFrames;
    TweenCorners(cornerScale, leftAt, rightAt);
}

void BattlegroundCamera::TweenCorners(float cornerScale, const engine::Vector3* leftAt,
                                      const engine::Vector3* rightAt) {
    const auto tween = [&](engine::GameObject* corner, const engine::Vector3* at) {
        if (!corner) {
            return;
        }
        engine::Transform& place = corner->transform();
        engine::TransformTweens::Scale(place, cornerScale, kTurnSeconds)->SetEase(engine::Ease::Linear);
        if (at) {
            engine::TransformTweens::LocalMove(place, *at, kTurnSeconds)->SetEase(engine::Ease::Linear);
        }
    };
    tween(topLeft.get(), leftAt);
    tween(topRight.get(), rightAt);
}

// The top layer's move is negative, so it slides against the sky and the ground. The monsters'
// base uses the ground's move, which keeps it in place on the ground.
void BattlegroundCamera::Scroll(float way) {
    MoveX(sky.get(), way * skyMove);
    MoveX(ground.get(), way * groundMove);
    MoveX(top.get(), way * topMove);
    MoveX(monsterBase.get(), way * groundMove);
}

void BattlegroundCamera::Update() {
    if (delaySteps > 0) {
        --delaySteps;
        return;
    }
    switch (status) {
    case Status::MovingToTheLeft:
        // The test comes before the step, so from the centre steps runs down to -5 in five moves
        // and the next frame turns idle. From a full right turn at 5 it takes ten moves.
        if (steps < -kSideSteps) {
            status = Status::Idle;
        } else {
            --steps;
            Scroll(1.0f);
        }
        break;
    case Status::MovingToTheRight:
        if (steps > kSideSteps) {
            status = Status::Idle;
        } else {
            ++steps;
            Scroll(-1.0f);
        }
        break;
    case Status::MovingToTheCenter:
        // Each step toward zero undoes one earlier scroll, so the layers end where they began from
        // either side.
        if (steps > 0) {
            --steps;
            Scroll(1.0f);
        } else if (steps == 0) {
            status = Status::Idle;
        } else {
            ++steps;
            Scroll(-1.0f);
        }
        break;
    case Status::Idle:
        break;
    }
}
