// Legacy walking figures on the fixture characters of the content pack (every list; side frames only; left
// and right frames), their emoticon bubbles, and the emoticon table's Apply.
#include "legacy/characters/CharacterSpriteData.h"
#include "legacy/characters/Emoticon.h"
#include "legacy/characters/GameCharacterController.h"
#include "legacy/state/Core.h"
#include "legacy/tables/Emoticonator.h"
#include "tests/legacy/LegacyTestWorld.h"

#include <gtest/gtest.h>

namespace {

// Builds figures by hand and steps their animation with chosen times, so frame order can be
// checked without the clock; the bubble tests run real frames instead. A figure loads its
// character's shared frame data, picks a list from animation type and direction, and shows the
// frame its index names. Bubbles are separate objects placed beside the figure's holder. The
// emoticon table reaches a figure only through the bearer interface, which a small adapter
// supplies here.
class LegacyCharactersTest : public LegacyTestWorld {
protected:
    void SetUp() override {
        LegacyTestWorld::SetUp();
        Emoticon::Register();
        Emoticonator::Load();
    }

    // A figure inside its holder.
    GameCharacterController& Figure(const std::string& character) {
        // The holder's offset of (40, 60) turns up in the bubble positions tested below, because a
        // bubble is placed in the space the holder stands in.
        engine::GameObject* holder = engine::GameObject::Create("Holder");
        holder->transform().SetLocalPosition({40, 60, 0});
        engine::GameObject* object = engine::GameObject::Create("Figure", &holder->transform());
        // The sprite widget is on the object before the figure is added and loaded, since the
        // figure shows its frames through it.
        object->AddComponent<engine::WidgetSprite>();
        auto* figure = object->AddComponent<GameCharacterController>();
        figure->Load(character, 0, 0);
        return *figure;
    }

    // The frame numbers shown over `steps` steps of one interval each, the first being the current one.
    static std::vector<int> Shown(GameCharacterController& figure, int steps) {
        // The current frame is the first entry, so 7 steps make 6 advances. Each step passes
        // exactly one interval, which moves the index once.
        std::vector<int> shown{figure.animationIndex};
        for (int i = 1; i < steps; ++i) {
            figure.Step(figure.IntervalForAnimationType());
            shown.push_back(figure.animationIndex);
        }
        return shown;
    }
};

TEST_F(LegacyCharactersTest, IdleSwingsBackAndForthAndASideWalkLoops) {
    // The trailing blank and the lower case are deliberate: names are trimmed and put in capitals
    // on loading.
    GameCharacterController& figure = Figure("legacy-full ");
    EXPECT_EQ(figure.characterName, "LEGACY-FULL");
    ASSERT_EQ(figure.characterData->FrameCountForAnimation("IDLE", "FRONT"), 3);
    // Idle with three frames turns at both ends without repeating them: after 2 comes 1, after 0
    // comes 1. A walk or an attack goes from 2 straight back to 0.
    EXPECT_EQ(Shown(figure, 7), (std::vector<int>{0, 1, 2, 1, 0, 1, 2}));
    figure.TurnToDirection("RIGHT");
    figure.ChangeAnimation("WALK");
    EXPECT_EQ(Shown(figure, 7), (std::vector<int>{0, 1, 2, 0, 1, 2, 0}));
    // The widget shows the frame the index names, at the frame's own size.
    EXPECT_EQ(figure.widgetSprite->sprite(), figure.characterData->Get("WALK", "RIGHT", 0));
    // The seventh entry above was 0, so the figure is on frame 0 here and can be compared with
    // that frame of the walk.
    EXPECT_EQ(figure.widgetSprite->width(), 48);
    figure.ChangeAnimation("ATTACK");
    figure.TurnToDirection("DOWN");
    EXPECT_EQ(Shown(figure, 4), (std::vector<int>{0, 1, 2, 0}));
    // A one-frame or missing list keeps the figure still on its last picture.
    figure.ChangeAnimation("HIT");
    const auto still = figure.widgetSprite->sprite();
    // A full second is far longer than a walk interval of 0.07 s, so a figure that could still
    // advance would do so here.
    figure.Step(1.0f);
    EXPECT_EQ(figure.widgetSprite->sprite(), still);
}

// Only the SIDE list is mirrored, and only for the right. A character with lists of its own for
// left and right is drawn as it is, and so are the views from the back.
TEST_F(LegacyCharactersTest, SideFramesAreMirroredForTheRightAndOwnLeftRightFramesNeverAre) {
    const struct {
        const char* character;
        const char* direction;
        const char* folder;
        bool mirrored;
    } cases[] = {
        {"LEGACY-SIDE", "RIGHT", "SIDE", true},        {"LEGACY-SIDE", "LEFT", "SIDE", false},
        {"LEGACY-LEFTRIGHT", "RIGHT", "RIGHT", false}, {"LEGACY-LEFTRIGHT", "LEFT", "LEFT", false},
        {"LEGACY-SIDE", "UP", "BACK", false},          {"LEGACY-SIDE", "SIDEWAYS", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.character) + " " + c.direction);
        GameCharacterController& figure = Figure(c.character);
        // Starting from a negative x shows both halves of the rule: the mirrored case keeps -2,
        // the others must be turned back to 2. The size itself, 2, is never changed.
        figure.transform().SetLocalScale({-2, 2, 1});
        figure.TurnToDirection(c.direction);
        EXPECT_EQ(figure.DirectionForAnimationDirection(), c.folder);
        EXPECT_FLOAT_EQ(figure.transform().localScale().x, c.mirrored ? -2.0f : 2.0f);
        // An unknown direction has no folder and so no frame to compare, but its scale is still
        // checked above.
        if (*c.folder) {
            EXPECT_EQ(figure.widgetSprite->sprite(), figure.characterData->Get("IDLE", c.folder, 0));
        }
    }
}

