// The stage movement of the skills that have their own and the floating labels of a move, held row by row
// against copies made by hand apart from the code (tests/data/transcriptions). A headless battle plays each
// move through the skill button, the moving objects and the labels are measured frame by frame and written
// in the file's own format, so a failure shows both rows. Each test plays many moves (about a minute and a
// half of battle time), so each takes several seconds.
#include "combat/ElementsTable.h"
#include "content/skills/SkillDatabase.h"
#include "content/species/VelkMonstersMetadata.h"
#include "engine/codec/Utf8.h"
#include "services/text/GameStrings.h"
#include "tests/battle/BattleFixture.h"
#include "tests/support/TranscriptionCells.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

using engine::Vector3;

class BattleSkillsTranscriptionTest : public BattleFixture {
protected:
    void TearDown() override {
        edition.Select(false);
        BattleFixture::TearDown();
    }

    // A wild battle between two sturdy monsters in which the player may act.
    VelkBattle& StartedBattle(const std::string& enemySpecies = "HOBYN") {
        std::shared_ptr<Unit> mine = MakeUnit("GNOB", 30);
        std::shared_ptr<Unit> theirs = MakeUnit(enemySpecies, 30);
        for (const auto& unit : {mine, theirs}) {
            unit->hp = unit->maxHP = 100000;
            unit->mp = unit->maxMP = 1000;
            unit->defense = 1;
        }
        SetParty({mine});
        SetEnemies({theirs});
        VelkBattle& b = OpenBattle();
        AwaitPlayersTurn(b);
        return b;
    }
    void AwaitPlayersTurn(VelkBattle& b) {
        for (int i = 0; i < 20 * 60 && !Shown(b.actionsBox); ++i) {
            RunFrames(1);
        }
        ASSERT_TRUE(Shown(b.actionsBox));
    }
    // The enemy on stage either cannot dodge (paralysed: every skill lands) or dodges everything.
    static void MakeTargetLand(Unit& enemy, bool land) {
        enemy.buffers.clear();
        enemy.currentStatusEffect.reset();
        if (land) {
            enemy.currentStatusEffect = StatusEffect{"PARALYZE", 9};
        } else {
            enemy.ApplyBuffer(SkillBuffer{"EVADE_UP", 9, false, "SELF", 1000});
        }
    }
    // Presses the player's only skill, `skill`, and runs frames until the move hands the turn over (the
    // bottom bar goes, or names the enemy's move when that starts in the same frame); `each` sees every frame
    // with the seconds since the press. The move's length.
    float PlayMove(VelkBattle& b, int skill, const std::function<void(float)>& each) {
        // Nothing the enemy did earlier may block or weaken the move.
        b.PlayerUnit()->skills = {skill, 0, 0, 0};
        b.PlayerUnit()->currentStatusEffect.reset();
        b.PlayerUnit()->buffers.clear();
        const float start = BattleTime();
        b.SkillButtonPressed(0);
        const std::string announced = b.bottomBarLabel->text();
        const auto moving = [&] { return Shown(b.bottomBar) && b.bottomBarLabel->text() == announced; };
        each(0);
        for (int i = 0; i < 12 * 60 && moving(); ++i) {
            RunFrames(1);
            each(BattleTime() - start);
        }
        EXPECT_FALSE(moving()) << "skill " << skill << " never handed over";
        return BattleTime() - start;
    }

    // The first skill that `wanted` accepts, 0 when none.
    static int FindSkill(const std::function<bool(const SkillDatabaseEntry&)>& wanted) {
        for (int id = 1; id <= 139; ++id) {
            if (const SkillDatabase::Entry skill = SkillDatabase::get(id); skill && wanted(*skill)) {
                return id;
            }
        }
        return 0;
    }
};

// ---- Skill staging ----

// What one moved object did during a move.
struct Motion {
    float firstMove = -1;
    float settles = -1;
    float up = 0;
    float side = 0;
    // The largest move in one frame: a peak passed between two frames is missed by less than that.
    float stepUp = 0;
    float stepSide = 0;
    bool turned = false;
    float highestZ = 0;
    int copies = 0;
    bool halfAlpha = true;
};

