// The named-effect engine on the headless engine: every catalogue name plays and removes itself, the
// name lookup, the colour and flip rules, the timing of items, and a few effects followed frame by frame.
#include "effects/frames/FrameAnimation.h"
#include "effects/named/AnimationEngine.h"
#include "effects/named/NamedEffectCatalogue.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "tests/effects/EffectFixture.h"
#include "tests/effects/TestFrames.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Fills the frame cache for every folder of the catalogue before each test, so the effects have
// sprites to show whatever content is on disk. The helpers build engines, read their child sprites
// and wait for an engine to remove itself.
class NamedEffectEngineTest : public EffectFixture {
protected:
    void SetUp() override {
        EffectFixture::SetUp();
        for (const std::string& folder : NamedEffectCatalogue::FrameFolders()) {
            // Long enough that no sprite plays out before its effect ends.
            CachedTestFrames(folder, 120);
        }
    }

    // Each engine gets an object of its own, since an engine takes its object along when its
    // effect ends. The returned reference is valid only until then, so tests that run to the end
    // watch the object through a Ref.
    AnimationEngine& NewEngine() {
        engine::GameObject* object = engine::GameObject::Create("Effect");
        object->AddComponent<engine::AudioSource>();
        return *object->AddComponent<AnimationEngine>();
    }
    AnimationEngine& Loaded(const std::string& name, bool left = false) {
        AnimationEngine& e = NewEngine();
        // Load is given the audio source that NewEngine put on the same object.
        e.Load(name, left, e.GetComponent<engine::AudioSource>());
        return e;
    }

    // The sprites under the engine's object, in spawn order.
    static std::vector<engine::GameObject*> Sprites(const AnimationEngine& e) {
        std::vector<engine::GameObject*> sprites;
        for (engine::Transform* child : e.transform().children()) {
            sprites.push_back(&child->gameObject());
        }
        return sprites;
    }
    static engine::Color ColorOf(const engine::GameObject* sprite) {
        return sprite->GetComponent<engine::SpriteRenderer>()->color();
    }
    static int OrderOf(const engine::GameObject* sprite) {
        return sprite->GetComponent<engine::SpriteRenderer>()->sortingOrder();
    }
    // Runs frames until the engine has gone; the number of frames it took, -1 if it is still there.
    int FramesUntilGone(const AnimationEngine& e, int limit) {
        // The Ref turns false when the object is destroyed, which lets the loop notice the end
        // without touching `e` again.
        engine::Ref<engine::GameObject> object(&e.gameObject());
        for (int n = 1; n <= limit; ++n) {
            RunFrames(1);
            if (!object) {
                return n;
            }
        }
        return -1;
    }
};

// Every name plays: each step starts exactly the items whose delay the timer has reached, and the engine
// goes with all its sprites in the first step past its length.
TEST_F(NamedEffectEngineTest, EveryNamePlaysOnTimeAndRemovesItself) {
    for (const NamedEffectRow& row : NamedEffectCatalogue::Named()) {
        SCOPED_TRACE(row.name);
        AnimationEngine& e = Loaded(row.name);
        engine::Ref<engine::GameObject> object(&e.gameObject());
        ASSERT_FLOAT_EQ(e.totalDuration, row.length);
        ASSERT_EQ(e.frameAnimationSchedules.size(), row.frames.size());
        ASSERT_EQ(e.soundShcedules.size(), row.sounds.size());
        std::vector<engine::Ref<engine::GameObject>> everSpawned;
        int frames = 0;
        while (object) {
            RunFrames(1);
            ++frames;
            // The step just run may have destroyed the engine, so this check must come before
            // `e.timer` and the lists are read below.
            if (!object) {
                break;
            }
            // Counts the catalogue items still to come at the current timer. The engine drops an
            // item from its list when it starts it, so the list and this count must agree after
            // every step: with a delay of 0.15 s the item counts as waiting at 0.14 and as started
            // at 0.15.
            const auto waiting = [&](const auto& items) {
                return static_cast<std::size_t>(
                    std::count_if(items.begin(), items.end(), [&](const auto& item) { return item.delay > e.timer; }));
            };
            EXPECT_EQ(e.frameAnimationSchedules.size(), waiting(row.frames));
            EXPECT_EQ(e.soundShcedules.size(), waiting(row.sounds));
            // Collected anew in every step, so a sprite that ends before its effect is recorded
            // too. The same sprite is entered many times, which does no harm to the check at the
            // end.
            for (engine::GameObject* sprite : Sprites(e)) {
                everSpawned.emplace_back(sprite);
            }
            // Ten seconds at 60 steps per second: an effect that never ends fails here instead of
            // looping forever.
            ASSERT_LT(frames, 60 * 10);
        }
        // Fixed steps of 1/60 s: gone in the step whose sum first reaches the length.
        EXPECT_NEAR(frames, std::ceil(row.length * 60.0f), 1);
        for (const auto& sprite : everSpawned) {
            EXPECT_FALSE(sprite);
        }
    }
}

