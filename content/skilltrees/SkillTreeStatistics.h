// The counts, distributions and means that the skill-tree content keeps, measured over trees added one at a
// time, each against the value the content must have. A tree is added with the number of species that
// share it, so the generator can follow every count while it changes one tree at a time.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

class SkillTreeStatistics {
public:
    // One skill of a tree in learning order (ascending level, row order within a level).
    struct Skill {
        int level = 0;
        int id = 0;
    };
    // One stated count: what it counts, the value the content has, the value it must have, and the distance
    // between them (0 when the content keeps it; for a mean, in hundredths beyond rounding to one decimal).
    struct Line {
        std::string what;
        std::string value;
        std::string stated;
        long long distance = 0;
    };

    // What the counts read of a skill record; `element` 0 is "NORMAL", 1 to 6 the others.
    struct SkillFacts {
        int element = 0;
        int kind = 0; // in SkillKind order
        int power = 0;
        int cost = 0;
        int status = -1; // index of its status effect, -1 for none
        int buffer = -1; // index of its buffer type, -1 for none
        bool damaging = false;
        bool top = false;
    };
    // One count changed by a tree: by `amount` for each species that learns the tree, or once for the tree.
    struct Change {
        int counter;
        int amount;
        bool perSpecies;
    };
    using Contribution = std::vector<Change>;

    // What moves a stated count: a band (0 for the level-1 row) and one of its levels, a kind or "NORMAL", or
    // a skill id (learned anywhere, or as the level-1 skill when `band` is 0).
    struct Hint {
        int band = -1;
        int level = -1;
        int kind = -1;
        int normal = -1;
        int skill = -1;
    };
    // A stated count that the trees do not keep, with whether their value lies below it.
    struct Miss {
        Hint hint;
        bool below = false;
    };

    SkillTreeStatistics();

    // The facts of skill 1 to 139.
    static const SkillFacts& Facts(int id);
    // The index of an element name as `SkillFacts::element` holds it; 0 for "NORMAL" or a name it does not know.
    static int ElementIndex(std::string_view element);
    // What one tree adds to the counts; `banded` for every tree but the seven that do not follow the bands.
    static void Contribute(bool banded, std::span<const Skill> skills, Contribution& out);
    // Adds (sign 1) or takes away (sign -1) one distinct tree learned by `species` species.
    void Add(bool banded, std::span<const Skill> skills, int species, int sign);
    void Add(const Contribution& contribution, int species, int sign);
    // Puts the contribution `after` in place of `before` for a tree learned by `species` species.
    void Replace(const Contribution& before, const Contribution& after, int species);
    // The weighted sum of every distance: 0 when the trees keep every stated count.
    long long Cost() const { return cost_; }
    // The same sum with each count's weight raised by the times it was stressed: what a search follows.
    long long StressedCost() const { return stressedCost_; }
    // Raises the weight of every count not kept now, so that a search that has settled with them missed
    // moves on (the weights of a search's own making; Cost stays as it is).
    void Stress();
    // Every stated count in the order of the content's description.
    std::vector<Line> Report() const;
    // The stated counts not kept: how many, and one of them.
    int MissCount() const { return static_cast<int>(missed_.size()); }
    Miss MissAt(int index) const;

private:
    enum class Rule { Exact, AtLeast, AtMost, Mean };
    struct Measure {
        Rule rule;
        int counter;
        int countCounter; // of a mean: the counter it is divided by
        long long target; // of a mean: in hundredths
        int weight;
        std::string what;
        Hint hint;
    };
    void AddMeasure(Rule rule, int counter, long long target, int weight, std::string what, int countCounter,
                    Hint hint);
    void AddMeasure(Rule rule, int counter, long long target, int weight, std::string what, int countCounter = -1);
    long long Distance(const Measure& measure) const;
    void Recost();
    void NoteMiss(int measure);

    std::vector<long long> counters_;
    std::vector<Measure> measures_;
    std::vector<std::vector<int>> dependents_; // counter -> the measures that read it
    std::vector<long long> measureCost_;
    std::vector<long long> stress_; // times each measure was stressed
    long long stressedCost_ = 0;
    Contribution changes_;
    std::vector<long long> delta_;
    std::vector<int> touched_;
    std::vector<int> dirty_;
    std::vector<char> isDirty_;
    long long cost_ = 0;
    std::vector<int> missed_;   // measures whose distance is above 0
    std::vector<int> missedAt_; // measure -> its place in missed_, or -1
};
