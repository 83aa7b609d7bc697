// The named battle effects held against a hand-made copy of their tables (tests/data/transcriptions/
// named-effects.tsv, one row per scheduled item): every name is loaded on an engine, every builder and
// trial row run, and all they schedule is compared field by field. A spawn script is recognised by what it
// does: the scheduled one and the one its name stands for run side by side on twin sprites, with the same
// random draws, and must move, scale, turn and fade them alike.
#include "effects/named/AnimationEngine.h"
#include "effects/named/NamedEffectCatalogue.h"
#include "effects/named/SpawnScripts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/random/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/TranscriptionFile.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The spawn scripts by the names the copy uses.
const std::map<std::string, SpawnScript>& ScriptNames() {
    static const std::map<std::string, SpawnScript> names = {
        {"-", SpawnScript::None},
        {"rise", SpawnScript::Rise},
        {"punch-in 1", SpawnScript::PunchIn1},
        {"punch-in 2", SpawnScript::PunchIn2},
        {"punch-in 3", SpawnScript::PunchIn3},
        {"punch-in 4", SpawnScript::PunchIn4},
        {"jaw up", SpawnScript::JawUp},
        {"jaw down", SpawnScript::JawDown},
        {"column grow", SpawnScript::ColumnGrow},
        {"splash pop 1", SpawnScript::SplashPop1},
        {"splash pop 2", SpawnScript::SplashPop2},
        {"splash pop 3", SpawnScript::SplashPop3},
        {"rock fall 1", SpawnScript::RockFall1},
        {"rock fall 2", SpawnScript::RockFall2},
        {"pellet fly", SpawnScript::PelletFly},
        {"drift right", SpawnScript::DriftRight},
        {"drift left", SpawnScript::DriftLeft},
        {"thorn fly", SpawnScript::ThornFly},
        {"cloud swell", SpawnScript::CloudSwell},
        {"cloud swell add", SpawnScript::CloudSwellAdd},
        {"note drift 1", SpawnScript::NoteDrift1},
        {"note drift 2", SpawnScript::NoteDrift2},
        {"stare", SpawnScript::Stare},
        {"roar 1", SpawnScript::Roar1},
        {"roar 2", SpawnScript::Roar2},
        {"aura fade", SpawnScript::AuraFade},
        {"aura fade dim", SpawnScript::AuraFadeDim},
        {"sting fly", SpawnScript::StingFly},
        {"bubble rise", SpawnScript::BubbleRise},
        {"drill fly", SpawnScript::DrillFly},
        {"close in 1", SpawnScript::CloseIn1},
        {"close in 2", SpawnScript::CloseIn2},
        {"close in 3", SpawnScript::CloseIn3},
        {"close in 4", SpawnScript::CloseIn4},
        {"rock scatter", SpawnScript::RockScatter},
        {"icicle scatter", SpawnScript::IcicleScatter},
    };
    return names;
}

// The copy's columns.
enum Column {
    Effect,
    Builder,
    Length,
    Kind,
    Asset,
    Delay,
    X,
    Y,
    Sx,
    Sy,
    Px,
    Py,
    Life,
    R,
    G,
    B,
    A,
    FlipX,
    FlipY,
    Order,
    Rotation,
    Speed,
    Script
};

// One effect of the copy: its consecutive rows of one effect name and builder.
struct CopiedEffect {
    std::string name, builder;
    float length = 0;
    std::vector<TranscriptionRow> frames, sounds;
};

std::vector<CopiedEffect> ReadCopy() {
    std::vector<CopiedEffect> effects;
    for (const TranscriptionRow& row : ReadTranscription("named-effects.tsv")) {
        const auto& c = row.cells;
        EXPECT_EQ(c.size(), c.at(Kind) == "frames" ? 23u : 6u) << "line " << row.line;
        if (effects.empty() || effects.back().name != c[Effect] || effects.back().builder != c[Builder]) {
            effects.push_back({c[Effect], c[Builder], std::stof(c[Length]), {}, {}});
        }
        (c[Kind] == "frames" ? effects.back().frames : effects.back().sounds).push_back(row);
    }
    return effects;
}