// Follows an object's local position from where it stood when the move began.
class Follower {
public:
    void See(const engine::Transform* at, float t) {
        if (!at) {
            return;
        }
        const Vector3 now = at->localPosition();
        if (!started_) {
            start_ = last_ = now;
            started_ = true;
        }
        if (motion.firstMove < 0 && (std::fabs(now.x - start_.x) > 0.5f || std::fabs(now.y - start_.y) > 0.5f)) {
            motion.firstMove = t;
        }
        // A fading shake ends in steps far below a unit.
        if (std::fabs(now.x - last_.x) > 1e-4f || std::fabs(now.y - last_.y) > 1e-4f) {
            motion.settles = t;
        }
        motion.stepUp = std::max(motion.stepUp, std::fabs(now.y - last_.y));
        motion.stepSide = std::max(motion.stepSide, std::fabs(now.x - last_.x));
        motion.up = std::max(motion.up, now.y - start_.y);
        motion.side = std::max(motion.side, std::fabs(now.x - start_.x));
        motion.turned = motion.turned || at->localScale().x * startScaleSign() < 0;
        motion.highestZ = std::max(motion.highestZ, at->position().z);
        last_ = now;
        if (!scaleKnown_) {
            scaleSign_ = at->localScale().x < 0 ? -1.0f : 1.0f;
            scaleKnown_ = true;
        }
    }
    Motion motion;

private:
    float startScaleSign() const { return scaleKnown_ ? scaleSign_ : 0.0f; }
    bool started_ = false;
    bool scaleKnown_ = false;
    float scaleSign_ = 1;
    Vector3 start_;
    Vector3 last_;
};

