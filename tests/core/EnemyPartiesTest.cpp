/*
 * Checks the table of enemy parties that VelkEnemyParties builds: story and expansion parties made
 * in code, and warden teams read from a JSON resource. Build makes a new table from the current
 * remote values, resource files and random state, so a test sets these up first and then compares
 * the units it gets. Remote lists supply expansion levels and boss hit points by position, and an
 * unusable entry falls back to its own default. Load and Get work on one shared table whose
 * parties are templates, so a battle has to change a copy.
 */
#include "core/model/UnitFactory.h"
#include "core/model/VelkEnemyParties.h"
#include "engine/log/LogCapture.h"
#include "engine/random/Random.h"
#include "tests/core/UnitTestContent.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Slots = std::array<std::int32_t, 4>;

// The parties built in code, in the order they are built.
constexpr std::array<const char*, 103> builtInKeys = {"TEST",
                                                      "INTRO-MINION",
                                                      "MONKAPOW-RON",
                                                      "INTRO-ZARNLORD",
                                                      "IVAN",
                                                      "OMEGA-MINION",
                                                      "WILLY-CAVE",
                                                      "VEROV",
                                                      "MATTHEW-MINION",
                                                      "MATTHEW",
                                                      "IRA-FIRST",
                                                      "IRA-SECOND",
                                                      "WARRIOR-ONE",
                                                      "WARRIOR-TWO",
                                                      "WARRIOR-THREE",
                                                      "DANTE",
                                                      "VENTRA-NADINE",
                                                      "GHOST-ZARNLING",
                                                      "MAZE-WISP",
                                                      "HILDA",
                                                      "MERIDA-ADMIRER",
                                                      "HENDRICK-MINION-1",
                                                      "HENDRICK-MINION-2",
                                                      "HENDRICK",
                                                      "ZETTA",
                                                      "FENRIR",
                                                      "BANK-BOSS",
                                                      "BANK-BOSS-TWO",
                                                      "DUZIV-MERIDA",
                                                      "MINION-MINES",
                                                      "FENRIR-MINES",
                                                      "GRUNDA-MINES",
                                                      "FISHING",
                                                      "MINION-ICE-IRA",
                                                      "JUSTICE-SQUAD-BRIDGE",
                                                      "JULIET-MINIONS",
                                                      "DANTE-BUNKER",
                                                      "BUNKER-MINIONS-1",
                                                      "BUNKER-MINIONS-2",
                                                      "DARK-BUNKER",
                                                      "ULZAR-CAVE",
                                                      "GLACIA",
                                                      "VEROV-BRIDGE",
                                                      "FONA-CHAMBER",
                                                      "DUZIV-CHAMBER",
                                                      "VENTRA-CHAMBER",
                                                      "LUXA-CHAMBER",
                                                      "FONA-OMNICRON",
                                                      "VENTRA-OMNICRON",
                                                      "DUZIV-OMNICRON",
                                                      "LUXA-OMNICRON",
                                                      "OMNICROM",
                                                      "TAMER-1000",
                                                      "TAMER-999",
                                                      "TAMER-998",
                                                      "TAMER-997",
                                                      "TAMER-996",
                                                      "TAMER-995",
                                                      "TAMER-994",
                                                      "TAMER-993",
                                                      "TAMER-992",
                                                      "TAMER-991",
                                                      "TAMER-990",
                                                      "TAMER-989",
                                                      "TAMER-988",
                                                      "TAMER-987",
                                                      "TAMER-986",
                                                      "TAMER-985",
                                                      "TAMER-984",
                                                      "TAMER-983",
                                                      "TAMER-982",
                                                      "TAMER-981",
                                                      "TAMER-980",
                                                      "TAMER-979",
                                                      "TAMER-978",
                                                      "TAMER-977",
                                                      "TAMER-976",
                                                      "TAMER-975",
                                                      "TAMER-974",
                                                      "TAMER-973",
                                                      "TAMER-972",
                                                      "TAMER-971",
                                                      "TAMER-970",
                                                      "TAMER-969",
                                                      "TAMER-968",
                                                      "TAMER-967-MAX",
                                                      "EXPANSION-MONKAPOW",
                                                      "EXPANSION-ZIEGLER",
                                                      "EXPANSION-JUSTICE-BRIDGE",
                                                      "EXPANSION-WARDEN-MERIDA",
                                                      "EXPANSION-WARDEN-ULRICH",
                                                      "EXPANSION-MINION-BRIDGE",
                                                      "EXPANSION-MINION-CAVE",
                                                      "EXPANSION-WARDEN-FENRIR",
                                                      "EXPANSION-SPENCER",
                                                      "EXPANSION-DANTE-BRIDGE",
                                                      "EXPANSION-ZETTA",
                                                      "EXPANSION-WARDEN-ZETTA",
                                                      "EXPANSION-WARDEN-NADINE",
                                                      "EXPANSION-GLACIA",
                                                      "EXPANSION-DEENA-EVIL",
                                                      "EXPANSION-ZIEGLER-FINAL",
                                                      "EXPANSION-OMNICRON"};