float Number(const TranscriptionRow& row, Column column) {
    return std::stof(row.cells.at(column));
}

// The sounds grouped by clip in order of first scheduling, each clip's delays in scheduling order: the
// tables fix no more than that.
std::vector<std::pair<std::string, float>> ByClip(const std::vector<AnimationEngine::SoundSchedule>& sounds) {
    std::vector<std::pair<std::string, float>> grouped;
    for (const auto& first : sounds) {
        const bool seen =
            std::any_of(grouped.begin(), grouped.end(), [&](const auto& g) { return g.first == first.name; });
        for (const auto& s : sounds) {
            if (!seen && s.name == first.name) {
                grouped.emplace_back(s.name, s.delay);
            }
        }
    }
    return grouped;
}

class NamedEffectTranscriptionTest : public HeadlessFixture {
protected:
    static AnimationEngine& NewEngine() {
        return *engine::GameObject::Create("Effect")->AddComponent<AnimationEngine>();
    }

    // Compares what `e` scheduled with the copied effect `x`, and puts each scripted item on the probes.
    // The engine is stopped first: only its lists are read, and the probes' frames must not play it.
    void Compare(AnimationEngine& e, const CopiedEffect& x) {
        e.gameObject().SetActive(false);
        SCOPED_TRACE(x.name + " " + x.builder);
        EXPECT_FLOAT_EQ(e.totalDuration, x.length);
        ASSERT_EQ(e.frameAnimationSchedules.size(), x.frames.size());
        // A scatter script is one instance per builder call, so its twin is one per effect too.
        std::map<SpawnScript, AnimationEngine::AnimationDelegate> twins;
        for (std::size_t n = 0; n < x.frames.size(); ++n) {
            const TranscriptionRow& row = x.frames[n];
            const AnimationEngine::FrameAnimationSchedule& s = e.frameAnimationSchedules[n];
            SCOPED_TRACE("line " + std::to_string(row.line) + ": " + row.text());
            EXPECT_EQ(s.name, row.cells[Asset]);
            EXPECT_FLOAT_EQ(s.delay, Number(row, Delay));
            EXPECT_FLOAT_EQ(s.x, Number(row, X));
            EXPECT_FLOAT_EQ(s.y, Number(row, Y));
            EXPECT_FLOAT_EQ(s.sx, Number(row, Sx));
            EXPECT_FLOAT_EQ(s.sy, Number(row, Sy));
            EXPECT_FLOAT_EQ(s.px, Number(row, Px));
            EXPECT_FLOAT_EQ(s.py, Number(row, Py));
            EXPECT_FLOAT_EQ(s.lifeTimer, Number(row, Life));
            EXPECT_FLOAT_EQ(s.color.r, Number(row, R));
            EXPECT_FLOAT_EQ(s.color.g, Number(row, G));
            EXPECT_FLOAT_EQ(s.color.b, Number(row, B));
            EXPECT_FLOAT_EQ(s.color.a, Number(row, A));
            EXPECT_EQ(s.flipX, row.cells[FlipX] == "1");
            EXPECT_EQ(s.flipY, row.cells[FlipY] == "1");
            EXPECT_EQ(s.zOrder, std::stoi(row.cells[Order]));
            EXPECT_FLOAT_EQ(s.rotation, Number(row, Rotation));
            EXPECT_FLOAT_EQ(s.speed, Number(row, Speed));
            ASSERT_TRUE(ScriptNames().count(row.cells[Script])) << row.cells[Script];
            const SpawnScript script = ScriptNames().at(row.cells[Script]);
            ASSERT_EQ(static_cast<bool>(s.animDelegate), script != SpawnScript::None);
            if (script != SpawnScript::None) {
                const auto& twin = twins.try_emplace(script, SpawnScripts::Make(script)).first->second;
                Probe(s, twin, row);
            }
        }
        const auto sounds = ByClip(e.soundShcedules);
        ASSERT_EQ(sounds.size(), x.sounds.size());
        for (std::size_t n = 0; n < sounds.size(); ++n) {
            const TranscriptionRow& row = x.sounds[n];
            EXPECT_EQ(sounds[n].first, row.cells[Asset]) << "line " << row.line;
            EXPECT_FLOAT_EQ(sounds[n].second, Number(row, Delay)) << "line " << row.line;
        }
    }