TEST_F(BattleSkillsTranscriptionTest, SkillStagingMatchesTheTranscription) {
    const std::vector<TranscriptionRow> rows = ReadTranscription("skill-staging.tsv");
    EXPECT_EQ(rows.size(), 7u);
    VelkBattle& b = StartedBattle();
    Unit& enemy = *b.EnemyUnit();
    for (const TranscriptionRow& row : rows) {
        ASSERT_EQ(row.cells.size(), 11u) << "line " << row.line;
        SCOPED_TRACE(row.text());
        const int id = std::stoi(row.cells[0]);
        const SkillDatabase::Entry skill = SkillDatabase::get(id);
        ASSERT_TRUE(skill);
        const std::string& moved = row.cells[4];

        // Plays the skill once and measures the row's object; the move's length is returned beside it.
        const auto measure = [&](bool land, float& length) {
            AwaitPlayersTurn(b);
            MakeTargetLand(enemy, land);
            b.PlayerUnit()->mp = 1000;
            Follower follower;
            std::map<std::uint64_t, Follower> copies;
            engine::Transform* copiesParent = b.playerDisplay->transform().parent();
            const int childrenBefore = copiesParent->childCount();
            float lastCopySeen = -1;
            length = PlayMove(b, id, [&](float t) {
                if (moved == "target") {
                    follower.See(&b.enemyDisplay->transform(), t);
                } else if (moved == "background") {
                    follower.See(b.background ? &b.background->transform() : nullptr, t);
                }
                // Copies of the attacker's picture made during the move.
                bool any = false;
                for (int i = childrenBefore; i < copiesParent->childCount(); ++i) {
                    engine::Transform* child = copiesParent->GetChild(i);
                    const auto* image = child->gameObject().GetComponent<engine::Image>();
                    if (image && child->gameObject().name() == b.playerDisplay->gameObject().name()) {
                        Follower& f = copies[child->gameObject().InstanceId()];
                        f.See(child, t);
                        f.motion.halfAlpha = f.motion.halfAlpha && std::fabs(image->color().a - 0.5f) < 0.01f;
                        any = true;
                    }
                }
                if (any) {
                    lastCopySeen = t;
                }
            });
            Motion motion = follower.motion;
            if (moved == "source copies") {
                for (const auto& [id, f] : copies) {
                    motion.firstMove =
                        motion.firstMove < 0 ? f.motion.firstMove : std::min(motion.firstMove, f.motion.firstMove);
                    motion.up = std::max(motion.up, f.motion.up);
                    motion.side = std::max(motion.side, f.motion.side);
                    motion.stepUp = std::max(motion.stepUp, f.motion.stepUp);
                    motion.stepSide = std::max(motion.stepSide, f.motion.stepSide);
                    motion.halfAlpha = motion.halfAlpha && f.motion.halfAlpha;
                }
                motion.settles = lastCopySeen < 0 ? -1 : lastCopySeen + 1.0f / 60;
                if (!copies.empty() && motion.firstMove < 0) {
                    motion.firstMove = 0;
                }
            }
            motion.copies = static_cast<int>(copies.size());
            return motion;
        };

        // The move's length without any staging: the dark screen, the jump, the hit's delay, the dodge of a
        // miss and the closing interval.
        const auto plain = [&](bool missed) {
            return (skill->useDarkScreen ? 1.5f : 0.0f) + (skill->jump ? 0.9f : 0.0f) +
                   (skill->hurtOther ? std::max(0.5f, skill->damageDelay) : 0.0f) + (missed ? 0.75f : 0.0f) +
                   skill->extraDuration + 1.6f;
        };
        float length = 0;
        const Motion landed = measure(true, length);
        const float adds = length - plain(false);
        // Moves appended to the sequence start after its darkening and the jump toward the target.
        const float from =
            row.cells[3] == "sequence" ? (skill->useDarkScreen ? 0.5f : 0.0f) + (skill->jump ? 0.4f : 0.0f) : 0.0f;

        // A miss must leave out what only a hit shows; a skill that never misses cannot tell.
        std::string landedOnly = row.cells[1];
        if (skill->hurtOther && skill->hurtOtherAccuracy > 0 && skill->hurtOtherAccuracy < 100) {
            float missLength = 0;
            const Motion missed = measure(false, missLength);
            const float missAdds = missLength - plain(true);
            const bool staged = moved == "target"
                                    ? missAdds > 0.1f || missed.turned || missed.highestZ > 50 || missed.up > 155
                                : moved == "background" ? missed.firstMove >= 0
                                                        : missed.copies > 0;
            landedOnly = staged ? "no" : "yes";
        }

        // Peaks are seen once a frame, so a fast swing (a punch) can turn between two frames.
        const auto distance = [](float measured, float step, const std::string& cell) {
            if (cell == "<=50" && measured <= 50.5f) {
                return cell;
            }
            return MeasuredCell(std::round(measured), cell, std::max(6.0f, step));
        };
        std::vector<std::string> other;
        if (landed.turned) {
            other.push_back("turns");
        }
        if (landed.highestZ > 50) {
            other.push_back("world z " + CellNumber(std::round(landed.highestZ)));
        }
        if (landed.copies > 0) {
            other.push_back(std::to_string(landed.copies) + " copies at " +
                            (landed.halfAlpha ? "half alpha" : "another alpha"));
        }
        std::string otherCell;
        for (const std::string& piece : other) {
            otherCell += (otherCell.empty() ? "" : ", ") + piece;
        }
        const std::string code =
            row.cells[0] + "\t" + landedOnly + "\t" + MeasuredSeconds(adds, row.cells[2]) + "\t" + row.cells[3] + "\t" +
            moved + "\t" + (landed.firstMove < 0 ? "never" : MeasuredSeconds(landed.firstMove - from, row.cells[5])) +
            "\t" + (landed.settles < 0 ? "never" : MeasuredSeconds(landed.settles - from, row.cells[6])) + "\t" +
            distance(landed.up, landed.stepUp, row.cells[7]) + "\t" +
            distance(landed.side, landed.stepSide, row.cells[8]) + "\t" + (otherCell.empty() ? "-" : otherCell) + "\t" +
            row.cells[10];
        EXPECT_EQ(code, NormalizedRow(row)) << "line " << row.line;
    }
}

// ---- Floating labels ----

// One label as it showed: where from, its text, size and colour, and its jump.
struct SeenLabel {
    std::string side;
    std::string text;
    int fontSize = 0;
    engine::Color color;
    Vector3 offset;
    float peak = 0;
    int jumps = 0;
    float alphaAtEnd = 0;
    float settled = -1; // the last time it moved
    float gone = -1;
};

// Every label made during a move, followed from its first frame to its removal. Labels are told apart by
// their instance ids: a removed label's memory may hold the next label made.
class LabelWatch {
public:
    explicit LabelWatch(VelkBattle& b) : b_(b) {
        engine::Transform& container = b.damageLabelsContainer->transform();
        for (int i = 0; i < container.childCount(); ++i) {
            before_.push_back(container.GetChild(i)->gameObject().InstanceId());
        }
    }

