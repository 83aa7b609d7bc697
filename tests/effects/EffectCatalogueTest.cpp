#include "EffectFixture.h"
#include "effects/scripts/EffectScripts.h"
#include "engine/core/Time.h"
#include "engine/random/Random.h"
#include "engine/resources/Resources.h"
#include "services/cache/VelkCache.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>

namespace {

constexpr int kSeed = 7;

struct Counts {
    int sprites = 0;
    int cues = 0;
    bool operator==(const Counts&) const = default;
};

// The catalogue's counts per id and side (ally first), from the data file written from the catalogue.
std::map<int, std::pair<Counts, Counts>> ExpectedCounts() {
    std::ifstream in(std::string(VELK_TEST_DATA_DIR) + "/effects/effect-counts.txt");
    std::map<int, std::pair<Counts, Counts>> expected;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream row(line);
        int id = 0;
        Counts ally, enemy;
        row >> id >> ally.sprites >> ally.cues >> enemy.sprites >> enemy.cues;
        expected[id] = {ally, enemy};
    }
    return expected;
}

// What a script scheduled, property by property, to compare the two sides.
std::string Fingerprint(const SkillAnimation& effect) {
    std::ostringstream out;
    for (const auto& sprite : effect.scheduledSprites) {
        const AnimationSpriteProperties& p = sprite->properties;
        out << p.folderName << ' ' << p.scheduleFor << ' ' << p.x << ' ' << p.y << ' ' << p.scale << ' ' << p.rotation
            << ' ' << p.z << ' ' << p.flipX << p.flipY << p.behind << p.reverse << ' ' << p.times << ' ' << p.speed
            << ' ' << p.deathTimer << ' ' << p.framesLimit << ' ' << p.alpha << ' ' << p.tint.r << p.tint.g << p.tint.b
            << '\n';
    }
    return out.str();
}

class EffectCatalogueTest : public EffectFixture {
protected:
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        EffectFixture::TearDown();
    }

    struct Played {
        Counts counts;
        std::string fingerprint;
        std::set<std::string> folders;
    };
    // Plays `id` for one side from the fixed seed until every cue has sounded (the latest comes at 2 s),
    // in large steps: the time scale makes each engine frame a third of a second.
    Played Play(int id, bool sideAlly) {
        engine::Audio::recorder().ClearCalls();
        engine::Random::InitState(kSeed);
        SkillAnimation& effect = CanvasEffect();
        effect.Execute(id, sideAlly);
        Played played;
        played.counts.sprites = static_cast<int>(effect.scheduledSprites.size());
        played.fingerprint = Fingerprint(effect);
        for (const auto& sprite : effect.scheduledSprites) {
            played.folders.insert(sprite->properties.folderName);
        }
        engine::GameObject::Destroy(&effect.gameObject());
        engine::Time::SetTimeScale(20.0f);
        RunFrames(9);
        engine::Time::SetTimeScale(1.0f);
        for (const std::string& clip : PlayedClips()) {
            played.counts.cues += 1;
            clips_.insert(clip.substr(clip.find("/sfx/") + 5));
        }
        return played;
    }

    std::set<std::string> clips_;
};

TEST_F(EffectCatalogueTest, EveryScriptSchedulesAndSoundsWhatTheCatalogueLists) {
    const auto expected = ExpectedCounts();
    ASSERT_EQ(expected.size(), 185u);
    EXPECT_EQ(EffectScripts::Ids().size(), 185u);
    std::set<int> sided;
    for (const auto& [id, counts] : expected) {
        SCOPED_TRACE("id " + std::to_string(id) + ", seed " + std::to_string(kSeed));
        ASSERT_NE(EffectScripts::Find(id), nullptr);
        const Played ally = Play(id, true);
        const Played enemy = Play(id, false);
        EXPECT_EQ(ally.counts, counts.first);
        EXPECT_EQ(enemy.counts, counts.second);
        if (ally.fingerprint != enemy.fingerprint) {
            sided.insert(id);
        }
    }
    EXPECT_EQ(sided, (std::set<int>{47, 74, 87, 98, 119}));
}

// Every frame folder and clip the scripts name is in the content, and the content holds no effect
// folder or skill clip that no script names.
TEST_F(EffectCatalogueTest, TheContentHoldsExactlyWhatTheScriptsName) {
    std::set<std::string> folders;
    for (const int id : EffectScripts::Ids()) {
        for (const bool side : {true, false}) {
            const Played played = Play(id, side);
            folders.insert(played.folders.begin(), played.folders.end());
        }
    }
    // Still pictures of one random choice: both must have come up.
    EXPECT_TRUE(folders.contains("SPRITES/METEOR_1") && folders.contains("SPRITES/METEOR_2"));
    for (const std::string& folder : folders) {
        EXPECT_TRUE(engine::Resources::Exists("FRAMEANIMATIONS/" + folder + "/1", {".png"}))
            << folder << " has no frames";
    }
    // The frames lie one folder down ("FRAMEANIMATIONS/SPRITES/METEOR_1/1"): the folder is the frame's.
    const std::string root = "FRAMEANIMATIONS/";
    // Folders that the battle's capture and evolution scenes play from the same place.
    const std::set<std::string> others = {"ANIMATIONS/ABSORB_2",
                                          "ANIMATIONS/ABSORB_3",
                                          "ANIMATIONS/CAPTURE_BACK",
                                          "ANIMATIONS/CAPTURE_FRONT",
                                          "ANIMATIONS/EVOLUTION_EXPLOSION",
                                          "ANIMATIONS/EVOLUTION_MASK_3"};
    for (const char* kind : {"ANIMATIONS", "SPRITES"}) {
        std::set<std::string> held;
        for (const std::string& frame : engine::Resources::ListAll(root + kind)) {
            held.insert(frame.substr(root.size(), frame.rfind('/') - root.size()));
        }
        EXPECT_FALSE(held.empty()) << "no " << kind << " frames in the content";
        for (const std::string& folder : held) {
            EXPECT_TRUE(folders.contains(folder) || others.contains(folder)) << folder << " is named by no script";
        }
    }
    EXPECT_EQ(clips_.size(), 92u) << "the 91 skill clips and the spawning sound";
    for (const std::string& path : engine::Resources::List(std::string(VelkCache::kRoot) + "audio/sfx/SKILLS")) {
        const std::string clip = path.substr(path.find("/sfx/") + 5);
        EXPECT_TRUE(clips_.contains(clip)) << clip << " is cued by no script";
    }
}

} // namespace

namespace {

class CatalogueRowsTest : public EffectFixture {
protected:
    void TearDown() override {
        edition.Select(false);
        EffectFixture::TearDown();
    }
};

TEST_F(CatalogueRowsTest, SpritesSpawnByTheirTimesAndTheDesktopSummonIsLargerAndLower) {
    // Id 50: the column scheduled second (at 0 s) spawns first.
    SkillAnimation& cage = CanvasEffect();
    cage.Execute(50, true);
    RunFrames(1);
    ASSERT_EQ(cage.objectsToDestroy.size(), 1u);
    EXPECT_EQ(cage.objectsToDestroy[0]->transform().Find("ANIM")->localPosition().x, -110.0f);

    const auto summon = [this] {
        SkillAnimation& effect = CanvasEffect();
        effect.Execute(501, false);
        return std::pair{effect.scheduledSprites[0]->properties.y, effect.scheduledSprites[1]->properties.scale};
    };
    EXPECT_EQ(summon(), (std::pair{-300.0f, 3.0f}));
    edition.Select(true);
    EXPECT_EQ(summon(), (std::pair{-400.0f, 2.6f}));
}

} // namespace