// Each warden with the number of its teams, numbered from 1, as in TITAN-10. Six wardens with ten
// teams and one with five make 65 keys.
constexpr std::array<std::pair<const char*, int>, 7> wardenTeams = {
    {{"DARINE", 10}, {"HEXIA", 10}, {"OGOON", 10}, {"KROWR", 10}, {"TIKALA", 10}, {"TITAN", 10}, {"ZIEGLER", 5}}};

// Holds the lookups and comparisons the tests share, and a way to put another warden file in front
// of the real one.
class EnemyPartiesTest : public UnitTestContent {
protected:
    // An unknown key is reported as a failure and yields an empty party, so the test can go on
    // without using the end iterator. That party is static because a reference to it is returned.
    // A found party lives only as long as the table passed in.
    static const Party& party(const VelkEnemyParties::Table& table, const std::string& key) {
        static const Party none;
        const auto found = table.find(key);
        EXPECT_NE(found, table.end()) << key;
        return found == table.end() ? none : *found->second;
    }

    struct Member {
        const char* species;
        int level;
    };
    // Compares the members in order; rebirths is one value for the whole party. The assertion on
    // the size leaves only this helper, but that is enough to keep the loop from reading past the
    // end.
    static void expectMembers(const Party& party, const std::vector<Member>& members, int rebirths) {
        ASSERT_EQ(party.units.size(), members.size());
        for (std::size_t i = 0; i < members.size(); ++i) {
            EXPECT_EQ(party.units[i]->name, members[i].species);
            EXPECT_EQ(party.units[i]->level, members[i].level) << members[i].species;
            EXPECT_EQ(party.units[i]->rebirths, rebirths) << members[i].species;
        }
    }
    // A boss must start at full health, so the one figure is checked against both the current and
    // the maximum hit points.
    static void expectBoss(const Unit& boss, int hp, Slots skills) {
        EXPECT_EQ(boss.hp, hp) << boss.name;
        EXPECT_EQ(boss.maxHP, hp) << boss.name;
        EXPECT_EQ(boss.skills, skills) << boss.name;
    }
    // Skills the factory picked: as many of the species' skills up to its level as fit, in learning order.
    static void expectLearnedSkills(const Unit& unit) {
        // The list comes in learning order, which is not the order of the skill numbers.
        const std::vector<int> known = SkillTreeDatabase::getSkillsForMonster(unit.name, unit.level, 0);
        // Only the filled slots are taken; they stand at the front of the four.
        std::vector<int> slots(unit.skills.begin(), unit.skills.begin() + unit.countRealSkills());
        // A unit that knows six skills must fill all four slots, and one that knows two must fill
        // exactly two.
        EXPECT_EQ(slots.size(), std::min<std::size_t>(known.size(), 4)) << unit.name << " " << unit.level;
        // std::includes needs both ranges sorted by the same rule, and here the rule is the
        // position in the known list. With 30, 12, 45 known, the slots 30, 45 pass although 12 is
        // left out, while 45, 30 do not. A skill that is not known sorts behind all the others and
        // fails as well.
        EXPECT_TRUE(std::includes(known.begin(), known.end(), slots.begin(), slots.end(),
                                  [&](int a, int b) {
                                      return std::find(known.begin(), known.end(), a) <
                                             std::find(known.begin(), known.end(), b);
                                  }))
            << unit.name << " " << unit.level;
    }