// An item due at or after the length would never be seen, because the engine removes itself first.
TEST_F(NamedEffectEngineTest, EveryItemStartsInsideItsEffect) {
    for (const NamedEffectRow& row : NamedEffectCatalogue::Named()) {
        for (const NamedEffectFrame& f : row.frames) {
            EXPECT_LT(f.delay, row.length) << row.name << " " << f.name;
        }
        for (const NamedEffectSound& s : row.sounds) {
            EXPECT_LT(s.delay, row.length) << row.name << " " << s.name;
        }
    }
}

TEST_F(NamedEffectEngineTest, NameLookup) {
    struct Case {
        const char* given;
        const char* storedName;
        std::vector<std::string> frames;
        std::vector<std::string> sounds;
    };
    // The cases cover trimming (\" punch \"), mixed case, and whole-name matching: EMBERS does not
    // find EMBER. The stored name is the trimmed upper-case form even when nothing matches.
    const Case cases[] = {
        {" punch ", "PUNCH", {"NEWEXPLOSION"}, {"Fire1"}},
        {"ember", "EMBER", {"FIRE", "FIRE", "FIRE", "FIRE"}, {}},
        {"EmBeR", "EMBER", {"FIRE", "FIRE", "FIRE", "FIRE"}, {}},
        {"EMBERS", "EMBERS", {}, {}},
        {"slash2", "SLASH2", {"SLASH2"}, {"Slash1"}},
        {"", "", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        AnimationEngine& e = Loaded(c.given);
        EXPECT_EQ(e.name, c.storedName);
        std::vector<std::string> frames, sounds;
        for (const auto& s : e.frameAnimationSchedules) {
            frames.push_back(s.name);
        }
        for (const auto& s : e.soundShcedules) {
            sounds.push_back(s.name);
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(sounds, c.sounds);
        // A name that matches nothing leaves the length at 0, so the very first step ends the
        // effect.
        if (c.frames.empty()) {
            EXPECT_EQ(FramesUntilGone(e, 2), 1);
        }
    }
}

// The same word means two things: as an effect name, PUNCH selects the builder with NEWEXPLOSION,
// while RunBuilder skips the name table and finds the builder that is itself called PUNCH, which
// schedules FIST.
TEST_F(NamedEffectEngineTest, PunchRunsTheNewExplosionNotTheFist) {
    AnimationEngine& e = Loaded("punch");
    RunFrames(1);
    const auto sprites = Sprites(e);
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_NEAR(sprites[0]->transform().localScale().x, 2.1f, 1e-5f);
    // The effect's single sound was due at once, so the first step has already taken it off the
    // list.
    EXPECT_TRUE(e.soundShcedules.empty());
    // The fist builder is still there for a direct call.
    AnimationEngine& direct = NewEngine();
    ASSERT_TRUE(direct.RunBuilder("PUNCH"));
    ASSERT_EQ(direct.frameAnimationSchedules.size(), 1u);
    EXPECT_EQ(direct.frameAnimationSchedules[0].name, "FIST");
}

// The colour rule and the flips, through the spawn itself.
TEST_F(NamedEffectEngineTest, SpawnAppliesColourOnlyWithFullAlphaAndMirrorsByFlip) {
    struct Case {
        engine::Color given;
        engine::Color drawn;
    };
    const engine::Color white{1.0f, 1.0f, 1.0f, 1.0f};
    // The last row marks the limit: an alpha of 0.99 is not full, so the whole given colour is
    // dropped, alpha included, and the sprite is drawn opaque white.
    const Case colours[] = {
        {{1.0f, 0.3f, 0.41f, 1.0f}, {1.0f, 0.3f, 0.41f, 1.0f}},
        {{1.0f, 1.0f, 1.0f, 0.0f}, white},
        {{0.0f, 0.0f, 0.0f, 0.0f}, white},
        {{0.2f, 0.4f, 0.6f, 0.99f}, white},
    };
    AnimationEngine& e = NewEngine();
    // Each sprite is read straight after its spawn with no frame in between, so the values come
    // from the spawn itself and not from a later update.
    for (const Case& c : colours) {
        engine::GameObject* sprite =
            e.SpawnFrameAnimation("HIT", 0, 0, 1, 1, 0.5f, 0.5f, 0, c.given, false, false, 200, 0, 0.045f);
        ASSERT_NE(sprite, nullptr);
        const engine::Color drawn = ColorOf(sprite);
        EXPECT_FLOAT_EQ(drawn.r, c.drawn.r);
        EXPECT_FLOAT_EQ(drawn.g, c.drawn.g);
        EXPECT_FLOAT_EQ(drawn.b, c.drawn.b);
        EXPECT_FLOAT_EQ(drawn.a, c.drawn.a);
    }
    struct Flip {
        float sx;
        bool flipX;
        float drawnX;
    };
    // A flip negates the given scale and does not force a sign: 1.8 becomes -1.8, but -2 flipped
    // becomes 2. Vertically all three flip 1.5 to -1.5, while position and rotation stay as given.
    for (const Flip& f : {Flip{1.8f, true, -1.8f}, Flip{-2.0f, false, -2.0f}, Flip{-2.0f, true, 2.0f}}) {
        engine::GameObject* sprite =
            e.SpawnFrameAnimation("HIT", 5, 7, f.sx, 1.5f, 0.5f, 0.5f, 0, {}, f.flipX, true, 200, 30, 0.045f);
        EXPECT_FLOAT_EQ(sprite->transform().localScale().x, f.drawnX);
        EXPECT_FLOAT_EQ(sprite->transform().localScale().y, -1.5f);
        EXPECT_FLOAT_EQ(sprite->transform().localPosition().x, 5.0f);
        EXPECT_FLOAT_EQ(sprite->transform().localRotationZ(), 30.0f);
    }
    // The tinted summon of the catalogue keeps its tint; the rocks' transparent colour draws white.
    AnimationEngine& red = Loaded("SUMMONRED");
    AnimationEngine& rocks = Loaded("GRANITERAIN");
    RunFrames(1);
    // Green tells the two apart: 0.3 in the red tint, 1 in white.
    EXPECT_FLOAT_EQ(ColorOf(Sprites(red)[0]).g, 0.3f);
    EXPECT_FLOAT_EQ(ColorOf(Sprites(rocks)[0]).g, 1.0f);
}

TEST_F(NamedEffectEngineTest, AnItemStartsInTheFirstStepThatReachesItsDelay) {
    AnimationEngine& e = Loaded("EMBER");
    int spawned = 0;
    while (e.timer < 0.3f) {
        // The timer from before the step singles out the one step that crosses 0.15 s, about the
        // ninth at 1/60 s each. The second flame must appear in exactly that step; later steps are
        // not checked, as more flames may have started.
        const float before = e.timer;
        RunFrames(1);
        const int now = static_cast<int>(Sprites(e).size());
        if (before < 0.15f && e.timer >= 0.15f) {
            EXPECT_EQ(now, 2) << e.timer;
        } else if (e.timer < 0.15f) {
            EXPECT_EQ(now, 1) << e.timer;
        }
        spawned = now;
    }
    EXPECT_GE(spawned, 2);
}

TEST_F(NamedEffectEngineTest, OrderAndSpeedFollowTheBuilder) {
    AnimationEngine& summon = Loaded("SUMMON");
    ASSERT_EQ(summon.frameAnimationSchedules.size(), 2u);
    // The order is a running setting of the engine. Each item keeps the value in force when it was
    // scheduled, so the first has 200 and the second 40, and `nextZOrder` stays at the last value
    // used.
    EXPECT_EQ(summon.frameAnimationSchedules[0].zOrder, 200);
    EXPECT_EQ(summon.frameAnimationSchedules[1].zOrder, 40);
    EXPECT_EQ(summon.nextZOrder, 40);
    RunFrames(1);
    const auto sprites = Sprites(summon);
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(OrderOf(sprites[0]), 200);
    EXPECT_EQ(OrderOf(sprites[1]), 40);

    // The folder that always plays fast, whatever the next speed says.
    AnimationEngine& hydro = NewEngine();
    // Set before the builder runs, so that an item taking the running speed would get 0.2. The
    // sprite must play at 0.025 all the same.
    hydro.nextSpeed = 0.2f;
    ASSERT_TRUE(hydro.RunBuilder("HYDROSPHERE"));
    RunFrames(1);
    ASSERT_EQ(Sprites(hydro).size(), 1u);
    EXPECT_FLOAT_EQ(Sprites(hydro)[0]->GetComponent<FrameAnimation>()->speed, 0.025f);
}

TEST_F(NamedEffectEngineTest, SideFlagChangesNothing) {
    for (const char* name : {"BATTLEROAR", "EXPLOSION", "TACKLE"}) {
        AnimationEngine& a = Loaded(name, true);
        AnimationEngine& b = Loaded(name, false);
        // Both engines advance in the same frames, so they are compared at the same age: half a
        // second in. Horizontal position, horizontal scale and drawing order are the values
        // compared.
        RunFrames(30);
        const auto sa = Sprites(a);
        const auto sb = Sprites(b);
        ASSERT_EQ(sa.size(), sb.size()) << name;
        for (std::size_t n = 0; n < sa.size(); ++n) {
            EXPECT_EQ(sa[n]->transform().localPosition().x, sb[n]->transform().localPosition().x);
            EXPECT_EQ(sa[n]->transform().localScale().x, sb[n]->transform().localScale().x);
            EXPECT_EQ(OrderOf(sa[n]), OrderOf(sb[n]));
        }
    }
}

TEST_F(NamedEffectEngineTest, BattleRoarFrameByFrame) {
    AnimationEngine& e = Loaded("BATTLEROAR");
    RunFrames(1);
    auto sprites = Sprites(e);
    ASSERT_EQ(sprites.size(), 1u);
    engine::GameObject* roar = sprites[0];
    EXPECT_FLOAT_EQ(roar->transform().localPosition().x, -70.0f);
    // A negative width means the roar is drawn mirrored.
    EXPECT_LT(roar->transform().localScale().x, 0.0f);
    // It starts transparent and is fading in.
    EXPECT_LT(ColorOf(roar).a, 0.5f);
    EXPECT_EQ(PlayedClips().size(), 1u);
    RunFrames(12); // 0.22 s: grown and faded in
    EXPECT_NEAR(roar->transform().localScale().x, -1.6f, 1e-4f);
    EXPECT_NEAR(ColorOf(roar).a, 1.0f, 1e-4f);
    // By 0.82 s the two auras have joined the roar, which makes three children in spawn order: the
    // roar, then the auras at orders 200 and 40.
    while (e.timer < 0.82f) {
        RunFrames(1);
    }
    sprites = Sprites(e);
    ASSERT_EQ(sprites.size(), 3u);
    // Both clips, from the effects' sound folder, the second at 0.3 s.
    const auto clips = PlayedClips();
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_NE(clips[0].find("GeneralSounds/Drop-Debuff"), std::string::npos) << clips[0];
    EXPECT_NE(clips[1].find("GeneralSounds/Drop-Debuff2"), std::string::npos) << clips[1];
    EXPECT_EQ(OrderOf(sprites[1]), 200);
    EXPECT_EQ(OrderOf(sprites[2]), 40);
    EXPECT_NEAR(ColorOf(sprites[1]).a, 0.9f, 1e-5f);
    // A Ref and not the plain pointer, because the last line asks whether the aura has gone, after
    // its object was destroyed.
    engine::Ref<engine::GameObject> aura(sprites[1]);
    // The aura holds its 0.9 alpha at 1.4 s and has faded to nothing by 1.9 s, yet its object is
    // still there to be read.
    while (e.timer < 1.4f) {
        RunFrames(1);
    }
    EXPECT_NEAR(ColorOf(aura.get()).a, 0.9f, 1e-5f);
    while (e.timer < 1.9f) {
        RunFrames(1);
    }
    EXPECT_NEAR(ColorOf(aura.get()).a, 0.0f, 1e-5f);
    // The auras' life of 5 s is cut short by the effect's end at 4 s.
    const int left = FramesUntilGone(e, 200);
    // From 1.9 s to 4 s is 2.1 s, about 126 frames and well within the limit of 200. The tolerance
    // of 0.05 s allows three frames either way.
    EXPECT_NEAR(1.9f + left / 60.0f, 4.0f, 0.05f);
    EXPECT_FALSE(aura);
}

TEST_F(NamedEffectEngineTest, RockScatterAlternatesSidesPerEffect) {
    for (int round = 0; round < 2; ++round) {
        AnimationEngine& e = Loaded("ROCKSMASH");
        // All ten rocks start in the first step. Their positions are noted then, and the direction
        // is judged by how far each has moved 20 frames later: even spawn indexes go right, odd
        // ones left, in both rounds.
        RunFrames(1);
        auto sprites = Sprites(e);
        ASSERT_EQ(sprites.size(), 10u);
        std::vector<float> startX;
        for (auto* s : sprites) {
            startX.push_back(s->transform().localPosition().x);
        }
        RunFrames(20);
        for (std::size_t n = 0; n < sprites.size(); ++n) {
            const float moved = sprites[n]->transform().localPosition().x - startX[n];
            if (n % 2 == 0) {
                EXPECT_GT(moved, 0.0f) << "rock " << n << " round " << round;
            } else {
                EXPECT_LT(moved, 0.0f) << "rock " << n << " round " << round;
            }
        }
        // The effect has not ended yet, so its object is destroyed by hand before the next round
        // loads a new one.
        engine::GameObject::Destroy(&e.gameObject());
        RunFrames(1);
    }
}

TEST_F(NamedEffectEngineTest, ExplosionTurnsItsSixFlames) {
    AnimationEngine& e = Loaded("EXPLOSION");
    RunFrames(1);
    ASSERT_EQ(Sprites(e).size(), 1u);
    // The first step shows one sprite; by 0.35 s the six flames have followed it. They start at
    // index 1 for that reason, turned by 0, 60, 120, 180, 240 and 300 degrees.
    while (e.timer < 0.35f) {
        RunFrames(1);
    }
    const auto sprites = Sprites(e);
    ASSERT_EQ(sprites.size(), 7u);
    for (int n = 0; n < 6; ++n) {
        EXPECT_FLOAT_EQ(sprites[n + 1]->transform().localRotationZ(), 60.0f * n);
    }
    // The running rotation stays at the angle of the last flame, 5 * 60.
    EXPECT_FLOAT_EQ(e.nextRotation, 300.0f);
}

TEST_F(NamedEffectEngineTest, EmptyFramesLeaveNothingBehind) {
    // No content on disk and nothing cached: every folder is empty. The content pack comes back after.
    struct ContentBack {
        // Done in a destructor so that the roots return however the test is left; they are shared
        // by the whole process, and later tests need the content.
        ~ContentBack() { engine::Resources::SetRoots({VELK_ASSETS_DIR, VELK_GENERATED_ASSETS_DIR}); }
    } contentBack;
    engine::Resources::SetRoots({});
    // SetUp has cached 120 test frames for each folder. Without this call those would still be
    // found, even with no roots to read from.
    VelkCache::ClearFrameAnimationCache();
    for (const char* name : {"BATTLEROAR", "ROCKSMASH", "DARKSPORES"}) {
        AnimationEngine& e = Loaded(name);
        // After a second there is no sprite under the engine, though the engine itself is still
        // running. It keeps to its length with nothing to show and goes at the end of it.
        RunFrames(60);
        EXPECT_EQ(e.transform().childCount(), 0) << name;
        EXPECT_GT(FramesUntilGone(e, 400), 0) << name;
    }
}

// Trial rows are chosen by exact spelling, unlike names given to Load: the lower-case \"punch\"
// schedules nothing. The length is set to 5 s whether or not a row matches.
TEST_F(NamedEffectEngineTest, TrialRowsCompareNamesExactly) {
    AnimationEngine& kick = NewEngine();
    (kick.TEST)("KICK"); // parenthesised: the test framework has a macro of that name
    ASSERT_EQ(kick.frameAnimationSchedules.size(), 3u);
    EXPECT_FLOAT_EQ(kick.totalDuration, 5.0f);
    for (const auto& s : kick.frameAnimationSchedules) {
        EXPECT_FLOAT_EQ(s.x, -15.0f);
        EXPECT_FLOAT_EQ(s.y, 350.0f);
    }
    AnimationEngine& lower = NewEngine();
    (lower.TEST)("punch");
    EXPECT_TRUE(lower.frameAnimationSchedules.empty());
    EXPECT_FLOAT_EQ(lower.totalDuration, 5.0f);
    AnimationEngine& smash = NewEngine();
    (smash.TEST)("SMASH");
    // The row changes the running speed, and its item is scheduled with the new value.
    EXPECT_FLOAT_EQ(smash.nextSpeed, 0.06f);
    EXPECT_FLOAT_EQ(smash.frameAnimationSchedules.at(0).speed, 0.06f);
}

} // namespace