    void See(float t) {
        engine::Transform& container = b_.damageLabelsContainer->transform();
        std::vector<std::uint64_t> present;
        for (int i = 0; i < container.childCount(); ++i) {
            engine::GameObject& object = container.GetChild(i)->gameObject();
            const std::uint64_t id = object.InstanceId();
            present.push_back(id);
            if (std::find(before_.begin(), before_.end(), id) != before_.end()) {
                continue;
            }
            const auto* text = object.GetComponent<engine::Text>();
            if (!text) {
                continue;
            }
            Track& track = tracks_[id];
            if (track.path.empty()) {
                track.born = t;
                track.label.text = text->text();
                track.label.fontSize = text->fontSize();
                track.label.color = text->color();
                track.label.side = SideOf(object, track.start);
                order_.push_back(id);
            }
            const Vector3 at = object.transform().localPosition();
            if (!track.path.empty() && (at.x != track.path.back().second.x || at.y != track.path.back().second.y)) {
                track.label.settled = t - track.born;
            }
            track.path.push_back({t - track.born, at});
            if (t - track.born <= 0.75f) {
                track.label.alphaAtEnd = text->color().a;
            }
        }
        for (auto& [id, track] : tracks_) {
            if (track.label.gone < 0 && std::find(present.begin(), present.end(), id) == present.end()) {
                track.label.gone = t - track.born;
            }
        }
    }

    // The labels in the order they appeared, with their jumps worked out.
    std::vector<SeenLabel> Labels() {
        std::vector<SeenLabel> labels;
        for (const std::uint64_t id : order_) {
            Track& track = tracks_[id];
            SeenLabel label = track.label;
            // A copy starts where its template stands.
            const Vector3 start = track.start;
            Vector3 end = start;
            for (const auto& [t, at] : track.path) {
                if (t <= 0.75f) {
                    end = at;
                }
            }
            label.offset = {end.x - start.x, end.y - start.y, 0};
            // How far along its way a point is: by its x when the label moves sideways (whatever the ease),
            // else by the time.
            const auto along = [&](float t, const Vector3& at) {
                return std::fabs(label.offset.x) > 1 ? (at.x - start.x) / label.offset.x : std::min(1.0f, t / 0.7f);
            };
            // Above the straight line from start to end, each arc of the jump rises and falls once.
            bool high = false;
            for (const auto& [t, at] : track.path) {
                if (t > 0.7f) {
                    break;
                }
                const float line = start.y + label.offset.y * along(t, at);
                label.peak = std::max(label.peak, at.y - line);
            }
            for (const auto& [t, at] : track.path) {
                if (t > 0.7f) {
                    break;
                }
                const float above = at.y - (start.y + label.offset.y * along(t, at));
                if (!high && above > 0.6f * label.peak) {
                    ++label.jumps;
                    high = true;
                } else if (high && above < 0.25f * label.peak) {
                    high = false;
                }
            }
            labels.push_back(label);
        }
        return labels;
    }

private:
    struct Track {
        float born = 0;
        Vector3 start;
        SeenLabel label;
        std::vector<std::pair<float, Vector3>> path;
    };
    // Whose template the copy was made from: the one it stands nearest to when first seen (its jump may have
    // taken a frame's step); `start` becomes that template's place.
    std::string SideOf(const engine::GameObject& copy, Vector3& start) const {
        const Vector3 at = copy.transform().localPosition();
        const auto distance = [&](const engine::Ref<engine::GameObject>& original) {
            if (!original) {
                return 1e9f;
            }
            const Vector3 p = original->transform().localPosition();
            return std::hypot(p.x - at.x, p.y - at.y);
        };
        const float player = distance(b_.playerDamageLabelTemplate);
        const float enemy = distance(b_.enemyDamageLabelTemplate);
        if (std::min(player, enemy) > 30) {
            start = at;
            return "neither";
        }
        if (std::fabs(player - enemy) < 0.5f) {
            start = b_.playerDamageLabelTemplate->transform().localPosition();
            return "either";
        }
        start =
            (player < enemy ? b_.playerDamageLabelTemplate : b_.enemyDamageLabelTemplate)->transform().localPosition();
        return player < enemy ? "player" : "enemy";
    }

    VelkBattle& b_;
    std::vector<std::uint64_t> before_;
    std::map<std::uint64_t, Track> tracks_;
    std::vector<std::uint64_t> order_;
};

std::string ColourName(const engine::Color& c) {
    const auto high = [](float v) { return v > 0.9f; };
    const auto low = [](float v) { return v < 0.1f; };
    if (high(c.r) && high(c.g) && high(c.b)) {
        return "white";
    }
    if (high(c.r) && low(c.g) && low(c.b)) {
        return "red";
    }
    if (low(c.r) && high(c.g) && low(c.b)) {
        return "green";
    }
    if (low(c.r) && high(c.b)) {
        return "blue";
    }
    return "another colour";
}

