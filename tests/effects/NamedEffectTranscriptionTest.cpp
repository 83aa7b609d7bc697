// The named-effect table checked against a second, independent transcription (tests/data/effects/
// named-effects.txt, written in the table's own reading notation): every name is loaded on an engine and
// everything it schedules is compared, field by field, with the row parsed from the text.
#include "effects/named/AnimationEngine.h"
#include "effects/named/NamedEffectCatalogue.h"
#include "engine/core/GameObject.h"
#include "engine/net/SplitText.h"
#include "tests/support/HeadlessFixture.h"

#include <fstream>
#include <gtest/gtest.h>
// The standard library's regex triggers a false uninitialised-use warning in this compiler at -O1.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop
#include <string>
#include <vector>

namespace {

struct Expected {
    std::string name;
    float delay, x, y, sx, sy, px, py, life;
    float r, g, b, a;
    bool flipX, scripted, order40;
    bool turned;
    float rotation;
};
struct ExpectedSound {
    std::string name;
    float delay;
};
struct ExpectedRow {
    std::string name, builder;
    float length = 0;
    std::vector<Expected> frames;
    std::vector<ExpectedSound> sounds;
};

using engine::SplitText;

// "scale 2", "scale -0.4×0.4", "pivot bottom", "life 5", "tint (1, 0.3, 0.41, 1)", "order 40", "script x".
void ReadAttributes(const std::string& attrs, Expected& base) {
    static const std::regex scale(R"(scale (-?[0-9.]+)(?:×(-?[0-9.]+))?)");
    static const std::regex pivot(R"(pivot \(([0-9.]+), ([0-9.]+)\))");
    static const std::regex life(R"(life ([0-9.]+))");
    static const std::regex colour(R"((?:colour|tint) \(([0-9.]+), ([0-9.]+), ([0-9.]+), ([0-9.]+)\))");
    std::smatch m;
    if (std::regex_search(attrs, m, scale)) {
        base.sx = std::stof(m[1]);
        base.sy = m[2].matched ? std::stof(m[2]) : base.sx;
    }
    if (attrs.find("pivot bottom") != std::string::npos) {
        base.px = 0.5f;
        base.py = 0.0f;
    } else if (std::regex_search(attrs, m, pivot)) {
        base.px = std::stof(m[1]);
        base.py = std::stof(m[2]);
    }
    if (std::regex_search(attrs, m, life)) {
        base.life = std::stof(m[1]);
    }
    if (std::regex_search(attrs, m, colour)) {
        base.r = std::stof(m[1]);
        base.g = std::stof(m[2]);
        base.b = std::stof(m[3]);
        base.a = std::stof(m[4]);
    }
    base.order40 = attrs.find("order 40") != std::string::npos;
    base.scripted = attrs.find("script ") != std::string::npos;
}

std::vector<Expected> ReadGroup(const std::string& group) {
    const std::size_t colon = group.find(": ");
    const std::string head = group.substr(0, colon);
    static const std::regex firstName("\"([A-Z0-9_-]+)\"");
    std::smatch m;
    std::regex_search(head, m, firstName);
    Expected base{m[1], 0, 0, 0, 1, 1, 0.5f, 0.5f, 0, 0, 0, 0, 0, false, false, false, false, 0};
    const std::size_t attrsAt = head.find(", ");
    ReadAttributes(attrsAt == std::string::npos ? "" : head.substr(attrsAt), base);
    static const std::regex item(
        R"re(^(?:"([A-Z0-9_-]+)" )?([0-9.]+) \((-?[0-9.]+), (-?[0-9.]+)\)(?: (-?[0-9.]+)(?:×(-?[0-9.]+))?)?( flipped)?(?: turned ([0-9]+)°)?$)re");
    std::vector<Expected> items;
    for (const std::string& text : SplitText(group.substr(colon + 2), "; ")) {
        EXPECT_TRUE(std::regex_match(text, m, item)) << text;
        Expected e = base;
        e.order40 = base.order40 && items.empty();
        if (m[1].matched) {
            e.name = m[1];
        }
        e.delay = std::stof(m[2]);
        e.x = std::stof(m[3]);
        e.y = std::stof(m[4]);
        if (m[5].matched) {
            e.sx = std::stof(m[5]);
            e.sy = m[6].matched ? std::stof(m[6]) : e.sx;
        }
        e.flipX = m[7].matched;
        e.turned = m[8].matched;
        e.rotation = e.turned ? std::stof(m[8]) : 0.0f;
        items.push_back(e);
    }
    return items;
}

ExpectedRow ReadRow(const std::string& line) {
    const auto cells = SplitText(line.substr(2, line.size() - 4), " | ");
    ExpectedRow row;
    static const std::regex nameCell("^(?:\"([A-Z0-9_]+)\")? ?(?:\\(?`RUN_([A-Z_]+)`\\)?)?$");
    std::smatch m;
    EXPECT_TRUE(std::regex_match(cells.at(0), m, nameCell)) << cells[0];
    row.name = m[1];
    row.builder = m[2].matched ? std::string(m[2]) : row.name;
    row.length = std::stof(cells.at(1));
    for (const std::string& group : SplitText(cells.at(2), " + ")) {
        for (const Expected& e : ReadGroup(group)) {
            row.frames.push_back(e);
        }
    }
    if (cells.at(3) != "—") {
        static const std::regex clip("^\"([^\"]+)\" (.*)$");
        for (const std::string& part : SplitText(cells[3], "; ")) {
            EXPECT_TRUE(std::regex_match(part, m, clip)) << part;
            for (const std::string& delay : SplitText(m[2].str(), ", ")) {
                row.sounds.push_back({m[1], std::stof(delay)});
            }
        }
    }
    return row;
}

struct Transcription {
    std::vector<ExpectedRow> named, unnamed;
    std::vector<std::vector<std::string>> trials;
};

Transcription Read() {
    std::ifstream in(std::string(VELK_TEST_DATA_DIR) + "/effects/named-effects.txt");
    Transcription t;
    bool trials = false;
    for (std::string line; std::getline(in, line);) {
        if (line == "TRIALS") {
            trials = true;
        } else if (line.rfind("| ", 0) == 0 && trials) {
            t.trials.push_back(SplitText(line.substr(2, line.size() - 4), " | "));
        } else if (line.rfind("| ", 0) == 0) {
            ExpectedRow row = ReadRow(line);
            (row.name.empty() || line.find("| `RUN_") == 0 ? t.unnamed : t.named).push_back(row);
        }
    }
    return t;
}

class NamedEffectTranscriptionTest : public HeadlessFixture {
protected:
    AnimationEngine& NewEngine() { return *engine::GameObject::Create("Effect")->AddComponent<AnimationEngine>(); }

