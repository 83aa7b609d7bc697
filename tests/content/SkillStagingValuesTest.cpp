// Every skill's staging values: one usual value per field and the skills listed with another.
#include "content/skills/SkillDatabase.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

// Each skill is compared with the usual value of a field unless a table below names it: a set
// flips the boolean, a map replaces 0. Skill 47, for example, sits in onUser, ignoreHit and
// darkExtra, so appearOnUser and ignoreHitAnim must be true and darkScreenExtra 0.6, while its
// other five fields keep the usual value.
TEST(SkillStagingValuesTest, UsualValuesAndListedExceptions) {
    SkillDatabase::load();
    const std::set<int> jump = {3,  4,  5,  6,  7,  8,  9,  10, 14, 23, 26, 36, 44, 45,
                                49, 52, 55, 56, 57, 62, 65, 67, 68, 72, 86, 88, 90, 96};
    // This set and notDark list the skills whose flag is false, so their lookups are negated in
    // the loop.
    const std::set<int> notMirrored = {2, 42, 43, 51, 53, 85, 87, 122, 130};
    std::set<int> onUser = {47, 74,  76,  78,  82,  84,  85,  87,  89,  91,  93,  95,  97, 98,
                            99, 101, 102, 104, 106, 108, 110, 112, 114, 116, 117, 119, 121};
    for (int id = 130; id <= 139; ++id) {
        onUser.insert(id);
    }
    const std::set<int> notDark = {1, 2, 3, 4, 5, 6, 8, 25, 26, 48, 49, 60, 111};
    const std::set<int> ignoreHit = {42, 43, 44, 45, 46, 47, 67, 85};
    const std::map<int, float> darkExtra = {{47, 0.6f}, {80, -1.0f}};
    const std::map<int, float> extra = {{25, 0.4f}, {74, 0.4f}, {75, 0.4f}, {7, -0.2f}, {9, -0.3f}};
    const std::map<int, float> delay = {{3, -1.0f},  {38, -0.85f}, {8, -0.8f},  {49, -0.8f}, {64, -0.8f}, {2, -0.78f},
                                        {10, -0.7f}, {62, -0.7f},  {77, -0.7f}, {13, -0.6f}, {15, -0.6f}, {23, -0.6f},
                                        {90, -0.6f}, {14, -0.5f},  {17, -0.5f}, {21, -0.5f}, {27, -0.5f}, {72, -0.5f},
                                        {1, -0.45f}, {11, -0.45f}, {19, -0.4f}, {34, -0.4f}, {45, -0.4f}, {55, -0.4f},
                                        {56, -0.4f}, {92, -0.4f},  {4, -0.35f}, {28, -0.3f}, {9, -0.13f}, {44, 0.3f},
                                        {71, 0.4f},  {46, 0.6f},   {53, 1.0f}};
    // Sets and maps drop a repeated key without notice, so an id mistyped as another would vanish
    // from its table. The sizes catch that here: 27 listed ids plus 130 to 139 make 37.
    ASSERT_EQ(onUser.size(), 37u);
    ASSERT_EQ(delay.size(), 33u);
    // An id that is not in the table reads as 0, and the checks compare the floats exactly, with
    // no tolerance.
    const auto valueOr = [](const std::map<int, float>& table, int id) {
        const auto found = table.find(id);
        return found == table.end() ? 0.0f : found->second;
    };
    for (int id = 1; id <= 139; ++id) {
        SCOPED_TRACE("skill " + std::to_string(id));
        const SkillDatabaseEntry& skill = *SkillDatabase::get(id);
        EXPECT_EQ(skill.jump, jump.contains(id));
        EXPECT_EQ(skill.mirror, !notMirrored.contains(id));
        EXPECT_EQ(skill.appearOnUser, onUser.contains(id));
        EXPECT_EQ(skill.useDarkScreen, !notDark.contains(id));
        EXPECT_EQ(skill.ignoreHitAnim, ignoreHit.contains(id));
        EXPECT_EQ(skill.darkScreenExtra, valueOr(darkExtra, id));
        EXPECT_EQ(skill.extraDuration, valueOr(extra, id));
        EXPECT_EQ(skill.damageDelay, valueOr(delay, id));
    }
}

} // namespace
