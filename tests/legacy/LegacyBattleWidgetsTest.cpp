// The legacy battle's widgets: the skill icons, the command buttons, the background scroll, the label
// timer and the species box.
#include "content/skills/SkillDatabase.h"
#include "content/species/MonsterDatabase.h"
#include "engine/codec/Utf8.h"
#include "engine/widgets/TouchArea.h"
#include "engine/widgets/WidgetGrid.h"
#include "engine/widgets/WidgetLabel.h"
#include "legacy/battle/BattleMenu.h"
#include "legacy/battle/BattleScreenReports.h"
#include "legacy/battle/BattlegroundCamera.h"
#include "legacy/battle/DeathTimer.h"
#include "legacy/battle/MonsterInfoBox.h"
#include "legacy/battle/RarenessTags.h"
#include "legacy/battle/SkillBox.h"
#include "legacy/battle/Skiller.h"
#include "tests/legacy/LegacyTestWorld.h"

#include <gtest/gtest.h>

namespace {

// Drives battle widgets directly, with no battle screen behind them, and checks what they show and
// what they report. Reports takes the screen's place: except for JumpFinished, its overrides
// append a short text to heard, so one vector comparison checks both which calls arrived and their
// order. The fixture loads the skill and species data and builds skill boxes; the tests then wire
// up a widget's fields, call its methods by hand, and run frames where the work happens at
// start-up or over time. The camera and timer tests count frames closely, so an extra RunFrames
// there shifts the checks after it.
struct Reports : BattleScreenReports {
    std::vector<std::string> heard;
    void JumpFinished(bool, JumpTo&) override {}
    void partyButtonPressed() override { heard.push_back("party"); }
    void itemsButtonPressed() override { heard.push_back("items"); }
    void runButtonPressed() override { heard.push_back("run"); }
    void playerSelectedSkillAtIndex(int index) override { heard.push_back("skill " + std::to_string(index)); }
    void forceSkill(int id) override { heard.push_back("force " + std::to_string(id)); }
};

class LegacyBattleWidgetsTest : public LegacyTestWorld {
protected:
    void SetUp() override {
        LegacyTestWorld::SetUp();
        // A function-local static runs its initializer once per process, so the first test to get
        // here loads both databases and later tests share the same data.
        static const bool loaded = [] {
            SkillDatabase::load();
            MonsterDatabase::load();
            return true;
        }();
        (void)loaded;
    }

    // Slots are children of the box, 150 apart along x, so four of them sit at 0, 150, 300 and
    // 450. The number of slots is also the upper limit on the icons the box can show.
    SkillBox& Box(int slots) {
        auto* box = engine::GameObject::Create("SkillBox")->AddComponent<SkillBox>();
        for (int i = 0; i < slots; ++i) {
            engine::GameObject* slot = engine::GameObject::Create("Slot" + std::to_string(i), &box->transform());
            slot->transform().SetLocalPosition({150.0f * static_cast<float>(i), 0, 0});
            box->skillSlots.emplace_back(slot);
        }
        return *box;
    }