    // Compares what `e` scheduled with `row`, following the order and rotation a builder carries over.
    static void Compare(const AnimationEngine& e, const ExpectedRow& row) {
        SCOPED_TRACE(row.builder);
        EXPECT_FLOAT_EQ(e.totalDuration, row.length);
        ASSERT_EQ(e.frameAnimationSchedules.size(), row.frames.size());
        int order = 200;
        float rotation = 0.0f;
        for (std::size_t n = 0; n < row.frames.size(); ++n) {
            const Expected& x = row.frames[n];
            const AnimationEngine::FrameAnimationSchedule& s = e.frameAnimationSchedules[n];
            SCOPED_TRACE("frame animation " + std::to_string(n) + " " + x.name);
            order = x.order40 ? 40 : order;
            rotation = x.turned ? x.rotation : rotation;
            EXPECT_EQ(s.name, x.name);
            EXPECT_FLOAT_EQ(s.delay, x.delay);
            EXPECT_FLOAT_EQ(s.x, x.x);
            EXPECT_FLOAT_EQ(s.y, x.y);
            EXPECT_FLOAT_EQ(s.sx, x.sx);
            EXPECT_FLOAT_EQ(s.sy, x.sy);
            EXPECT_FLOAT_EQ(s.px, x.px);
            EXPECT_FLOAT_EQ(s.py, x.py);
            EXPECT_FLOAT_EQ(s.lifeTimer, x.life);
            EXPECT_FLOAT_EQ(s.color.r, x.r);
            EXPECT_FLOAT_EQ(s.color.g, x.g);
            EXPECT_FLOAT_EQ(s.color.b, x.b);
            EXPECT_FLOAT_EQ(s.color.a, x.a);
            EXPECT_EQ(s.flipX, x.flipX);
            EXPECT_FALSE(s.flipY);
            EXPECT_EQ(s.zOrder, order);
            EXPECT_FLOAT_EQ(s.rotation, rotation);
            EXPECT_FLOAT_EQ(s.speed, 0.045f);
            EXPECT_EQ(static_cast<bool>(s.animDelegate), x.scripted);
        }
        ASSERT_EQ(e.soundShcedules.size(), row.sounds.size());
        for (std::size_t n = 0; n < row.sounds.size(); ++n) {
            EXPECT_EQ(e.soundShcedules[n].name, row.sounds[n].name) << n;
            EXPECT_FLOAT_EQ(e.soundShcedules[n].delay, row.sounds[n].delay) << n;
        }
    }
};

TEST_F(NamedEffectTranscriptionTest, EveryNameSchedulesItsRow) {
    const Transcription t = Read();
    ASSERT_EQ(t.named.size(), 77u);
    ASSERT_EQ(NamedEffectCatalogue::Named().size(), t.named.size());
    for (std::size_t n = 0; n < t.named.size(); ++n) {
        EXPECT_EQ(NamedEffectCatalogue::Named()[n].name, t.named[n].name) << "lookup order at " << n;
        AnimationEngine& e = NewEngine();
        e.Load(t.named[n].name, false, nullptr);
        EXPECT_EQ(e.name, t.named[n].name);
        Compare(e, t.named[n]);
        EXPECT_STREQ(NamedEffectCatalogue::Named()[n].builder, t.named[n].builder.c_str());
    }
}

TEST_F(NamedEffectTranscriptionTest, BuildersNoNameSelects) {
    const Transcription t = Read();
    ASSERT_EQ(t.unnamed.size(), 3u);
    for (const ExpectedRow& row : t.unnamed) {
        AnimationEngine& e = NewEngine();
        ASSERT_TRUE(e.RunBuilder(row.builder)) << row.builder;
        Compare(e, row);
        // No name reaches it through Load except where the name table says so.
        AnimationEngine& byName = NewEngine();
        byName.Load(row.builder, false, nullptr);
        if (row.builder == "PUNCH") {
            ASSERT_FALSE(byName.frameAnimationSchedules.empty());
            EXPECT_EQ(byName.frameAnimationSchedules[0].name, "NEWEXPLOSION");
        } else {
            EXPECT_TRUE(byName.frameAnimationSchedules.empty()) << row.builder;
        }
    }
}

TEST_F(NamedEffectTranscriptionTest, TrialRows) {
    const Transcription t = Read();
    ASSERT_EQ(t.trials.size(), 15u);
    static const std::regex number("-?[0-9.]+");
    static const std::regex quoted("\"([^\"]+)\"");
    for (const auto& cells : t.trials) {
        const std::string given = cells.at(0).substr(1, cells[0].size() - 2);
        SCOPED_TRACE(given);
        AnimationEngine& e = NewEngine();
        (e.TEST)(given);
        std::vector<std::string> names;
        for (std::sregex_iterator it(cells[1].begin(), cells[1].end(), quoted), end; it != end; ++it) {
            names.push_back((*it)[1]);
        }
        std::vector<float> place, scale, pivot;
        for (auto [text, out] : {std::pair{&cells[2], &place}, {&cells[3], &scale}, {&cells[4], &pivot}}) {
            for (std::sregex_iterator it(text->begin(), text->end(), number), end; it != end; ++it) {
                out->push_back(std::stof(it->str()));
            }
        }
        const float speed = cells[5] == "—" ? 0.045f : std::stof(cells[5]);
        ASSERT_EQ(e.frameAnimationSchedules.size(), names.size());
        for (std::size_t n = 0; n < names.size(); ++n) {
            const auto& s = e.frameAnimationSchedules[n];
            EXPECT_EQ(s.name, names[n]);
            EXPECT_FLOAT_EQ(s.delay, 0.0f);
            EXPECT_FLOAT_EQ(s.x, place.at(0));
            EXPECT_FLOAT_EQ(s.y, place.at(1));
            EXPECT_FLOAT_EQ(s.sx, scale.at(0));
            EXPECT_FLOAT_EQ(s.sy, scale.size() > 1 ? scale[1] : scale[0]);
            EXPECT_FLOAT_EQ(s.px, pivot.at(0));
            EXPECT_FLOAT_EQ(s.py, pivot.at(1));
            EXPECT_FLOAT_EQ(s.lifeTimer, 0.0f);
            EXPECT_FLOAT_EQ(s.color.a, 0.0f);
            EXPECT_FALSE(s.animDelegate);
            EXPECT_FLOAT_EQ(s.speed, speed);
            EXPECT_EQ(s.zOrder, 200);
        }
        EXPECT_TRUE(e.soundShcedules.empty());
    }
}

TEST_F(NamedEffectTranscriptionTest, FolderAndClipLists) {
    EXPECT_EQ(NamedEffectCatalogue::FrameFolders().size(), 80u);
    EXPECT_EQ(NamedEffectCatalogue::Clips(),
              (std::vector<std::string>{"Damage", "Drop-Debuff", "Drop-Debuff2", "Fire1", "Fire2", "Ice1", "LaserBeam",
                                        "LoadSaveSound", "Mineral1", "Mineral2", "QuakeStereo", "Slash1", "Slash2",
                                        "SpawningSound", "Water1", "Wind1", "Wind2", "Wind3"}));
}

} // namespace