    // Takes the text as it is, so a test can also supply a damaged file. A later call overwrites
    // the file of an earlier one.
    void useWardenTeams(const std::string& json) {
        const std::filesystem::path root = dataFolder() / "resources";
        const std::filesystem::path folder = root / "Velk/PROJECT/resources/metadata";
        std::filesystem::create_directories(folder);
        // The stream is a temporary, so the file is closed and complete at the end of this
        // statement, before the resource roots are set.
        std::ofstream(folder / "wardens.json") << json;
        // The test folder stands before the real assets, so its warden file is the one found while
        // other resources still come from the assets.
        UseResourceRoots({root, VELK_ASSETS_DIR});
    }
};

// Walks through all story, expansion and warden keys with broad rules, then pins down two parties
// in detail.
TEST_F(EnemyPartiesTest, EveryKeyBuildsWithItsLevelsAndSkills) {
    // The capture has to start before Build, because the messages checked below are written while
    // the table is built.
    engine::LogCapture log;
    const VelkEnemyParties::Table table = VelkEnemyParties::Build();
    // This is two more than the 103 keys built in code and the 65 warden teams walked through
    // below.
    EXPECT_EQ(table.size(), 170u);
    EXPECT_FALSE(log.Contains("---> ")) << "a template names a species the species table lacks";
    EXPECT_FALSE(log.Contains("EMPTY PARTY"));

    int storyUnits = 0;
    for (std::size_t i = 0; i < builtInKeys.size(); ++i) {
        SCOPED_TRACE(builtInKeys[i]);
        const Party& built = party(table, builtInKeys[i]);
        EXPECT_FALSE(built.units.empty());
        for (const auto& unit : built.units) {
            EXPECT_EQ(unit->exp, 0);
            // The first 86 keys, up to TAMER-967-MAX, are story parties without rebirths. The 17
            // expansion keys after them have one rebirth each, so a story key added to the list
            // moves this border, here and in the next condition.
            EXPECT_EQ(unit->rebirths, i < 86 ? 0 : 1);
            if (i < 86) {
                ++storyUnits;
                EXPECT_GE(unit->level, 2);
                EXPECT_LE(unit->level, 72);
            }
        }
    }
    // The sum over all story parties catches a unit lost or added in a party that no test lists
    // member by member.
    EXPECT_EQ(storyUnits, 257);
    for (const auto& [warden, count] : wardenTeams) {
        for (int n = 1; n <= count; ++n) {
            const std::string key = std::string(warden) + "-" + std::to_string(n);
            SCOPED_TRACE(key);
            const Party& team = party(table, key);
            EXPECT_FALSE(team.units.empty());
            for (const auto& unit : team.units) {
                EXPECT_EQ(unit->rebirths, 1);
                if (std::string(warden) == "ZIEGLER") {
                    // Teams of this warden stand at a fixed level; those of the others are only
                    // held to a range.
                    EXPECT_EQ(unit->level, 99);
                } else {
                    EXPECT_GE(unit->level, 82);
                    EXPECT_LE(unit->level, 91);
                }
                expectLearnedSkills(*unit);
            }
        }
    }

    expectMembers(party(table, "IVAN"), {{"THRANO", 7}, {"VULAZY", 6}, {"DROMERUF", 6}, {"TRIMION", 6}}, 0);
    // These units are no bosses with fixed figures: hit points and attack must be what the factory
    // gives a new unit of the same species and level, and the skills must be learned ones.
    for (const auto& unit : party(table, "GLACIA").units) {
        expectLearnedSkills(*unit);
        const auto fresh = UnitFactory::CreateUnit(unit->name, unit->level);
        EXPECT_EQ(unit->maxHP, fresh->maxHP);
        EXPECT_EQ(unit->hp, unit->maxHP);
        EXPECT_EQ(unit->attack, fresh->attack);
    }
}