// Walk frames last 0.07 s. A step of 0.2 s advances once and leaves 0.13 s on the timer; the next
// step, of no time at all, still finds a full interval there and advances again.
TEST_F(LegacyCharactersTest, ALongFrameAdvancesOneFrameAndKeepsTheRest) {
    GameCharacterController& figure = Figure("LEGACY-FULL");
    figure.TurnToDirection("LEFT");
    figure.ChangeAnimation("WALK");
    figure.Step(0.2f);
    EXPECT_EQ(figure.animationIndex, 1);
    EXPECT_NEAR(figure.animationTimer, 0.13f, 1e-5f);
    figure.Step(0.0f);
    EXPECT_EQ(figure.animationIndex, 2);
    // The type compares as given: the running type in lower case restarts it; a blank-padded lower-case
    // direction that is the current one changes nothing.
    figure.ChangeAnimation("walk");
    EXPECT_EQ(figure.animationIndex, 0);
    // Moves the figure off frame 0 first, so that a restart by the turn below would be seen.
    figure.Step(0.07f);
    figure.TurnToDirection(" left ");
    EXPECT_EQ(figure.animationIndex, 1);
}

// Frame data is cached under the trimmed name in capitals, so both spellings end at the same entry
// and the same pointer.
TEST_F(LegacyCharactersTest, TwoFiguresOfOneCharacterShareFramesReadOnce) {
    GameCharacterController& one = Figure("LEGACY-SIDE");
    GameCharacterController& two = Figure(" legacy-side");
    EXPECT_EQ(one.characterData, two.characterData);
    EXPECT_EQ(CharacterSpriteData::cache.at("LEGACY-SIDE"), one.characterData);
    EXPECT_EQ(one.characterData->FrameCountForAnimation("IDLE", "LEFT"), 0);
    // The list has frames 0 to 2, so 3 and -1 fall just outside it on either side. Those and an
    // unknown animation give null; a known one is found despite stray blanks and lower case.
    EXPECT_EQ(one.characterData->Get("IDLE", "FRONT", 3), nullptr);
    EXPECT_EQ(one.characterData->Get("IDLE", "FRONT", -1), nullptr);
    EXPECT_EQ(one.characterData->Get("DANCE", "FRONT", 0), nullptr);
    const auto frame = one.characterData->Get(" idle", "front ", 2);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->Pivot(), (engine::Vector2{0.5f, 0.0f}));
}

