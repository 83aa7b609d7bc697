// The weather emitters on the real map scene: their populations, the reuse of particles once the waves
// are out, the warden sparks and leaves started and stopped by scripts, and what a map change leaves.
#include "engine/random/Random.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "overworld/scenery/particles/ParticleEmitters.h"
#include "services/cache/VelkCache.h"
#include "tests/overworld/MapWorld.h"
#include "tests/overworld/SceneryProbe.h"

#include <cctype>
#include <cmath>
#include <gtest/gtest.h>
#include <map>

namespace {

using namespace scenery_probe;

// Start seeds the generator with this after the map has loaded, so draws made during loading do
// not shift the sequence the later frames use.
constexpr int kSeed = 2507;

class SceneryWeatherTest : public MapWorld {
protected:
    void TearDown() override {
        // The desktop rows switch the edition; this puts it back before the base fixture tears
        // down, whichever edition the test chose.
        edition.Select(false);
        MapWorld::TearDown();
    }
    // Particles of `emitter` whose tween still plays.
    static int Moving(const engine::GameObject* emitter) {
        int moving = 0;
        for (engine::GameObject* particle : Particles(emitter)) {
            // A particle whose tween was killed still appears in Particles but adds nothing here,
            // which tells a frozen emitter from a running one where a plain count would not.
            moving += engine::TweenManager::Main().IsPlaying(*particle) ? 1 : 0;
        }
        return moving;
    }
    void Start(int mapID, int x, int y) {
        StartOn(mapID, x, y);
        engine::Random::InitState(kSeed);
    }
    // Sixty frames make a second. Rounding matters for fractions: 0.2 s is 12 frames and 1.5f -
    // 0.2f is 78, and a product landing just under 78 would lose a frame if it were cut off.
    void RunSeconds(float seconds) { RunFrames(static_cast<int>(std::lround(seconds * 60))); }
};

// Leaves and IntenseLeaves end up in the same field of the map, but stay apart here because each
// is spawned by a different call.
enum class Slot { Snow, Flames, Storm, Warden, Leaves, IntenseLeaves };

// One row expects `atEarly` particles after `early` seconds and `steady` at 1.5 s. Snow has 45 at
// 0.5 s and 90 later; where both numbers are equal, as with the storm's 50, nothing is added after
// the early look.
struct Population {
    const char* label;
    int map;
    Slot slot;
    bool desktop;
    float early; // seconds after the emitter started
    int atEarly;
    int steady;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Population; without it a failure would print the row as raw bytes.
void PrintTo(const Population& row, std::ostream* out) {
    *out << row.label;
}

class SceneryPopulationTest : public SceneryWeatherTest, public ::testing::WithParamInterface<Population> {};

// Hands out the pointer behind the map's own reference: null when the map holds no such emitter,
// and not to be kept past a map change.
engine::GameObject* Emitter(VelkMap& map, Slot slot) {
    switch (slot) {
    case Slot::Snow:
        return map.mapSnowEmitter.get();
    case Slot::Flames:
        return map.mapFlameEmitter.get();
    case Slot::Storm:
        return map.mapStormEmitter.get();
    case Slot::Warden:
        return map.mapWardenParticlesEmitter.get();
    case Slot::Leaves:
    case Slot::IntenseLeaves:
        return map.leavesGenerator.get();
    }
    return nullptr;
}

// The emitters start one frame after the map (or the script) made them; `early` and 1.5 s count from there.
TEST_P(SceneryPopulationTest, HoldsItsWavesThenAFixedPopulationWithoutMakingObjects) {
    const Population& row = GetParam();
    // Chosen before the map loads, because the snow, flame, storm and warden emitters come with
    // the map and their size depends on the edition.
    edition.Select(row.desktop);
    Start(row.map, 10, 5);
    // Leaves do not come with the map; they are asked for here as a script would ask.
    if (row.slot == Slot::Leaves) {
        map().spawnLeavesGenerator();
    } else if (row.slot == Slot::IntenseLeaves) {
        map().spawnLeavesGeneratorIntense();
    }
    engine::GameObject* emitter = Emitter(map(), row.slot);
    ASSERT_NE(emitter, nullptr) << row.label;
    RunFrames(1);
    RunSeconds(row.early);
    EXPECT_EQ(ParticleCount(emitter), row.atEarly) << row.label;
    // Brings the time to 1.5 s whatever `early` was: 30 and 60 frames for most rows, 12 and 78 for
    // the intense leaves.
    RunSeconds(1.5f - row.early);
    EXPECT_EQ(ParticleCount(emitter), row.steady) << row.label;

    // Once the waves are out, every finished particle's place is taken in its own object and tween.
    const std::uint64_t mark = ObjectMark();
    RunSeconds(8);
    EXPECT_EQ(ParticleCount(emitter), row.steady) << row.label;
    EXPECT_EQ(ObjectsMadeSince(mark), 0u) << row.label;

    // Still alive: most particles move from one frame to the next and some are fully visible.
    std::map<engine::GameObject*, engine::Vector3> before;
    for (engine::GameObject* particle : Particles(emitter)) {
        before[particle] = particle->transform().localPosition();
    }
    RunFrames(1);
    int moving = 0;
    int visible = 0;
    for (engine::GameObject* particle : Particles(emitter)) {
        const engine::Vector3 now = particle->transform().localPosition();
        // The conditional binds more loosely than ||, so a change in x, in y or in both adds one.
        moving += now.x != before[particle].x || now.y != before[particle].y ? 1 : 0;
        visible += Alpha(particle) > 0.9f ? 1 : 0;
    }
    // The half is a whole-number division and the bound is strict: of 90 flakes at least 46 must
    // move, of 25 drops at least 13.
    EXPECT_GT(moving, row.steady / 2) << row.label;
    EXPECT_GT(visible, 0) << row.label;
}

// The intense leaves are looked at after 0.2 s, while only their first 50 are out. Desktop
// populations are smaller by a factor that differs per emitter: snow goes from 90 to 30, the storm
// from 50 to 25, leaves from 80 to 20.
INSTANTIATE_TEST_SUITE_P(Emitters, SceneryPopulationTest,
                         ::testing::Values(Population{"snow", 170, Slot::Snow, false, 0.5f, 45, 90},
                                           Population{"snow on desktop", 170, Slot::Snow, true, 0.5f, 15, 30},
                                           Population{"embers", 30, Slot::Flames, false, 0.5f, 20, 40},
                                           Population{"storm, outer emitter", 355, Slot::Storm, false, 0.5f, 50, 50},
                                           Population{"storm on desktop", 355, Slot::Storm, true, 0.5f, 25, 25},
                                           Population{"warden sparks", 329, Slot::Warden, false, 0.5f, 100, 200},
                                           Population{"leaves", 170, Slot::Leaves, false, 0.5f, 80, 80},
                                           Population{"leaves on desktop", 170, Slot::Leaves, true, 0.5f, 20, 20},
                                           Population{"intense leaves", 170, Slot::IntenseLeaves, false, 0.2f, 50, 100},
                                           Population{"intense leaves on desktop", 170, Slot::IntenseLeaves, true, 0.2f,
                                                      15, 30}),
                         [](const ::testing::TestParamInfo<Population>& info) {
                             std::string name;
                             for (const char* c = info.param.label; *c; ++c) {
                                 // Test names may hold only letters, digits and underscores, so
                                 // "storm, outer emitter" becomes "storm__outer_emitter". The cast
                                 // keeps negative char values out of isalnum, where they are
                                 // undefined.
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             }
                             return name;
                         });

TEST_F(SceneryWeatherTest, TheStormNestsASecondEmitterAndItsDropsSlantAndFadeAsTheyFall) {
    Start(355, 5, 7);
    engine::GameObject* outer = map().mapStormEmitter.get();
    ASSERT_NE(outer, nullptr);
    EXPECT_FLOAT_EQ(outer->transform().localScale().x, 1.2f);
    engine::GameObject* inner = nullptr;
    for (engine::Transform* child : outer->transform().children()) {
        // The nested emitter is told from the other children by its component, not by its name or
        // place.
        if (child->gameObject().GetComponent<StormParticles>()) {
            inner = &child->gameObject();
        }
    }
    ASSERT_NE(inner, nullptr);
    RunSeconds(3);
    EXPECT_EQ(ParticleCount(inner), 50);

    // Over a few frames every drop moves by equal steps left and down, and its alpha only falls, except
    // when a finished drop starts again higher up and fully visible.
    std::map<engine::GameObject*, std::pair<engine::Vector3, float>> last;
    int restarts = 0;
    for (int frame = 0; frame < 40; ++frame) {
        for (engine::GameObject* drop : Particles(outer)) {
            const engine::Vector3 now = drop->transform().localPosition();
            const float alpha = Alpha(drop);
            // A drop seen for the first time has no earlier position to compare with and is only
            // recorded.
            if (const auto seen = last.find(drop); seen != last.end()) {
                const engine::Vector3 step{now.x - seen->second.first.x, now.y - seen->second.first.y, 0};
                // Fading only lowers the alpha, so a rise marks a drop that has started again; it
                // must then lie to the right of where its leftward fall ended.
                if (alpha > seen->second.second) {
                    ++restarts;
                    EXPECT_GT(now.x, seen->second.first.x);
                } else {
                    EXPECT_LE(step.x, 0);
                    EXPECT_NEAR(step.x, step.y, 1.5f);
                }
            }
            last[drop] = {now, alpha};
        }
        RunFrames(1);
    }
    // Shows that the restart branch was really taken; without it the loop could pass on drops that
    // never came round again.
    EXPECT_GT(restarts, 10);
}

TEST_F(SceneryWeatherTest, StoppingTheWardenSparksHalfASecondInKeepsTheSecondWaveAway) {
    Start(329, 10, 5);
    RunFrames(1);
    RunSeconds(0.5f);
    ASSERT_EQ(ParticleCount(map().mapWardenParticlesEmitter.get()), 100);
    map().StopWardenParticles();
    // The field is empty and the id silent straight after the call, before another frame has run.
    EXPECT_FALSE(map().mapWardenParticlesEmitter);
    EXPECT_FALSE(engine::Tweens::IsPlaying("warden_particles"));
    // The start sequence had a second wave due at 1 s; none of its sparks ever plays.
    RunSeconds(2);
    EXPECT_FALSE(engine::Tweens::IsPlaying("warden_particles"));
    // A stop with nothing running only kills the id.
    map().StopWardenParticles();
    RunFrames(1);
}

TEST_F(SceneryWeatherTest, StartingTheWardenSparksAgainReplacesTheEmitterAndItsSparks) {
    Start(329, 10, 5);
    RunSeconds(2);
    engine::GameObject* first = map().mapWardenParticlesEmitter.get();
    ASSERT_EQ(ParticleCount(first), 200);
    map().SpawnWardenParticles();
    engine::GameObject* second = map().mapWardenParticlesEmitter.get();
    // The first emitter has not been destroyed yet at this point, so a different address does mean
    // a new object.
    ASSERT_NE(second, first);
    RunFrames(2);
    EXPECT_EQ(ParticleCount(second), 100);
    RunSeconds(1.5f);
    EXPECT_EQ(ParticleCount(second), 200);
    // The old emitter's destruction, carried out after the new one started, leaves the new sparks moving.
    EXPECT_EQ(Moving(second), 200);
    // So does arriving again on the warden map, whose clearing removes the old emitter the same way.
    map().TransferToMap(329, 10, 5, "DOWN");
    RunSeconds(1.5f);
    EXPECT_EQ(Moving(map().mapWardenParticlesEmitter.get()), 200);
    // The transfer replaced the emitter, so the pointer taken before it is fetched again and not
    // used further.
    second = map().mapWardenParticlesEmitter.get();

    // Each spark is seen whole or not at all, flutters by mirroring, and its replacements start lower
    // (from y -600) than the waves (from y -200).
    float lowestStart = 1000;
    bool mirrored = false;
    std::map<engine::GameObject*, float> alpha;
    for (int frame = 0; frame < 6 * 60; ++frame) {
        for (engine::GameObject* spark : Particles(second)) {
            const float now = Alpha(spark);
            EXPECT_TRUE(now == 0.0f || now == 1.0f);
            // A start is an alpha going from 0 to 1 between two frames. Without the contains test,
            // operator[] would give 0 for a spark already visible in the first frame and count it
            // as starting there.
            if (alpha.contains(spark) && alpha[spark] == 0.0f && now == 1.0f) {
                lowestStart = std::min(lowestStart, spark->transform().localPosition().y);
            }
            mirrored = mirrored || spark->transform().localScale().x < 0;
            alpha[spark] = now;
        }
        RunFrames(1);
    }
    EXPECT_TRUE(mirrored);
    // The limit lies just beyond the waves' -200, so only a start from the deeper replacement
    // range can get under it.
    EXPECT_LT(lowestStart, -250);
}

TEST_F(SceneryWeatherTest, OneLeavesEmitterAtATime) {
    Start(170, 5, 5);
    map().spawnLeavesGenerator();
    engine::GameObject* leaves = map().leavesGenerator.get();
    ASSERT_NE(leaves, nullptr);
    // A spawn call while an emitter stands is ignored, even for the other kind: the object and its
    // LeavesGenerator component stay. Only after a kill does the intense one get its place.
    map().spawnLeavesGeneratorIntense();
    EXPECT_EQ(map().leavesGenerator.get(), leaves);
    EXPECT_NE(leaves->GetComponent<LeavesGenerator>(), nullptr);
    RunSeconds(1);
    map().KillLeavesGenerator();
    EXPECT_FALSE(map().leavesGenerator);
    map().spawnLeavesGeneratorIntense();
    ASSERT_TRUE(map().leavesGenerator);
    EXPECT_NE(map().leavesGenerator->GetComponent<LeavesGeneratorIntense>(), nullptr);
    RunSeconds(1);
    EXPECT_EQ(ParticleCount(map().leavesGenerator.get()), 100);
    map().KillLeavesGenerator();
    // The second kill finds the field already empty and must do nothing.
    map().KillLeavesGenerator();
    RunFrames(1);
    EXPECT_FALSE(engine::Tweens::IsPlaying("leaves_generator"));
}

TEST_F(SceneryWeatherTest, KillingTheSnowTweensFreezesTheFlakesWhereTheyAre) {
    Start(170, 5, 5);
    RunSeconds(2);
    engine::GameObject* snow = map().mapSnowEmitter.get();
    ASSERT_EQ(ParticleCount(snow), 90);
    engine::Tweens::Kill("MAP_SNOW");
    std::map<engine::GameObject*, engine::Vector3> frozen;
    for (engine::GameObject* flake : Particles(snow)) {
        frozen[flake] = flake->transform().localPosition();
    }
    RunSeconds(4);
    // Killed tweens neither remove a flake nor bring a replacement, so the count holds while the
    // positions stand still.
    ASSERT_EQ(ParticleCount(snow), 90);
    for (engine::GameObject* flake : Particles(snow)) {
        EXPECT_EQ(flake->transform().localPosition().y, frozen[flake].y);
    }
}

TEST_F(SceneryWeatherTest, AMapChangeRemovesEveryEmitterAndNothingOfThemSpawnsAgain) {
    Start(329, 10, 5);
    map().spawnLeavesGenerator();
    // Stops before the second warden wave, due at 1 s, so the transfer happens while that wave is
    // still pending; the two seconds afterwards run past the moment it would have come.
    RunSeconds(0.5f);
    map().TransferToMap(3, 10, 5, "DOWN");
    for (auto* field : {&map().mapWardenParticlesEmitter, &map().mapFlameEmitter, &map().leavesGenerator}) {
        EXPECT_FALSE(*field);
    }
    RunSeconds(2);
    for (const char* id : {"warden_particles", "leaves_generator", "RISING_FLAMES"}) {
        EXPECT_FALSE(engine::Tweens::IsPlaying(id)) << id;
    }
    EXPECT_EQ(engine::GameObject::Find("Particle"), nullptr);
}

TEST_F(SceneryWeatherTest, TheFreeStandingSnowfallHoldsItsFlakes) {
    Start(170, 5, 5);
    engine::GameObject* holder = engine::GameObject::Create("Snowfall", &map().mapTopSprite->transform());
    // The sprite is set before any frame runs, so the component has it when it starts.
    holder->AddComponent<Snowy>()->snowballSprite = VelkCache::GetPictureSprite("Particles/Snowflake");
    // Past the map's own snow waves too.
    RunSeconds(2);
    EXPECT_EQ(ParticleCount(holder), 320);
    const std::uint64_t mark = ObjectMark();
    RunSeconds(4);
    EXPECT_EQ(ParticleCount(holder), 320);
    EXPECT_EQ(ObjectsMadeSince(mark), 0u);
}

} // namespace