// Hit points and skills of these bosses are set by hand, while their magic points stay as the
// factory computes them.
TEST_F(EnemyPartiesTest, BossesHaveTheirFixedHitPointsAndSkills) {
    const VelkEnemyParties::Table table = VelkEnemyParties::Build();
    // The number of rebirths is not listed, because it follows from the start of the key.
    struct Boss {
        const char* key;
        const char* species;
        int level, hp;
        Slots skills;
    };
    // The key OMNICROM ends in M while its species is OMNICRON; both spellings are needed for the
    // lookup and the comparison to work.
    for (const Boss& b : std::vector<Boss>{
             {"VENTRA-NADINE", "VENTRA", 34, 999, {30, 60, 29, 135}},
             {"DUZIV-MERIDA", "DUZIV", 50, 2500, {54, 94, 20, 56}},
             {"GRUNDA-MINES", "GRUNDA", 50, 3000, {73, 118, 126, 22}},
             {"LUXA-CHAMBER", "LUXA", 60, 2400, {37, 129, 38, 29}},
             {"FONA-OMNICRON", "FONA", 48, 1600, {124, 13, 15, 16}},
             {"OMNICROM", "OMNICRON", 60, 3000, {124, 129, 127, 126}},
             {"EXPANSION-ZIEGLER", "ZIEGLER", 99, 9999, {124, 129, 126, 123}},
             {"EXPANSION-WARDEN-MERIDA", "DARINE", 22, 1000, {54, 94, 20, 56}},
             {"EXPANSION-WARDEN-FENRIR", "OGOON", 23, 1400, {124, 13, 15, 16}},
             {"EXPANSION-DEENA-EVIL", "NARA", 20, 3100, {128, 127, 35, 123}},
             {"EXPANSION-OMNICRON", "OMNICRON", 20, 9999, {124, 129, 127, 126}},
         }) {
        SCOPED_TRACE(b.key);
        const Party& boss = party(table, b.key);
        // A boss fights alone. The assertion also protects the uses of the first unit below.
        ASSERT_EQ(boss.units.size(), 1u);
        EXPECT_EQ(boss.units[0]->name, b.species);
        EXPECT_EQ(boss.units[0]->level, b.level);
        expectBoss(*boss.units[0], b.hp, b.skills);
        // EXPANSION-OMNICRON, for example, is compared with a unit of one rebirth, and OMNICROM
        // with one of none.
        const int rebirths = std::string(b.key).starts_with("EXPANSION") ? 1 : 0;
        EXPECT_EQ(boss.units[0]->mp, UnitFactory::CreateUnit(b.species, b.level, rebirths)->mp);
        for (int id : b.skills) {
            // A number without an entry in the skill database would leave the boss with a skill
            // that cannot be looked up.
            EXPECT_NE(SkillDatabase::get(id), nullptr) << id;
        }
    }
}

// No remote values are set here, so the built-in default lists apply.
TEST_F(EnemyPartiesTest, ExpansionPartiesFollowTheDefaultRemoteLists) {
    const VelkEnemyParties::Table table = VelkEnemyParties::Build();
    // The members of one party differ by a level or more, because each stands at its own distance
    // from the party's entry in the level list.
    expectMembers(party(table, "EXPANSION-DANTE-BRIDGE"),
                  {{"ABADDOG", 26}, {"FERODILE", 25}, {"CRAGODILLO", 23}, {"TORREX", 25}, {"BLIZLOO", 26}}, 1);
    expectMembers(party(table, "EXPANSION-JUSTICE-BRIDGE"),
                  {{"DETHWURM", 13}, {"POLERINA", 14}, {"ENERFOX", 15}, {"AZITON", 13}, {"CARNAGRIUS", 14}}, 1);
    expectMembers(party(table, "EXPANSION-MONKAPOW"), {{"MONKAPOW", 9}}, 1);

    // This party gathers five wardens. Each is a copy of the boss from that warden's own party,
    // brought to this party's level.
    const Party& glacia = party(table, "EXPANSION-GLACIA");
    expectMembers(glacia, {{"DARINE", 19}, {"TITAN", 19}, {"HEXIA", 19}, {"OGOON", 19}, {"KROWR", 19}}, 1);
    // In the order of the members, so that the same index finds the copy and its source.
    const std::array<std::pair<const char*, int>, 5> sources = {{{"EXPANSION-WARDEN-MERIDA", 1000},
                                                                 {"EXPANSION-WARDEN-ULRICH", 1800},
                                                                 {"EXPANSION-WARDEN-NADINE", 1400},
                                                                 {"EXPANSION-WARDEN-FENRIR", 1400},
                                                                 {"EXPANSION-WARDEN-ZETTA", 1500}}};
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const Unit& source = *party(table, sources[i].first).units.at(0);
        const Unit& copy = *glacia.units[i];
        // The copy must be a unit of its own, or setting its level would change the source too.
        EXPECT_NE(&source, &copy);
        // Hit points and skills come over from the source unchanged, even though the level
        // differs.
        expectBoss(copy, sources[i].second, source.skills);
        // Attack is different: it must be computed for level 19 with one rebirth, not carried over
        // from the source's level.
        EXPECT_EQ(copy.attack, UnitFactory::CreateUnit(copy.name, 19, 1)->attack);
        EXPECT_NE(source.level, 19) << "the source template is left as it was";
    }
}