    static engine::Color IconColor(const engine::Ref<engine::GameObject>& icon) {
        return icon->GetComponent<engine::SpriteRenderer>()->color();
    }
};

TEST_F(LegacyBattleWidgetsTest, SkillIconsStopAtTheFirstEmptyIdAndAtTheLastSlot) {
    SkillBox& box = Box(4);
    // The 0 in second place ends the list, so skill 40 after it gets no icon and just skill 12 is
    // shown.
    box.LoadSkills({12, 0, 40, 0});
    ASSERT_EQ(box.sprites.size(), 1u);
    engine::GameObject& icon = *box.sprites[0];
    EXPECT_EQ(icon.transform().parent(), &box.skillSlots[0]->transform());
    // The offset is relative to the slot, because the icon is parented to it.
    EXPECT_EQ(icon.transform().localPosition(), (engine::Vector3{-4, 4, 0}));
    EXPECT_EQ(icon.transform().localScale(), (engine::Vector3{0.9f, 0.9f, 1}));
    EXPECT_EQ(icon.GetComponent<engine::SpriteRenderer>()->sprite()->GetTexture(),
              SkillDatabase::get(12)->iconSprite()->GetTexture());
    EXPECT_EQ(icon.GetComponent<engine::SpriteRenderer>()->sortingOrder(), 800);
    EXPECT_EQ(icon.GetComponent<engine::TouchArea>()->size(), (engine::Vector2{100, 100}));
    // A leading 0 means no skills at all, and the icon left by the previous load has to go too.
    box.LoadSkills({0, 5});
    EXPECT_TRUE(box.sprites.empty());
    box.LoadSkills({1, 2, 3, 4, 5, 6});
    EXPECT_EQ(box.sprites.size(), 4u) << "one icon per slot, no more";
}

TEST_F(LegacyBattleWidgetsTest, ADisabledBoxLoadsDimmedIconsThatTakeNoTouch) {
    SkillBox& box = Box(4);
    // Disabled while it has no icons yet, so the box must remember its state and apply it to icons
    // loaded later.
    box.Disable();
    box.LoadSkills({3, 7});
    ASSERT_EQ(box.sprites.size(), 2u);
    for (const auto& icon : box.sprites) {
        EXPECT_FLOAT_EQ(IconColor(icon).a, 0.3f);
        EXPECT_FALSE(icon->GetComponent<engine::TouchArea>()->enabled());
    }
    // Enabling has to restore the icons already there, since nothing is loaded again before the
    // checks.
    box.Enable();
    EXPECT_FLOAT_EQ(IconColor(box.sprites[1]).a, 1.0f);
    EXPECT_TRUE(box.sprites[1]->GetComponent<engine::TouchArea>()->enabled());
    // Presses report the icon's place, and only when a battle screen listens.
    box.spriteButtonPressed(*box.sprites[1]->GetComponent<SpriteButton>());
    Reports reports;
    box.battleScreenController = &reports;
    box.spriteButtonPressed(*box.sprites[1]->GetComponent<SpriteButton>());
    // The number is the icon's zero-based place, not the skill id, which is 7 here. The earlier
    // press, made with no listener, was not kept for later delivery.
    EXPECT_EQ(reports.heard, (std::vector<std::string>{"skill 1"}));
}

TEST_F(LegacyBattleWidgetsTest, CommandButtonsReportTheirCommandAndSwitchTheirTouchAreas) {
    Reports reports;
    auto* menu = engine::GameObject::Create("BattleMenu")->AddComponent<BattleMenu>();
    menu->battleScreenController = &reports;
    std::vector<SpriteButton*> buttons;
    for (const char* name : {"Party", "Items", "Run", "Other"}) {
        engine::SpriteRenderer& picture = SpriteObject(name, {}, 80);
        picture.gameObject().AddComponent<engine::TouchArea>();
        buttons.push_back(picture.gameObject().AddComponent<SpriteButton>());
    }
    menu->partyButton = &buttons[0]->gameObject();
    menu->itemsButton = &buttons[1]->gameObject();
    menu->runButton = &buttons[2]->gameObject();
    // The menu makes itself the buttons' handler during this frame, so the three button fields
    // must be filled in before it runs.
    RunFrames(1);
    EXPECT_EQ(buttons[1]->handler, menu);
    // The second button pressed, Other, matches none of the menu's three fields, so four presses
    // give three reports.
    for (SpriteButton* button : {buttons[2], buttons[3], buttons[0], buttons[1]}) {
        menu->spriteButtonPressed(*button);
    }
    EXPECT_EQ(reports.heard, (std::vector<std::string>{"run", "party", "items"}));
    menu->Disable();
    EXPECT_FALSE(menu->isEnabled);
    EXPECT_FALSE(buttons[0]->GetComponent<engine::TouchArea>()->enabled());
    menu->Enable();
    EXPECT_TRUE(buttons[2]->GetComponent<engine::TouchArea>()->enabled());
}

TEST_F(LegacyBattleWidgetsTest, SkillBrowserListsEverySkillAndForcesThePressedOne) {
    Skiller::Register();
    Reports reports;
    auto* skiller = engine::GameObject::Create("Skiller")->AddComponent<Skiller>();
    skiller->skillerBox = engine::GameObject::Create("Box");
    skiller->skillerGrid = engine::GameObject::Create("Grid", &skiller->skillerBox->transform());
    skiller->skillerGrid->AddComponent<engine::WidgetGrid>();
    skiller->controller = &reports;
    // The slots are built in this frame, so the box, the grid and the controller are set
    // beforehand.
    RunFrames(1);
    ASSERT_EQ(static_cast<int>(skiller->skillSlots.size()), SkillDatabase::count());
    // Ids start at 1 and slots follow id order, so index 2 holds skill 3.
    engine::GameObject& third = *skiller->skillSlots[2];
    EXPECT_EQ(third.transform().Find("ID")->gameObject().GetComponent<engine::WidgetLabel>()->text(), "3");
    EXPECT_EQ(third.transform().Find("NAME")->gameObject().GetComponent<engine::WidgetLabel>()->text(),
              SkillDatabase::get(3)->getName());
    // The button toggles the box: it starts active, the first press hides it and the second shows
    // it again before a slot is chosen.
    skiller->ButtonPressed();
    EXPECT_FALSE(skiller->skillerBox->activeSelf());
    skiller->ButtonPressed();
    skiller->SkillSlotPressed(&third);
    // This object is not one of the skill slots, so the press must add no report.
    skiller->SkillSlotPressed(skiller->skillerBox.get());
    EXPECT_EQ(reports.heard, (std::vector<std::string>{"force 3"}));
    EXPECT_FALSE(skiller->skillerBox->activeSelf());
}

TEST_F(LegacyBattleWidgetsTest, TurningLeftWaitsElevenFramesThenScrollsFiveSteps) {
    // The test never hands this object to the camera; the monsterBase check below shows that the
    // camera finds it on its own.
    engine::GameObject* base = engine::GameObject::Create("MonsterBase");
    auto* camera = engine::GameObject::Create("Battleground")->AddComponent<BattlegroundCamera>();
    for (auto* layer : {&camera->sky, &camera->ground, &camera->top, &camera->topLeft, &camera->topRight}) {
        *layer = engine::GameObject::Create("Layer");
    }
    // As the battle screen does when it starts.
    camera->MoveToTheCenter();
    // With no steps to take, this is the eleven-frame wait plus one frame in which the camera goes
    // idle.
    RunFrames(12);
    EXPECT_EQ(camera->status, BattlegroundCamera::Status::Idle);
    EXPECT_EQ(camera->monsterBase.get(), base);
    EXPECT_FLOAT_EQ(camera->ground->transform().localScale().x, 1.02f);
    const auto x = [](const engine::Ref<engine::GameObject>& object) { return object->transform().localPosition().x; };
    camera->MoveToTheLeft();
    RunFrames(11);
    EXPECT_FLOAT_EQ(x(camera->sky), 0.0f) << "nothing moves while it waits";
    // Frames 12 to 16 after the call each take one step, bringing steps from 0 to -5.
    for (int step = 1; step <= 5; ++step) {
        RunFrames(1);
        EXPECT_EQ(camera->steps, -step);
    }
    // The fifth step does not end the move; the camera notices that it has arrived on the next
    // frame, the 17th.
    EXPECT_EQ(camera->status, BattlegroundCamera::Status::MovingToTheLeft);
    RunFrames(1);
    EXPECT_EQ(camera->status, BattlegroundCamera::Status::Idle);
    // Turning left shifts the sky by 25.5, the ground and the monster base by 20 each, so monsters
    // keep their place on the ground, and the top layer 12.5 the other way.
    EXPECT_NEAR(x(camera->sky), 25.5f, 1e-4f);
    EXPECT_NEAR(x(camera->ground), 20.0f, 1e-4f);
    EXPECT_NEAR(camera->monsterBase->transform().localPosition().x, 20.0f, 1e-4f);
    EXPECT_NEAR(x(camera->top), -12.5f, 1e-4f);
    // At 60 frames a second 0.28 s is 16.8 frames, and 17 have run since the call. The tween
    // therefore has to start with the call; begun after the wait, it would not be finished yet.
    EXPECT_NEAR(camera->topLeft->transform().localScale().x, 1.47f, 1e-4f) << "the 0.28 s corner tween is done";
    // Back to the centre: five right steps after the wait, then idle at 0.
    camera->MoveToTheCenter();
    RunFrames(11 + 5);
    EXPECT_EQ(camera->steps, 0);
    RunFrames(1);
    EXPECT_EQ(camera->status, BattlegroundCamera::Status::Idle);
    EXPECT_NEAR(x(camera->sky), 0.0f, 1e-4f);
}

TEST_F(LegacyBattleWidgetsTest, DeathTimerEndsItsObjectOnceItsTimeIsCounted) {
    engine::GameObject* label = engine::GameObject::Create("Damage");
    auto* timer = label->AddComponent<DeathTimer>();
    // This reference does not keep the object alive: it turns false once the object is destroyed,
    // which makes it the one handle that can still be tested at the end.
    engine::Ref<engine::GameObject> alive(label);
    RunFrames(100);
    EXPECT_TRUE(alive) << "a timer that was never started waits";
    timer->Execute(0.8f);
    // One frame short of the 48, so the object must still exist.
    RunFrames(47);
    EXPECT_TRUE(alive);
    // This makes 50 frames in all, two more than needed, so the test does not fix the exact frame
    // of removal.
    RunFrames(3);
    EXPECT_FALSE(alive) << "0.8 s is 48 frames";
}

TEST_F(LegacyBattleWidgetsTest, SpeciesBoxPadsRegistryNumbersAndMarksAnUnknownSpecies) {
    EXPECT_EQ(MonsterInfoBox::PaddedNumber(7), "007");
    EXPECT_EQ(MonsterInfoBox::PaddedNumber(42), "042");
    EXPECT_EQ(MonsterInfoBox::PaddedNumber(302), "302");
    const auto labelled = [](const char* name) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->AddComponent<engine::WidgetLabel>();
        return engine::Ref<engine::GameObject>(object);
    };
    const auto text = [](const engine::Ref<engine::GameObject>& object) {
        return object->GetComponent<engine::WidgetLabel>()->text();
    };
    // The name is looked up by number, so the test depends on entry 42 existing but not on what it
    // is called.
    const std::string known = MonsterDatabase::monsterForID(42)->name;
    for (const std::string& species : {known, std::string("NOSUCHMON")}) {
        SCOPED_TRACE(species);
        auto* box = engine::GameObject::Create("Box")->AddComponent<MonsterInfoBox>();
        box->nameLabel = labelled("Name");
        box->IDLabel2 = labelled("Id");
        box->stageLabel2 = labelled("Stage");
        box->typeLabel2 = labelled("Type");
        box->descriptionLabel = labelled("Description");
        box->rarenessTag = engine::GameObject::Create("Tag");
        box->rarenessTag->AddComponent<engine::SpriteRenderer>();
        // The name goes in as lower case while the label is expected in the original capitals, so
        // Load must restore the case, even for a species it cannot find.
        box->Load(engine::Utf8::ToLower(species));
        EXPECT_EQ(text(box->nameLabel), species);
        const bool isKnown = species == known;
        EXPECT_EQ(text(box->IDLabel2), isKnown ? "042" : "???");
        EXPECT_EQ(text(box->stageLabel2), isKnown ? std::to_string(MonsterDatabase::stageForMonster(species)) : "???");
        EXPECT_EQ(text(box->typeLabel2), isKnown ? MonsterDatabase::elementForMonster(species) : "???");
        // An unknown species leaves the tag without a sprite, so its position is checked just for
        // the known one.
        const auto tag = box->rarenessTag->GetComponent<engine::SpriteRenderer>()->sprite();
        EXPECT_EQ(tag != nullptr, isKnown);
        if (tag) {
            // The halving is done in whole numbers before the cast: a tag 51 wide gives -(25) - 8
            // = -33, not -33.5.
            EXPECT_FLOAT_EQ(box->rarenessTag->transform().localPosition().x,
                            static_cast<float>(-(tag->GetTexture()->Width() / 2) - 8));
        }
    }
}

} // namespace
