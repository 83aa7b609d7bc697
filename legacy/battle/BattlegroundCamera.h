// The parallax scroll of the legacy battle background when the view turns to one side: after an 11-frame
// wait the layers move a fixed step a frame, five steps to a side and back to the centre.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

class BattlegroundCamera : public engine::Behaviour<BattlegroundCamera> {
public:
    enum class Status { MovingToTheLeft = 0, MovingToTheRight = 1, MovingToTheCenter = 2, Idle = 3 };

    // Per-step scroll of the layers, in local units.
    static constexpr float skyMove = 5.1f;
    static constexpr float groundMove = 4.0f;
    static constexpr float topMove = -2.5f;

    engine::Ref<engine::GameObject> sky;
    engine::Ref<engine::GameObject> ground;
    engine::Ref<engine::GameObject> top;
    engine::Ref<engine::GameObject> topRight;
    engine::Ref<engine::GameObject> topLeft;
    int steps = 0;
    int delaySteps = 0;
    engine::Ref<engine::GameObject> monsterBase;
    Status status = Status::MovingToTheLeft;
    engine::Vector3 originalTopLeftPosition;
    engine::Vector3 originalTopRightPosition;

    void Start() override;
    void Update() override;
    void MoveToTheLeft();
    void MoveToTheRight();
    void MoveToTheCenter();
    void RestoreTopBits();
    // Widens the sky and the ground (after their pictures are set) so that, turned as far as a turn goes to
    // either side, they still reach both edges of a screen `halfWidth` units to each side of the middle,
    // and lengthens the ground downwards, its top kept, to the bottom of a screen `halfHeight` units below
    // the middle, so that no black shows between the two bottom corners.
    void CoverTurns(float halfWidth, float halfHeight);

private:
    // Starts a motion: the wait, and the corner layers' scale (and places, when given) over 0.28 s.
    void Begin(Status next, float cornerScale, const engine::Vector3* leftAt, const engine::Vector3* rightAt);
    void TweenCorners(float cornerScale, const engine::Vector3* leftAt, const engine::Vector3* rightAt);
    // One step: +1 to the left, -1 to the right.
    void Scroll(float way);
};
