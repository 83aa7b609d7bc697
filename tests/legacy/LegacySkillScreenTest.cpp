// The older skill screen on the field's menu device: the lock rule by level, equipping and removing open
// skills (the last one stays, a removed one leaves a 0), and the badges of locked skills.
#include "content/skills/SkillDatabase.h"
#include "content/skilltrees/SkillTreeDatabase.h"
#include "content/species/MonsterDatabase.h"
#include "legacy/screens/SkillScreenController.h"
#include "tests/legacy/LegacyMenuFixture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Opens the skill screen from the menu device for one party unit, presses slots through
// SkillSlotPressed and checks the unit's four skill entries, the bottom text, the slot sprites and
// the lock badges. The species is picked from the registry at run time, so expected ids and texts
// are looked up instead of written out: slot i stands for the i-th skill of the level 99 list. The
// unit is shared with the screen, so a test can write its skills directly and call LoadSkillBox to
// redraw.
class LegacySkillScreenTest : public LegacyMenuFixture {
protected:
    // A registry species whose tree teaches at least five skills, one of them at level 1 and one later.
    static std::string SpeciesWithALongTree() {
        for (const std::string& name : MonsterDatabase::monsterList()) {
            const std::vector<int> all = SkillTreeDatabase::getSkillsForMonster(name, 99, 0);
            const std::vector<int> first = SkillTreeDatabase::getSkillsForMonster(name, 1, 0);
            // Six or more skills leave a fifth to press when four are equipped. A level 1 list
            // that is neither empty nor complete guarantees both open and locked slots.
            if (all.size() >= 6 && all.size() <= 15 && !first.empty() && first.size() < all.size()) {
                return name;
            }
        }
        // An empty name means that no species qualified; OpenSkills reports that as a failure.
        return {};
    }

    SkillScreenController& OpenSkills(int level, std::array<std::int32_t, 4> skills) {
        species_ = SpeciesWithALongTree();
        // ASSERT_FALSE cannot be used here, since it returns without a value and this function
        // returns a reference.
        EXPECT_FALSE(species_.empty());
        // The unit joins the party and gets its skills before the screen opens, so the first
        // drawing already shows them.
        unit_ = AddUnit(species_, level);
        unit_->skills = skills;
        return Open<SkillScreenController>(&PLinkerController::SkillsPressed);
    }
    // Level 99 lists the whole tree whatever the unit's own level; an index past its end throws.
    int Skill(int index) const { return SkillTreeDatabase::getSkillsForMonster(species_, 99, 0).at(index); }
    static engine::GameObject* SlotOf(SkillScreenController& screen, int index) {
        return screen.skillSlots.at(static_cast<std::size_t>(index)).get();
    }
    static std::string SkillText(int id) {
        const SkillDatabase::Entry skill = SkillDatabase::get(id);
        return "[FFFF00]" + skill->getName() + "[-]: " + skill->getDescription();
    }
    // Counts direct children instead of looking for one, so a badge added twice by a reload is
    // noticed.
    static int Badges(engine::GameObject& slot) {
        int count = 0;
        for (engine::Transform* child : slot.transform().children()) {
            count += child->gameObject().name() == SkillScreenController::kLockTemplate ? 1 : 0;
        }
        return count;
    }

    std::string species_;
    std::shared_ptr<Unit> unit_;
};

TEST_F(LegacySkillScreenTest, TheOnlyEquippedSkillCannotBeRemoved) {
    SkillScreenController& screen = OpenSkills(99, {0, 0, 0, 0});
    // Skill() needs the species that OpenSkills picks, so real ids can be set only after the
    // screen is open.
    unit_->skills = {Skill(0), 0, 0, 0};
    screen.SkillSlotPressed(SlotOf(screen, 0));
    EXPECT_EQ(unit_->skills, (std::array<std::int32_t, 4>{Skill(0), 0, 0, 0}));
    EXPECT_EQ(screen.bottomBarLabel->text(), SkillText(Skill(0)));
}

TEST_F(LegacySkillScreenTest, WithFourEquippedAnOpenFifthOnlyShowsItsText) {
    SkillScreenController& screen = OpenSkills(99, {0, 0, 0, 0});
    unit_->skills = {Skill(0), Skill(1), Skill(2), Skill(3)};
    // The skills were written behind the screen's back, so the box is reloaded to match them
    // before the press.
    screen.LoadSkillBox();
    screen.SkillSlotPressed(SlotOf(screen, 4));
    EXPECT_EQ(unit_->skills, (std::array<std::int32_t, 4>{Skill(0), Skill(1), Skill(2), Skill(3)}));
    EXPECT_EQ(screen.bottomBarLabel->text(), SkillText(Skill(4)));
}

