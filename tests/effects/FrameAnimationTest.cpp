#include "effects/frames/FrameAnimation.h"

#include "EffectFixture.h"
#include "TestFrames.h"
#include "engine/core/Time.h"
#include "engine/log/LogCapture.h"

#include <gtest/gtest.h>

namespace {

class FrameAnimationTest : public EffectFixture {
protected:
    void TearDown() override {
        edition.Select(false);
        engine::Time::SetTimeScale(1.0f);
        EffectFixture::TearDown();
    }

    // A player on a sprite renderer, set up as the effect player does.
    FrameAnimation& Player(const std::string& folder, float speed, int times, bool reverse, int framesLimit,
                           float life) {
        engine::GameObject* object = engine::Templates::Instantiate(FrameAnimation::kSpriteRendererTemplate);
        auto* player = object->GetComponent<FrameAnimation>();
        player->reverse = reverse;
        player->framesLimit = framesLimit;
        player->Load(folder, 200, life, 0.5f, 0.5f);
        player->speed = speed;
        player->times = times;
        return *player;
    }

    struct Playback {
        std::vector<int> shown; // frame numbers in the order they appeared (Load's first)
        double removedAt = -1;  // seconds after Load when the object went, -1 if it stayed
    };
    // Runs `seconds` of frames and records every change of the drawn frame.
    Playback Play(FrameAnimation& player, double seconds) {
        const engine::Ref<engine::SpriteRenderer> renderer = player.spriteRenderer;
        const engine::Ref<engine::GameObject> object = &player.gameObject();
        Playback playback{{FrameNumber(renderer->sprite())}};
        const double start = engine::Time::timeExact();
        while (engine::Time::timeExact() - start < seconds) {
            RunFrames(1);
            if (!object) {
                playback.removedAt = engine::Time::timeExact() - start;
                break;
            }
            const int shown = FrameNumber(renderer->sprite());
            if (shown != playback.shown.back()) {
                playback.shown.push_back(shown);
            }
        }
        return playback;
    }
};

std::vector<int> Range(int from, int to) {
    std::vector<int> frames;
    for (int n = from; from <= to ? n <= to : n >= to; n += from <= to ? 1 : -1) {
        frames.push_back(n);
    }
    return frames;
}

std::vector<int> Joined(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> all;
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

struct PlaybackCase {
    const char* name;
    int frames;
    float speed;
    int times;
    bool reverse;
    int framesLimit;
    float life;
    float frameSeconds;     // engine frame time
    std::vector<int> shown; // frames in display order
    double removedAt;       // -1: never removed within the run
};

TEST_F(FrameAnimationTest, PassesReverseLimitsAndLifeTimerPlayAsListed) {
    const std::vector<PlaybackCase> cases = {
        {"once", 5, 0.04f, 1, false, -1, 0, 1 / 60.0f, Range(1, 5), 0.2},
        // The fifth frame stays two periods; the second pass starts at frame 2.
        {"twice", 5, 0.04f, 2, false, -1, 0, 1 / 60.0f, Joined({Range(1, 5), Range(2, 5)}), 0.4},
        // Later reversed passes start one below the last frame, after frame 1 has stayed two periods.
        {"reverse thrice", 6, 0.04f, 3, true, -1, 0, 1 / 60.0f, Joined({Range(6, 1), Range(5, 1), Range(5, 1)}), 0.72},
        {"limit 21 of 30", 30, 0.04f, 2, false, 21, 0, 1 / 60.0f, Joined({Range(1, 21), Range(2, 21)}), 1.68},
        {"limit 40 of 30", 30, 0.04f, 1, false, 40, 0, 1 / 60.0f, Range(1, 30), 1.2},
        {"life 99999 holds the last frame", 5, 0.04f, 1, false, -1, 99999, 1 / 60.0f, Range(1, 5), -1},
        // One frame per engine frame at most: 0.1 s frames show a frame each, 0.5 s for five.
        {"long engine frames", 5, 0.04f, 1, false, -1, 0, 0.1f, Range(1, 5), 0.5},
    };
    for (const PlaybackCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Time::SetTimeScale(c.frameSeconds * 60.0f);
        CachedTestFrames("ANIMATIONS/CASE", c.frames);
        FrameAnimation& player = Player("animations/case ", c.speed, c.times, c.reverse, c.framesLimit, c.life);
        const Playback playback = Play(player, 3.0);
        EXPECT_EQ(playback.shown, c.shown);
        if (c.removedAt < 0) {
            EXPECT_LT(playback.removedAt, 0);
        } else {
            EXPECT_NEAR(playback.removedAt, c.removedAt, c.frameSeconds + 1e-3);
        }
        VelkCache::frameAnimations.erase("ANIMATIONS/CASE");
    }
}

TEST_F(FrameAnimationTest, BadSettingsNeverHangOrReadOutsideTheFrames) {
    engine::LogCapture log;
    // No frames: nothing drawn, finished at once, removed when the life runs out.
    FrameAnimation& empty = Player("ANIMATIONS/NOTHING_HERE", 0.04f, 3, true, -1, 0.1f);
    const Playback none = Play(empty, 1.0);
    EXPECT_EQ(none.shown, std::vector<int>{0});
    EXPECT_NEAR(none.removedAt, 0.1, 1 / 60.0 + 1e-3);
    // A speed of 0 is raised to the minimum and the frames play one per engine frame.
    CachedTestFrames("ANIMATIONS/FAST", 4);
    FrameAnimation& fast = Player("ANIMATIONS/FAST", 0.0f, 1, false, -1, 0);
    const Playback quick = Play(fast, 1.0);
    EXPECT_EQ(quick.shown, Range(1, 4));
    EXPECT_NEAR(quick.removedAt, 4 / 60.0, 1e-3);
    EXPECT_TRUE(log.Contains("No frames for ANIMATIONS/NOTHING_HERE"));
    EXPECT_TRUE(log.Contains("raised to"));
}

TEST_F(FrameAnimationTest, DesktopNamesTakeTheHighDefinitionFolders) {
    EXPECT_EQ(FrameAnimation::ResolveName(" animations/impact "), "ANIMATIONS/IMPACT");
    edition.Select(true);
    EXPECT_EQ(FrameAnimation::ResolveName(" animations/impact "), "ANIMATIONS-hd/IMPACT");
    EXPECT_EQ(FrameAnimation::ResolveName("sprites/rock"), "SPRITES-hd/ROCK");
    EXPECT_EQ(FrameAnimation::ResolveName("ANIMATIONS-HD/IMPACT"), "ANIMATIONS-HD/IMPACT");
    EXPECT_EQ(FrameAnimation::ResolveName("animations-hd/impact"), "ANIMATIONS-HD/IMPACT");
}

TEST_F(FrameAnimationTest, ScaleTextGivesTheFolderScale) {
    // The generated folders carry no SCALE text.
    EXPECT_EQ(FrameAnimation::GetScaleForFrameAnimation("ANIMATIONS/IMPACT"), 1.0f);
    CachedTestFrames("ANIMATIONS/CASE", 2);
    FrameAnimation& player = Player("ANIMATIONS/CASE", 0.04f, 1, false, -1, 0);
    EXPECT_EQ(player.transform().localScale().x, 1.0f);
}

} // namespace