    // Runs `s`'s script and its named `twin` on two sprites placed as `s` spawns, from the same random state.
    void Probe(const AnimationEngine::FrameAnimationSchedule& s, const AnimationEngine::AnimationDelegate& twin,
               const TranscriptionRow& row) {
        ProbePair pair{Sprite(s), Sprite(s), row.line, row.cells[Effect] + " " + row.cells[Script]};
        const std::int32_t seed = static_cast<std::int32_t>(probes_.size()) + 1;
        engine::Random::InitState(seed);
        s.animDelegate(*pair.scheduled);
        engine::Random::InitState(seed);
        twin(*pair.named);
        probes_.push_back(std::move(pair));
    }

    // Steps the tweens for four seconds and fails every probe pair whose sprites part ways, at the first
    // moment they do.
    void CheckProbes() {
        ASSERT_FALSE(probes_.empty());
        std::set<std::size_t> parted;
        for (int frame = 0; frame <= 240; frame += 2) {
            for (std::size_t n = 0; n < probes_.size(); ++n) {
                const ProbePair& p = probes_[n];
                ASSERT_TRUE(p.scheduled && p.named) << "line " << p.line;
                if (parted.count(n) == 0 && !Alike(*p.scheduled, *p.named)) {
                    parted.insert(n);
                    ADD_FAILURE() << "line " << p.line << " (" << p.what << "): the script differs after " << frame
                                  << " frames";
                }
            }
            RunFrames(2);
        }
    }

private:
    struct ProbePair {
        engine::Ref<engine::GameObject> scheduled, named;
        int line;
        std::string what;
    };

    // A bare sprite with the local values the engine gives a spawned frame animation of `s`.
    static engine::GameObject* Sprite(const AnimationEngine::FrameAnimationSchedule& s) {
        engine::GameObject* o = engine::GameObject::Create("Probe");
        o->AddComponent<engine::SpriteRenderer>()->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
        o->transform().SetLocalPosition({s.x, s.y, 0.0f});
        o->transform().SetLocalScale({s.flipX ? -s.sx : s.sx, s.flipY ? -s.sy : s.sy, 1.0f});
        o->transform().SetLocalRotationZ(s.rotation);
        return o;
    }
    static bool Alike(const engine::GameObject& a, const engine::GameObject& b) {
        const auto near = [](float u, float v) { return std::abs(u - v) <= 1e-3f * std::max(1.0f, std::abs(u)); };
        const engine::Transform& ta = a.transform();
        const engine::Transform& tb = b.transform();
        const auto pa = ta.localPosition(), pb = tb.localPosition();
        const auto sa = ta.localScale(), sb = tb.localScale();
        return near(pa.x, pb.x) && near(pa.y, pb.y) && near(pa.z, pb.z) && near(sa.x, sb.x) && near(sa.y, sb.y) &&
               near(sa.z, sb.z) && near(ta.localRotationZ(), tb.localRotationZ()) &&
               near(a.GetComponent<engine::SpriteRenderer>()->color().a,
                    b.GetComponent<engine::SpriteRenderer>()->color().a);
    }

    std::vector<ProbePair> probes_;
};