TEST_F(LegacyCharactersTest, BubbleCyclesItsThreeFramesAndEndsAtItsDuration) {
    GameCharacterController& figure = Figure("LEGACY-FULL");
    figure.ShowEmoticon(" heart", 1.4f, 10, -5);
    ASSERT_TRUE(figure.HasEmoticon());
    Emoticon& bubble = *figure.currentEmoticon;
    // The figure's parent is its holder, so the bubble is a sibling of the holder and does not
    // move with the figure inside it.
    EXPECT_EQ(bubble.transform().parent(), figure.transform().parent()->parent());
    // Holder plus offset plus a fixed rise of 135: x is 40 + 10 = 50 and y is 60 - 5 + 135 = 190.
    EXPECT_EQ(bubble.transform().localPosition(), (engine::Vector3{50, 190, 0}));
    std::vector<int> shown{bubble.index};
    int frames = 0;
    while (figure.HasEmoticon() && frames < 200) {
        RunFrames(1);
        ++frames;
        // The bubble can vanish during the frame just run, so it is looked up again before its
        // index is read. Only changes are noted, giving one entry for each picture.
        if (figure.HasEmoticon() && figure.currentEmoticon->index != shown.back()) {
            shown.push_back(figure.currentEmoticon->index);
        }
    }
    // 1.4 s at 0.25 s a picture is 5.6 pictures, so the sixth is cut short.
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 0, 1, 2})) << "frames 1, 2, 3, 1, 2, 3, a quarter second each";
    // 1.4 s of 60 frames a second.
    EXPECT_NEAR(frames, 84, 1);
}

TEST_F(LegacyCharactersTest, BubbleUnderAMirroredParentShrinksForGood) {
    engine::GameObject* parent = engine::GameObject::Create("Mirrored");
    engine::GameObject* holder = engine::GameObject::Create("Holder", &parent->transform());
    auto* bubble = Emoticon::Show(holder->transform(), "SURPRISE", 10.0f, 0, 0);
    ASSERT_NE(bubble, nullptr);
    RunFrames(2);
    EXPECT_EQ(bubble->transform().localScale(), engine::Vector3::One());
    // The flip is on the outer object, above the one the bubble was asked for, so the bubble must
    // notice mirroring further up.
    parent->transform().SetLocalScale({-1, 1, 1});
    RunFrames(1);
    EXPECT_EQ(bubble->transform().localScale(), engine::Vector3::Zero());
    parent->transform().SetLocalScale({1, 1, 1});
    // Half a second after the parent is turned back, the bubble is still at zero: the shrinking is
    // not undone.
    RunFrames(30);
    EXPECT_EQ(bubble->transform().localScale(), engine::Vector3::Zero());
    EXPECT_TRUE(bubble->sprites[2]) << "all three frames are content";
}

// A map event as the table sees it: a figure known by a name.
struct NamedFigure : EmoticonBearer {
    NamedFigure(GameCharacterController* f, std::string n) : figure(f), name(std::move(n)) {}
    // Borrowed, not owned: the figure has to outlive this adapter.
    GameCharacterController* figure;
    std::string name;
    // Hands the name over as written, blanks and lower case included, so matching it to the stored
    // key is up to the table.
    std::string EmoticonKey() const override { return name; }
    bool HasEmoticon() const override { return figure->HasEmoticon(); }
    void KillEmoticon() override { figure->KillEmoticon(); }
    void ShowEmoticon(const std::string& emoticon, float duration, int x, int y) override {
        figure->ShowEmoticon(emoticon, duration, x, y);
    }
};

TEST_F(LegacyCharactersTest, ApplyShowsTheStoredEmoticonForGoodButLeavesABubbleAlreadyShown) {
    NamedFigure walker{&Figure("LEGACY-FULL"), " street walker "};
    Emoticonator::Set("STREET WALKER", "heart", -12, 30);
    Emoticonator::Apply(walker);
    ASSERT_TRUE(walker.HasEmoticon());
    EXPECT_EQ(walker.figure->currentEmoticon->name, "HEART");
    // The table shows bubbles with a duration so long that they last until something removes them.
    EXPECT_GT(walker.figure->currentEmoticon->duration, 1e6f);
    // 40 - 12 = 28 across, and 60 + 30 + 135 = 225 up, so the stored offsets reached the bubble.
    EXPECT_EQ(walker.figure->currentEmoticon->transform().localPosition(), (engine::Vector3{28, 225, 0}));
    Emoticonator::Set("STREET WALKER", "SURPRISE", 0, 0);
    Emoticon* shown = walker.figure->currentEmoticon.get();
    // The table now says SURPRISE, yet the same object with the old name must remain: Apply does
    // nothing while a bubble is up. A key without an entry shows none either.
    Emoticonator::Apply(walker);
    EXPECT_EQ(walker.figure->currentEmoticon.get(), shown);
    EXPECT_EQ(shown->name, "HEART");
    NamedFigure stranger{&Figure("LEGACY-FULL"), "NOBODY"};
    Emoticonator::Apply(stranger);
    EXPECT_FALSE(stranger.HasEmoticon());
}

} // namespace