// Changes one entry in each list that matters here: entry 13 of the levels, counted from zero,
// becomes 30 for the five copies, and entry 1 of the hit points becomes 1200. The level list also
// has 19 entries for 17 expansion parties, and the two left over do no harm.
TEST_F(EnemyPartiesTest, RemoteListsChangeExpansionLevelsAndHitPoints) {
    UseRemoteValues(R"({"system-ex-levels": "9,99,13,22,23,25,25,23,25,25,26,23,23,30,20,22,20,77,78",
                        "system-ex-hp": "9999,1200,1800,1400,1500,1400,3100,4200,9999"})");
    const VelkEnemyParties::Table table = VelkEnemyParties::Build();
    const Party& glacia = party(table, "EXPANSION-GLACIA");
    ASSERT_EQ(glacia.units.size(), 5u);
    for (const auto& unit : glacia.units) {
        EXPECT_EQ(unit->level, 30);
        EXPECT_EQ(unit->rebirths, 1);
    }
    // The first member is copied from the boss checked below, so the new figure has to arrive here
    // as well.
    EXPECT_EQ(glacia.units[0]->hp, 1200);
    const Unit& merida = *party(table, "EXPANSION-WARDEN-MERIDA").units.at(0);
    // The copies above moved to level 30 while the source keeps its own entry, 22.
    EXPECT_EQ(merida.level, 22);
    expectBoss(merida, 1200, {54, 94, 20, 56});
}

TEST_F(EnemyPartiesTest, DamagedRemoteListsFallBackEntryByEntry) {
    // Both lists stop early. Of the levels only the 40 can be used, since the second entry is
    // empty and the third is no number. Of the hit points only the 500 can be used.
    UseRemoteValues(R"({"system-ex-levels": "40,,x", "system-ex-hp": "500,nope"})");
    const VelkEnemyParties::Table table = VelkEnemyParties::Build();
    // A bad neighbour does not spoil a good entry: the 40 is taken although the rest of the list
    // is not.
    expectMembers(party(table, "EXPANSION-MONKAPOW"), {{"MONKAPOW", 40}}, 1);
    expectMembers(party(table, "EXPANSION-ZIEGLER"), {{"ZIEGLER", 99}}, 1);
    expectMembers(party(table, "EXPANSION-JUSTICE-BRIDGE"),
                  {{"DETHWURM", 13}, {"POLERINA", 14}, {"ENERFOX", 15}, {"AZITON", 13}, {"CARNAGRIUS", 14}}, 1);
    // The list has no entry this far along, which counts the same as a damaged one.
    expectMembers(party(table, "EXPANSION-OMNICRON"), {{"OMNICRON", 20}}, 1);
    EXPECT_EQ(party(table, "EXPANSION-ZIEGLER").units[0]->hp, 500);
    EXPECT_EQ(party(table, "EXPANSION-WARDEN-MERIDA").units[0]->hp, 1000);
    EXPECT_EQ(party(table, "EXPANSION-OMNICRON").units[0]->hp, 9999);
}

