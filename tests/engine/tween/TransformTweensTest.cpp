/*
 * Checks tweens on a game object's position, scale and rotation while the application's own frame
 * loop advances them. A table starts one tween per row on a freshly placed object, runs a number
 * of frames and compares the whole pose. Shakes and punches are instead sampled after each frame,
 * because their limits and their return to the start matter more than one moment. The last tests
 * tie tweens to the life of their object, by destroying it or by killing what plays on it.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace engine::test {
namespace {

// Runs the real frame loop headless (1/60 s frames): the tweens advance in the loop's tween phase.
class TransformTweensTest : public ::testing::Test {
protected:
    // The manager is shared by the whole process, so tweens left by an earlier test are cleared
    // before the loop can advance them. The object is created once the application is running.
    void SetUp() override {
        TweenManager::Main().Reset();
        Application::Start(backend_);
        object_ = GameObject::Create("Picture");
    }
    void TearDown() override { Application::Shutdown(); }

    void RunFrames(int frames) { Application::Run(frames); }
    Transform& transform() { return object_->transform(); }

    // A member, so it still exists when TearDown shuts the application down.
    HeadlessBackend backend_;
    // The fixture does not own this object. After a test destroys it, transform() must not be
    // called.
    GameObject* object_ = nullptr;
};

// One tween and the pose expected after `frames` frames. Rotation is in degrees and is not wrapped
// into 0..360, so values such as 1070 and -10 are meant literally.
struct MoveRow {
    std::string name;
    std::function<void(Transform&)> start;
    int frames;
    Vector3 position;
    Vector3 scale;
    float rotation;
};

class TransformTweenTable : public TransformTweensTest, public ::testing::WithParamInterface<MoveRow> {};

// The start pose is chosen to expose mistakes: z is 10, so a move that drops z shows, and the
// rotation is 350, so a turn to 10 has a short way across 360 and a long way back. The small
// tolerance is needed because 1/60 s has no exact binary form.
TEST_P(TransformTweenTable, ShowsTheExpectedTransform) {
    const MoveRow& row = GetParam();
    transform().SetLocalPosition({0.0f, 0.0f, 10.0f});
    transform().SetLocalRotationZ(350.0f);
    row.start(transform());
    RunFrames(row.frames);
    const Vector3 p = transform().localPosition();
    const Vector3 s = transform().localScale();
    EXPECT_NEAR(p.x, row.position.x, 1e-3f);
    EXPECT_NEAR(p.y, row.position.y, 1e-3f);
    EXPECT_NEAR(p.z, row.position.z, 1e-3f);
    EXPECT_NEAR(s.x, row.scale.x, 1e-3f);
    EXPECT_NEAR(s.y, row.scale.y, 1e-3f);
    EXPECT_NEAR(transform().localRotationZ(), row.rotation, 1e-3f);
}

const Vector3 kOne{1.0f, 1.0f, 1.0f};

// The row names become part of the test names, so GoogleTest needs them unique and made of
// letters, digits or underscores. In the shortest-way row 350 to 10 is a turn of +20, which makes
// 360 the halfway value; the long way would show 180.
INSTANTIATE_TEST_SUITE_P(
    Cases, TransformTweenTable,
    ::testing::Values(
        // 20 frames of a 1 s move by 10: 3.33 shown as 3; 22 frames: 3.67 shown as 4.
        MoveRow{"SnappedRelativeMoveRoundsDown",
                [](Transform& t) {
                    TransformTweens::LocalMoveX(t, 10.0f, 1.0f, true)->SetRelative()->SetEase(Ease::Linear);
                },
                20,
                {3.0f, 0.0f, 10.0f},
                kOne,
                350.0f},
        MoveRow{"SnappedRelativeMoveRoundsUp",
                [](Transform& t) {
                    TransformTweens::LocalMoveX(t, 10.0f, 1.0f, true)->SetRelative()->SetEase(Ease::Linear);
                },
                22,
                {4.0f, 0.0f, 10.0f},
                kOne,
                350.0f},
        MoveRow{"MoveKeepsZWhenAskedTo",
                [](Transform& t) {
                    // The end point repeats the object's own z, so there is no distance to cover
                    // on that axis, while x and y are halfway after 30 of 60 frames.
                    TransformTweens::LocalMove(t, {100.0f, 50.0f, 10.0f}, 1.0f)->SetEase(Ease::Linear);
                },
                30,
                {50.0f, 25.0f, 10.0f},
                kOne,
                350.0f},
        MoveRow{"MoveYOnlyTouchesY",
                [](Transform& t) { TransformTweens::LocalMoveY(t, -64.0f, 0.5f, true); },
                30,
                {0.0f, -64.0f, 10.0f},
                kOne,
                350.0f},
        MoveRow{"UniformScale",
                [](Transform& t) { TransformTweens::Scale(t, 2.0f, 1.0f); },
                60,
                {0.0f, 0.0f, 10.0f},
                {2.0f, 2.0f, 2.0f},
                350.0f},
        MoveRow{"ScaleXAlone",
                [](Transform& t) { TransformTweens::ScaleX(t, -1.0f, 0.25f); },
                15,
                {0.0f, 0.0f, 10.0f},
                {-1.0f, 1.0f, 1.0f},
                350.0f},
        MoveRow{"RotateToShortestWayHalfway",
                [](Transform& t) { TransformTweens::LocalRotateZ(t, 10.0f, 1.0f)->SetEase(Ease::Linear); },
                30,
                {0.0f, 0.0f, 10.0f},
                kOne,
                360.0f},
        MoveRow{"RotateBeyond360",
                [](Transform& t) {
                    // The angle is taken as given: from 350 to -370 is -720, and half of that
                    // gives 350 - 360 = -10.
                    TransformTweens::LocalRotateZ(t, -370.0f, 1.0f, RotateMode::Beyond360)->SetEase(Ease::Linear);
                },
                30,
                {0.0f, 0.0f, 10.0f},
                kOne,
                -10.0f},
        MoveRow{"TurnByTwoFullTurns",
                [](Transform& t) {
                    // Here the angle is an amount to add, so the turn ends at 350 + 720 = 1070.
                    TransformTweens::LocalRotateZ(t, 720.0f, 1.0f, RotateMode::Relative)->SetEase(Ease::Linear);
                },
                60,
                {0.0f, 0.0f, 10.0f},
                kOne,
                1070.0f},
        // One hop of 50 to x 100: at the top halfway, then on the end point.
        MoveRow{"JumpAtTheTopOfItsHop",
                [](Transform& t) {
                    TransformTweens::LocalJump(t, {100.0f, 0.0f, 10.0f}, 50.0f, 1, 1.0f)->SetEase(Ease::Linear);
                },
                30,
                {50.0f, 50.0f, 10.0f},
                kOne,
                350.0f},
        MoveRow{"RelativeJumpsLandOnTheEnd",
                [](Transform& t) {
                    // The jumps take 0.3 s, or 18 frames, so by frame 30 they are over. The end is
                    // an offset: its z of 0 leaves the object at 10, and y is back at 0 after the
                    // second hop.
                    TransformTweens::LocalJump(t, {-150.0f, 0.0f, 0.0f}, 150.0f, 2, 0.3f)->SetRelative();
                },
                30,
                {-150.0f, 0.0f, 10.0f},
                kOne,
                350.0f}),
    [](const ::testing::TestParamInfo<MoveRow>& info) { return info.param.name; });

// Every position a shake or punch shows, frame by frame, until it ends.
std::vector<Vector3> Path(Transform& transform, int frames, const std::function<Vector3(Transform&)>& read) {
    std::vector<Vector3> path;
    for (int i = 0; i < frames; ++i) {
        Application::Step();
        // Read after the step, so entry i is what is shown once i + 1 frames have run.
        path.push_back(read(transform));
    }
    return path;
}

Vector3 Position(Transform& t) {
    return t.localPosition();
}

TEST_F(TransformTweensTest, ShakeStaysWithinItsStrengthAndEndsWhereItStarted) {
    transform().SetLocalPosition({100.0f, 200.0f, 10.0f});
    TransformTweens::ShakePosition(transform(), 0.5f, 20.0f, 10, 90.0f, true);
    // The shake takes 30 frames; the ten extra ones show that the object then stays at rest.
    const std::vector<Vector3> path = Path(transform(), 40, Position);
    bool moved = false;
    for (const Vector3& p : path) {
        // Rounding shifts each axis by at most 0.5, so the distance can grow by about 0.71, which
        // the extra 1.0 covers.
        EXPECT_LE(std::hypot(p.x - 100.0f, p.y - 200.0f), 20.0f + 1.0f); // + rounding to whole units
        EXPECT_EQ(p.x, std::round(p.x));
        EXPECT_EQ(p.z, 10.0f);
        moved = moved || p.x != 100.0f || p.y != 200.0f;
    }
    // Without this check a shake that does nothing would pass the limits above.
    EXPECT_TRUE(moved);
    EXPECT_EQ(path.back(), (Vector3{100.0f, 200.0f, 10.0f}));

    // The shake draws from the tweens' own generator: after a reset the same shake repeats exactly.
    TweenManager::Main().Reset();
    TransformTweens::ShakePosition(transform(), 0.5f, 20.0f, 10, 90.0f, true);
    // Exact equality works because the first shake ended on its start point, so the second begins
    // from the same place with the same random draws.
    EXPECT_EQ(Path(transform(), 40, Position), path);
}

TEST_F(TransformTweensTest, RotationShakeAndPunchSwingBackToTheStart) {
    transform().SetLocalRotationZ(30.0f);
    TransformTweens::ShakeRotation(transform(), 0.5f, 45.0f, 10, 90.0f, false);
    // Path collects vectors, so the angle travels in x. The 31st frame is one more than half a
    // second needs, which leaves room for rounding in the summed frame times.
    for (const Vector3& r : Path(transform(), 31, [](Transform& t) {
             return Vector3{t.localRotationZ(), 0.0f, 0.0f};
         })) {
        EXPECT_LE(std::abs(r.x - 30.0f), 45.0f + 1e-3f);
    }
    EXPECT_FLOAT_EQ(transform().localRotationZ(), 30.0f);

    // A punch by (200, 0, 0) with elasticity out of range (5 reads as 1): never past the punch either way.
    TransformTweens::PunchPosition(transform(), {200.0f, 0.0f, 0.0f}, 1.0f, 20, 5.0f);
    float most = 0.0f;
    float least = 0.0f;
    for (const Vector3& p : Path(transform(), 61, Position)) {
        most = std::max(most, p.x);
        least = std::min(least, p.x);
        EXPECT_EQ(p.y, 0.0f);
    }
    // The upper pair shows that the punch gets close to its full 200 without passing it, the lower
    // pair that it swings through the start to the other side.
    EXPECT_LE(most, 200.0f);
    EXPECT_GT(most, 150.0f);
    EXPECT_GE(least, -200.0f);
    EXPECT_LT(least, 0.0f);
    EXPECT_EQ(transform().localPosition(), Vector3::Zero());
}

TEST_F(TransformTweensTest, TweenOnADestroyedObjectStopsWithoutItsCallbacks) {
    int completions = 0;
    TransformTweens::LocalMoveX(transform(), 100.0f, 1.0f)->OnComplete([&] { ++completions; });
    // A timeline on the object: its callbacks after the object is gone must not run either.
    Tweens::NewSequence()
        ->Append(TransformTweens::Scale(transform(), 3.0f, 1.0f))
        ->AppendCallback([&] { ++completions; })
        ->SetTarget(*object_);
    // A tween of the object inside a timeline that does not belong to it: only the tween stops.
    int untargeted = 0;
    Tweens::NewSequence()->Append(TransformTweens::LocalMoveY(transform(), 50.0f, 1.0f))->AppendCallback([&] {
        ++untargeted;
    });

    RunFrames(10);
    EXPECT_TRUE(Tweens::IsPlaying(*object_));
    // The object lives on until the end of the next frame, so it can still be named here; nothing
    // below uses object_ again.
    GameObject::Destroy(object_);
    RunFrames(1); // destroyed at the end of this frame
    RunFrames(100);
    EXPECT_EQ(completions, 0);
    // The untargeted timeline keeps its length although the move inside has stopped, so its
    // callback still runs at 1 s, within the 111 frames.
    EXPECT_EQ(untargeted, 1);
    EXPECT_EQ(TweenManager::Main().PlayingCount(), 0);
}

TEST_F(TransformTweensTest, KillingTheObjectStopsItsTweensWhereTheyAre) {
    TransformTweens::LocalMoveX(transform(), 100.0f, 1.0f)->SetEase(Ease::Linear);
    TransformTweens::Scale(transform(), 2.0f, 1.0f);
    RunFrames(30);
    // Neither tween was given a target here, yet both are found: transform tweens belong to their
    // object from the start.
    EXPECT_EQ(Tweens::Kill(*object_), 2);
    const Vector3 at = transform().localPosition();
    RunFrames(60);
    EXPECT_EQ(transform().localPosition(), at);
    EXPECT_NEAR(at.x, 50.0f, 1e-3f);
}

} // namespace
} // namespace engine::test