TEST_F(LegacySkillScreenTest, RemovingTheSecondOfFourLeavesAZeroThatTheNextEquipFills) {
    SkillScreenController& screen = OpenSkills(99, {0, 0, 0, 0});
    unit_->skills = {Skill(0), Skill(1), Skill(2), Skill(3)};
    screen.LoadSkillBox();
    // Reads the button's sprite anew on each call, so the same check serves before and after a
    // press.
    const auto active = [&](int index) {
        return SlotOf(screen, index)->GetComponent<engine::WidgetButton>()->normalSprite() ==
               screen.activeSkillSlotSprite;
    };
    EXPECT_TRUE(active(1));
    screen.SkillSlotPressed(SlotOf(screen, 1));
    // Removal does not close the gap: {a, b, c, d} becomes {a, 0, c, d}, and the next equipped
    // skill e takes that place, giving {a, e, c, d}.
    EXPECT_EQ(unit_->skills, (std::array<std::int32_t, 4>{Skill(0), 0, Skill(2), Skill(3)}));
    EXPECT_FALSE(active(1));
    screen.SkillSlotPressed(SlotOf(screen, 4));
    EXPECT_EQ(unit_->skills, (std::array<std::int32_t, 4>{Skill(0), Skill(4), Skill(2), Skill(3)}));
    EXPECT_TRUE(active(4));
}

TEST_F(LegacySkillScreenTest, ALevelOneUnitSeesLockBadgesWithTheLearningLevels) {
    SkillScreenController& screen = OpenSkills(1, {0, 0, 0, 0});
    const std::vector<int> all = SkillTreeDatabase::getSkillsForMonster(species_, 99, 0);
    const std::vector<int> open = SkillTreeDatabase::getSkillsForMonster(species_, 1, 0);
    for (std::size_t i = 0; i < screen.skillSlots.size(); ++i) {
        SCOPED_TRACE(i);
        engine::GameObject& slot = *screen.skillSlots[i];
        // Slots past the end of the tree carry no skill, so they have neither a badge nor a touch
        // response.
        if (i >= all.size()) {
            EXPECT_EQ(Badges(slot), 0);
            EXPECT_FALSE(Touchable(&slot));
            continue;
        }
        EXPECT_TRUE(Touchable(&slot)) << "locked slots stay pressable";
        const bool isOpen = std::find(open.begin(), open.end(), all[i]) != open.end();
        ASSERT_EQ(Badges(slot), isOpen ? 0 : 1);
        if (!isOpen) {
            const int level = SkillTreeDatabase::getLevelForMonsterToLearnSkill(species_, all[i]);
            // A skill that is missing from the level 1 list must be learned at level 2 or later.
            EXPECT_GT(level, 1);
            EXPECT_EQ(TextIn(slot.transform().Find("SkillLock/Lock")->gameObject(), "Label"),
                      "[FFFF00]LV [-] " + std::to_string(level));
        }
    }
    // A locked skill only shows its text.
    const std::size_t locked = open.size();
    screen.SkillSlotPressed(SlotOf(screen, static_cast<int>(locked)));
    EXPECT_EQ(unit_->skills, (std::array<std::int32_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(screen.bottomBarLabel->text(), SkillText(all[locked]));
    // Equipping reloads the box; every locked slot still carries one badge.
    screen.SkillSlotPressed(SlotOf(screen, 0));
    EXPECT_EQ(unit_->skills[0], all[0]);
    // The frame lets badges dropped by the reload disappear, so that old and new ones are not
    // counted together.
    RunFrames(1);
    EXPECT_EQ(Badges(*SlotOf(screen, static_cast<int>(locked))), 1);
}

TEST_F(LegacySkillScreenTest, AnEmptyPartyShowsNoSkillsAndTheExitStillWorks) {
    // No unit is added before the device opens, which is what leaves the party empty.
    PLinkerController& device = OpenDevice();
    device.SkillsPressed();
    RunFrames(1);
    auto* screen = device.skillsContainer->GetComponent<SkillScreenController>();
    EXPECT_EQ(screen->selectedUnit, nullptr);
    EXPECT_TRUE(screen->allPossibleSkills.empty());
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(screen->partySlots.Slot(i)->transform().Find("Name")->gameObject().activeSelf());
    }
    // Goes through the button's own click event, so the wiring of the exit is tested as well as
    // its handler.
    screen->exitButton->onClick().Invoke();
    RunFrames(1);
    EXPECT_FALSE(device.skillsContainer);
}

} // namespace