// A warden at -5 hit points, a boss that starts fainted, a level beyond 100: each entry falls back to its default.
TEST_F(EnemyPartiesTest, RemoteLevelsAndHitPointsNoUnitCanHaveFallBackEntryByEntry) {
    // The levels 0, 101 and -3 and the hit points -5, 0 and 99999999 are numbers but out of range,
    // so each is replaced by its default. The other entries keep their effect.
    UseRemoteValues(R"({"system-ex-levels": "0,101,-3,22,23,25,25,23,25,25,26,23,23,19,20,100,20",
                        "system-ex-hp": "9999,-5,0,1400,1500,1400,3100,4200,99999999"})");
    engine::LogCapture log;
    const VelkEnemyParties::Table table = VelkEnemyParties::Build();
    expectMembers(party(table, "EXPANSION-MONKAPOW"), {{"MONKAPOW", 9}}, 1);
    expectMembers(party(table, "EXPANSION-ZIEGLER"), {{"ZIEGLER", 99}}, 1);
    expectMembers(party(table, "EXPANSION-JUSTICE-BRIDGE"),
                  {{"DETHWURM", 13}, {"POLERINA", 14}, {"ENERFOX", 15}, {"AZITON", 13}, {"CARNAGRIUS", 14}}, 1);
    // Entry 15 is exactly 100, the highest level allowed, so it is used as given.
    expectMembers(party(table, "EXPANSION-ZIEGLER-FINAL"), {{"ZIEGLER", 100}}, 1);
    EXPECT_EQ(party(table, "EXPANSION-WARDEN-MERIDA").units[0]->hp, 1000);
    EXPECT_EQ(party(table, "EXPANSION-WARDEN-ULRICH").units[0]->hp, 1800);
    EXPECT_EQ(party(table, "EXPANSION-OMNICRON").units[0]->hp, 9999);
    // The copy takes the corrected figure of its source, not the -5 from the list.
    EXPECT_EQ(party(table, "EXPANSION-GLACIA").units[0]->hp, 1000);
    // The message names the list and the position counted from zero: entry 1 is the -5, and entry
    // 2 in the next check is the -3.
    EXPECT_TRUE(log.Contains("system-ex-hp entry 1"));
    EXPECT_TRUE(log.Contains("system-ex-levels entry 2"));

    // An offset never takes a level past 100.
    UseRemoteValues(R"({"system-ex-levels": "9,99,13,22,23,25,25,23,25,25,100,23,23,19,20,22,20"})");
    // Entry 10 is 100, so members that would stand above it stay at 100. The table is a temporary
    // that lives until this statement ends, which is long enough for the party taken from it. A
    // new Build is needed because earlier tables do not follow changed remote values.
    expectMembers(party(VelkEnemyParties::Build(), "EXPANSION-ZETTA"),
                  {{"DRACLONE", 100}, {"JEETA", 100}, {"VOLTOSFERE", 100}, {"VAPRAT", 100}, {"WEAVOLT", 100}}, 1);
}

// Building the warden teams draws random numbers, so a fixed seed must give the same teams and
// another seed different ones.
TEST_F(EnemyPartiesTest, SameSeedGivesTheSameWardenTeams) {
    const auto wardenText = [](std::uint32_t seed) {
        // The seed is set right before each Build, because both builds draw from one shared
        // generator.
        engine::Random::InitState(static_cast<std::int32_t>(seed));
        const VelkEnemyParties::Table table = VelkEnemyParties::Build();
        std::string text;
        for (const auto& [warden, count] : wardenTeams) {
            for (int n = 1; n <= count; ++n) {
                // The teams are joined in a fixed order, so two texts are equal only if all 65
                // teams are. A missing key makes at() throw.
                text += table.at(std::string(warden) + "-" + std::to_string(n))->getJsonData().ToText();
            }
        }
        return text;
    };
    const std::string first = wardenText(8102);
    EXPECT_EQ(wardenText(8102), first);
    // Without this, the test would also pass if the seed had no influence at all.
    EXPECT_NE(wardenText(8103), first);
}