// Every name, through Load and through its builder called directly, schedules its copied rows; the names
// come in the copy's order, the order in which Load compares them.
TEST_F(NamedEffectTranscriptionTest, EveryNameSchedulesItsRows) {
    std::vector<CopiedEffect> named;
    for (const CopiedEffect& x : ReadCopy()) {
        if (x.name != "-" && x.builder != "TEST") {
            named.push_back(x);
        }
    }
    ASSERT_EQ(named.size(), 77u);
    ASSERT_EQ(NamedEffectCatalogue::Named().size(), named.size());
    for (std::size_t n = 0; n < named.size(); ++n) {
        const CopiedEffect& x = named[n];
        EXPECT_EQ(NamedEffectCatalogue::Named()[n].name, x.name) << "lookup order at " << n;
        EXPECT_EQ("RUN_" + std::string(NamedEffectCatalogue::Named()[n].builder), x.builder) << x.name;
        AnimationEngine& loaded = NewEngine();
        loaded.Load(x.name, false, nullptr);
        EXPECT_EQ(loaded.name, x.name);
        Compare(loaded, x);
        AnimationEngine& direct = NewEngine();
        ASSERT_TRUE(direct.RunBuilder(x.builder.substr(4))) << x.builder;
        Compare(direct, x);
    }
    CheckProbes();
}

// The builders no name selects run directly; Load reaches them only where a name of the table is spelled
// the same ("PUNCH", which runs another builder).
TEST_F(NamedEffectTranscriptionTest, BuildersNoNameSelects) {
    const std::vector<CopiedEffect> copy = ReadCopy();
    int builders = 0;
    for (const CopiedEffect& x : copy) {
        if (x.name != "-") {
            continue;
        }
        ++builders;
        AnimationEngine& direct = NewEngine();
        ASSERT_TRUE(direct.RunBuilder(x.builder.substr(4))) << x.builder;
        Compare(direct, x);

        const std::string spelled = x.builder.substr(4);
        AnimationEngine& byName = NewEngine();
        byName.Load(spelled, false, nullptr);
        const auto same = std::find_if(copy.begin(), copy.end(),
                                       [&](const CopiedEffect& c) { return c.name == spelled && c.builder != "TEST"; });
        if (same == copy.end()) {
            EXPECT_TRUE(byName.frameAnimationSchedules.empty()) << spelled;
            EXPECT_TRUE(byName.soundShcedules.empty()) << spelled;
            EXPECT_FLOAT_EQ(byName.totalDuration, 0.0f) << spelled;
        } else {
            Compare(byName, *same);
        }
    }
    EXPECT_EQ(builders, 3);
    CheckProbes();
}

// Each trial row given by its exact name schedules its copied frame animations on a new engine.
TEST_F(NamedEffectTranscriptionTest, TrialRows) {
    int given = 0;
    for (const CopiedEffect& x : ReadCopy()) {
        if (x.builder != "TEST") {
            continue;
        }
        ++given;
        AnimationEngine& e = NewEngine();
        (e.TEST)(x.name); // parenthesised: the test framework has a macro of that name
        Compare(e, x);
    }
    EXPECT_EQ(given, 15);
}

// The folder and clip lists the catalogue gives for its assets are the ones the builders use.
TEST_F(NamedEffectTranscriptionTest, FolderAndClipLists) {
    std::set<std::string> folders, clips;
    for (const CopiedEffect& x : ReadCopy()) {
        if (x.builder == "TEST") {
            continue;
        }
        for (const TranscriptionRow& row : x.frames) {
            folders.insert(row.cells[Asset]);
        }
        for (const TranscriptionRow& row : x.sounds) {
            clips.insert(row.cells[Asset]);
        }
    }
    EXPECT_EQ(folders.size(), 80u);
    EXPECT_EQ(clips.size(), 18u);
    EXPECT_EQ(NamedEffectCatalogue::FrameFolders(), std::vector<std::string>(folders.begin(), folders.end()));
    EXPECT_EQ(NamedEffectCatalogue::Clips(), std::vector<std::string>(clips.begin(), clips.end()));
}

} // namespace