TEST_F(BattleSkillsTranscriptionTest, FloatingLabelsMatchTheTranscription) {
    const std::vector<TranscriptionRow> rows = ReadTranscription("floating-labels.tsv");
    EXPECT_EQ(rows.size(), 6u);
    // A damaging skill that can miss and grants a buffer only when it hits: a miss shows both the miss and
    // the failed label.
    // Its element must be strong against some species and weak against others, which NORMAL never is.
    const int buffering = FindSkill([](const SkillDatabaseEntry& s) {
        return s.hurtOther && s.power > 0 && s.hurtOtherAccuracy > 0 && s.hurtOtherAccuracy < 100 &&
               s.statusEffect.empty() && !s.buffers.empty() && s.buffers.front().onHit &&
               engine::Utf8::ToUpper(s.element) != "NORMAL";
    });
    const int healing = FindSkill([](const SkillDatabaseEntry& s) {
        return s.id != 134 && !s.hurtOther && (s.healConstant > 0 || s.healPercentage > 0) && s.statusEffect.empty();
    });
    ASSERT_NE(buffering, 0);
    ASSERT_NE(healing, 0);
    const std::string element = SkillDatabase::get(buffering)->element;
    // Defending species on which that skill is strong and weak.
    std::string strongAgainst, weakAgainst;
    for (const std::string& name : VelkMonstersMetadata::GetMonsterList()) {
        const VelkMonstersMetadata::Entry* species = VelkMonstersMetadata::Get(name);
        const float e = species ? ElementsTable::Get(element, engine::Utf8::ToUpper(species->element)) : 1.0f;
        if (e > 1 && strongAgainst.empty()) {
            strongAgainst = engine::Utf8::ToUpper(name);
        }
        if (e < 1 && e > 0 && weakAgainst.empty()) {
            weakAgainst = engine::Utf8::ToUpper(name);
        }
    }
    ASSERT_FALSE(strongAgainst.empty());
    ASSERT_FALSE(weakAgainst.empty());

    // The labels of one move: the player uses `skill` on `enemySpecies`, which dodges or not.
    struct Outcome {
        std::vector<SeenLabel> labels;
        int enemyLost = 0;
        int playerGained = 0;
        int templateSize = 0;
        int playerTemplateSize = 0;
    };
    const auto play = [&](const std::string& enemySpecies, int skill, bool land, bool desktop) {
        edition.Select(desktop);
        VelkBattle& b = StartedBattle(enemySpecies);
        MakeTargetLand(*b.EnemyUnit(), land);
        b.PlayerUnit()->hp = b.PlayerUnit()->maxHP / 2;
        b.PlayerUnit()->mp = b.PlayerUnit()->maxMP / 2;
        const int enemyHP = b.EnemyUnit()->hp;
        const int playerHP = b.PlayerUnit()->hp;
        const int playerMP = b.PlayerUnit()->mp;
        LabelWatch watch(b);
        const float length = PlayMove(b, skill, [&](float t) { watch.See(t); });
        Outcome outcome;
        outcome.enemyLost = enemyHP - b.EnemyUnit()->hp;
        outcome.playerGained = skill == 134 ? b.PlayerUnit()->mp - playerMP + SkillDatabase::get(skill)->cost
                                            : b.PlayerUnit()->hp - playerHP;
        const auto size = [](const engine::Ref<engine::GameObject>& original) {
            const auto* text = original ? original->GetComponent<engine::Text>() : nullptr;
            return text ? text->fontSize() : 0;
        };
        outcome.templateSize = size(b.enemyDamageLabelTemplate);
        outcome.playerTemplateSize = size(b.playerDamageLabelTemplate);
        for (int i = 1; i <= 120; ++i) {
            RunFrames(1);
            watch.See(length + static_cast<float>(i) / 60);
        }
        outcome.labels = watch.Labels();
        engine::GameObject::Destroy(&b.gameObject());
        RunFrames(2);
        edition.Select(false);
        return outcome;
    };

    // Each scenario on the phone and on the desktop edition.
    std::map<std::string, Outcome> phone, desktop;
    const auto both = [&](const std::string& name, const std::string& species, int skill, bool land) {
        phone[name] = play(species, skill, land, false);
        desktop[name] = play(species, skill, land, true);
    };
    both("miss", "HOBYN", buffering, false);
    both("strong", strongAgainst, buffering, true);
    both("weak", weakAgainst, buffering, true);
    both("heal", "HOBYN", healing, true);
    both("stamina", "HOBYN", 134, true);

    // The label of a row in a scenario: found by its text.
    const auto find = [](const Outcome& outcome, const std::string& text) -> const SeenLabel* {
        for (const SeenLabel& label : outcome.labels) {
            if (label.text == text) {
                return &label;
            }
        }
        return nullptr;
    };
    for (const TranscriptionRow& row : rows) {
        ASSERT_EQ(row.cells.size(), 11u) << "line " << row.line;
        SCOPED_TRACE(row.text());
        const std::string& name = row.cells[0];
        // Where each row's label shows and what it reads.
        std::string scenario, text, second;
        if (name == "miss" || name == "failed") {
            scenario = "miss";
            text = GameStrings::Get("ui/battle", name == "miss" ? 34 : 35);
        } else if (name == "super-effective" || name == "weak-effect") {
            scenario = name == "super-effective" ? "strong" : "weak";
            text = GameStrings::Get("ui/battle", name == "super-effective" ? 54 : 55);
        } else if (name == "damage") {
            scenario = "strong";
            text = std::to_string(phone["strong"].enemyLost);
            second = "weak";
        } else {
            scenario = "heal";
            text = std::to_string(phone["heal"].playerGained);
            second = "stamina";
        }
        const SeenLabel* onPhone = find(phone[scenario], text);
        std::string desktopText = text;
        if (name == "damage") {
            desktopText = std::to_string(desktop[scenario].enemyLost);
        } else if (name == "heal") {
            desktopText = std::to_string(desktop[scenario].playerGained);
        }
        const SeenLabel* onDesktop = find(desktop[scenario], desktopText);
        if (!onPhone || !onDesktop) {
            ADD_FAILURE() << "line " << row.line << ": no label reading \"" << text << "\" after the " << scenario
                          << " move";
            continue;
        }
        const std::string side = onPhone->side == "enemy"    ? "target"
                                 : onPhone->side == "player" ? "source"
                                                             : onPhone->side;
        const std::string textCell = name == "damage" ? "damage" : name == "heal" ? "healing" : row.cells[2];
        const int templateSize = side == "source" ? phone[scenario].playerTemplateSize : phone[scenario].templateSize;
        const std::string font = row.cells[3] == "template" && onPhone->fontSize == templateSize
                                     ? "template"
                                     : std::to_string(onPhone->fontSize);
        const int converted = static_cast<int>(static_cast<float>(onPhone->fontSize) * 0.6f);
        const std::string convertedCell = onDesktop->fontSize == onPhone->fontSize ? "no"
                                          : onDesktop->fontSize == converted       ? "yes"
                                                                             : std::to_string(onDesktop->fontSize);
        std::string colour = ColourName(onPhone->color);
        if (!second.empty()) {
            const std::string otherText =
                name == "damage" ? std::to_string(phone[second].enemyLost) : std::to_string(phone[second].playerGained);
            const SeenLabel* other = find(phone[second], otherText);
            const std::string otherColour = other ? ColourName(other->color) : "none";
            colour = name == "damage" ? colour + " when super effective, else " + otherColour
                                      : colour + ", " + otherColour + " for skill 134";
        }
        const std::string code = name + "\t" + side + "\t" + textCell + "\t" + font + "\t" + convertedCell + "\t" +
                                 MeasuredCell(onPhone->offset.x, row.cells[5], 1.0f) + "\t" +
                                 MeasuredCell(onPhone->offset.y, row.cells[6], 1.0f) + "\t" +
                                 MeasuredCell(onPhone->peak, row.cells[7], 6.0f) + "\t" +
                                 std::to_string(onPhone->jumps) + "\t" +
                                 MeasuredSeconds(onPhone->settled, row.cells[9]) + "\t" + colour;
        EXPECT_EQ(code, NormalizedRow(row)) << "line " << row.line;
        // Every label starts transparent, is opaque once its jump ends and is gone after 1.7 s.
        EXPECT_FLOAT_EQ(onPhone->color.a, 0.0f);
        EXPECT_NEAR(onPhone->alphaAtEnd, 1.0f, 0.05f);
        EXPECT_NEAR(onPhone->gone, 1.7f, 2.0f / 60);
    }
}

} // namespace