// The first file has single faults inside teams and lacks most of the teams; the loop at the end
// uses texts that are faulty as a whole.
TEST_F(EnemyPartiesTest, MissingOrDamagedWardenTeamsGiveEmptyParties) {
    // Of the five entries in the first team only one can be used: its name is trimmed and put in
    // capitals. The number, the null, the object and the unknown species are passed over.
    useWardenTeams(R"({"DARINE-1": [" ratapon ", 7, null, {"A": 1}, "NOT-A-SPECIES"], "DARINE-2": [],
                       "ZIEGLER-5": ["GNOB"], "ZIEGLER-6": ["GNOB"]})");
    engine::LogCapture log;
    VelkEnemyParties::Table table = VelkEnemyParties::Build();
    // Teams absent from the file still get their key, with an empty party, so the size is the same
    // as with the full file.
    EXPECT_EQ(table.size(), 170u);
    ASSERT_EQ(party(table, "DARINE-1").units.size(), 1u);
    EXPECT_EQ(party(table, "DARINE-1").units[0]->name, "RATAPON");
    EXPECT_TRUE(party(table, "DARINE-2").units.empty());
    EXPECT_TRUE(party(table, "TITAN-10").units.empty());
    // The level depends on the warden and not on the species, so even this unit stands at 99.
    EXPECT_EQ(party(table, "ZIEGLER-5").units.at(0)->level, 99);
    // This warden has five teams, so a sixth in the file is ignored.
    EXPECT_FALSE(table.contains("ZIEGLER-6"));
    EXPECT_TRUE(log.Contains("EMPTY PARTY: DARINE-2"));
    EXPECT_TRUE(log.Contains("EMPTY PARTY: TITAN-10"));
    const auto lines = log.Lines();
    // The whole line is compared here. A search for part of it would also match the message for
    // DARINE-10, which is empty because the file lacks it.
    EXPECT_FALSE(std::any_of(lines.begin(), lines.end(),
                             [](const engine::LogLine& line) { return line.text == "EMPTY PARTY: DARINE-1"; }));

    // An array in place of an object, an object cut off before its end, and an empty text. In the
    // second, even the team that could be made out is not used.
    for (const char* damaged : {"[\"GNOB\"]", "{\"DARINE-1\": [\"GNOB\"", ""}) {
        SCOPED_TRACE(damaged);
        useWardenTeams(damaged);
        // Old lines are dropped, so the message checked below must come from this pass.
        log.Clear();
        table = VelkEnemyParties::Build();
        EXPECT_TRUE(party(table, "DARINE-1").units.empty());
        EXPECT_TRUE(log.Contains("not a JSON object"));
        // Parties built in code do not depend on the warden file and must survive its loss.
        EXPECT_FALSE(party(table, "FISHING").units.empty());
    }
}

// An empty result from Load means that nothing went wrong.
TEST_F(EnemyPartiesTest, LoadBuildsOnceAndGetIgnoresCase) {
    EXPECT_EQ(VelkEnemyParties::Load(), std::nullopt);
    const auto fishing = VelkEnemyParties::Get("fishing");
    ASSERT_NE(fishing, nullptr);
    expectMembers(*fishing, {{"BOWISH", 34}}, 0);
    EXPECT_EQ(VelkEnemyParties::Get("NOT-A-PARTY"), nullptr);
    // Warden keys are found in mixed case as well, not only the keys built in code.
    ASSERT_NE(VelkEnemyParties::Get("Darine-3"), nullptr);

    EXPECT_EQ(VelkEnemyParties::Load(), std::nullopt);
    // This compares the pointers, not the contents: a second Load must keep the existing table, so
    // parties handed out earlier are still the ones in it.
    EXPECT_EQ(VelkEnemyParties::Get("FISHING"), fishing);

    // A battle fights a restored copy; the template stays as it was.
    Party battle(*fishing);
    // From here on the battle's units must be separate from the template's.
    battle.restoreAllUnits();
    battle.units[0]->hp = 0;
    // If the units were shared, the first lost battle would leave the template fainted for each
    // later fight.
    EXPECT_GT(fishing->units[0]->hp, 0);
}

} // namespace
