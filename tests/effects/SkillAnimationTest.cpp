/*
 * Runs small effect scripts through SkillAnimation and checks what they spawn, how it is drawn and
 * when it goes. A test registers a script with EffectScripts::Add, Execute turns it into entries
 * in scheduledSprites, and RunFrames then spawns them as holders listed in objectsToDestroy.
 * Holders can therefore be read only after Add, Execute and at least one frame, in that order.
 * Frame counts stand for time at 60 frames per second, so 30 frames are 0.5 s. Several tests
 * register different scripts under one id, so a test must add its own before it executes.
 */
#include "EffectFixture.h"
#include "TestFrames.h"
#include "effects/frames/FrameAnimation.h"
#include "effects/scripts/EffectScript.h"
#include "effects/scripts/EffectScripts.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/widgets/WidgetSprite.h"

#include <gtest/gtest.h>

namespace {

// Script ids the tests add; the catalogue has none this high.
constexpr int kScripted = 900001;
constexpr int kBackEnds = 900002;
constexpr int kPrograms = 900003;
constexpr int kMaterials = 900004;

class SkillAnimationTest : public EffectFixture {
protected:
    // The base set-up comes first, then five cached frames of 20 x 10, which later give the width
    // of 20 that the back-end test expects.
    void SetUp() override {
        EffectFixture::SetUp();
        CachedTestFrames("ANIMATIONS/FIVE", 5, 20, 10);
    }
    // The desktop edition is chosen in one test only; resetting it here keeps its scale factors
    // out of the tests that follow.
    void TearDown() override {
        edition.Select(false);
        EffectFixture::TearDown();
    }

    // The picture sits in a child of the holder, so position and size of the sprite are read
    // there. Returns null for a destroyed holder and for one without that child, such as the
    // holder of an overlay.
    static engine::Transform* Anim(const engine::Ref<engine::GameObject>& holder) {
        return holder ? holder->transform().Find("ANIM") : nullptr;
    }
};

TEST_F(SkillAnimationTest, ScriptedEffectSpawnsAttachesRemovesAndEndsOnTime) {
    EffectScripts::Add(kScripted, [](SkillAnimation& player, bool) {
        EffectScript e(player);
        // Without Keep the sprite goes after 5 x 0.04 = 0.2 s, which is 12 frames, while the
        // sprites marked Keep last as long as the effect.
        e.Sprite("ANIMATIONS/FIVE", 30, 40, 2);                           // gone after its one pass
        e.Sprite("ANIMATIONS/FIVE", 0, 0, 1).properties().overlay = true; // sits on the one before
        e.Sprite("ANIMATIONS/FIVE", -30, 0, 1).At(0.5f).Keep();
        e.Sprite("ANIMATIONS/FIVE", 0, 0, 1).At(1).Behind().Keep();
        e.Cue(5.5f, "SKILLS/7_DAMAGE");
    });
    SkillAnimation& effect = CanvasEffect();
    // A Ref turns false once its object is destroyed, so the end of the effect can be tested
    // without touching the dead object through the plain reference.
    const engine::Ref<engine::GameObject> object = &effect.gameObject();
    effect.Execute(kScripted, true);
    EXPECT_EQ(effect.scheduledSprites.size(), 4u);
    EXPECT_TRUE(effect.objectsToDestroy.empty()) << "nothing spawns inside Execute";

    RunFrames(1);
    ASSERT_EQ(effect.objectsToDestroy.size(), 2u);
    engine::Transform* first = Anim(effect.objectsToDestroy[0]);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->localPosition().x, 30.0f);
    EXPECT_EQ(first->localScale().x, 2.0f);
    // The overlay is a child of the first sprite, at its origin and size; its own holder stays empty.
    engine::Transform* overlay = first->Find("ANIM");
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->localPosition().x, 0.0f);
    EXPECT_EQ(overlay->localScale().x, 1.0f);
    EXPECT_EQ(effect.objectsToDestroy[1]->transform().childCount(), 0);

    // Five frames at 0.04 s with death timer 0: removed in the step that ends the pass.
    const engine::Ref<engine::Transform> firstRef = first;
    // One frame has already run, so this reaches frame 12, where the sprite must still exist; two
    // more frames leave room for the step that removes it.
    RunFrames(11);
    EXPECT_TRUE(firstRef);
    RunFrames(2);
    EXPECT_FALSE(firstRef);
    EXPECT_TRUE(effect.objectsToDestroy[0]) << "holders stay until the end";

    // Frame 74 is 1.23 s, past the spawns at 0.5 s and 1 s, so the list has grown from two holders
    // to four.
    RunFrames(60);
    ASSERT_EQ(effect.objectsToDestroy.size(), 4u);
    const engine::Ref<engine::GameObject> behind = effect.objectsToDestroy[3];
    EXPECT_EQ(behind->transform().parent(), behind_) << "behind sprites move into the bottom panel";

    // 5 s after Execute, on the first step past it, every holder and the object are gone.
    RunFrames(299 - 74); // 4.98 s
    EXPECT_TRUE(object);
    EXPECT_TRUE(behind);
    // Frame 301 is the first one past 5 s. The behind holder is no longer a child of the effect,
    // so destroying the effect's own hierarchy would not remove it; the list of holders has to.
    RunFrames(2);
    EXPECT_FALSE(object);
    EXPECT_FALSE(behind);
    EXPECT_EQ(behind_->childCount(), 0);

    // The cue's timeline outlives the object.
    EXPECT_TRUE(PlayedClips().empty() || PlayedClips().back().find("SKILLS/7_DAMAGE") == std::string::npos);
    // Frame 333 is 5.55 s, just past the cue at 5.5 s and about half a second after the object has
    // gone.
    RunFrames(32);
    ASSERT_FALSE(PlayedClips().empty());
    EXPECT_TRUE(PlayedClips().back().ends_with("SKILLS/7_DAMAGE"));
}

TEST_F(SkillAnimationTest, EachBackEndOrdersAndTintsItsSprites) {
    EffectScripts::Add(kBackEnds, [](SkillAnimation& player, bool) {
        EffectScript e(player);
        // Tint gives the red, green and blue and Alpha the fourth channel; neither overwrites the
        // other, so the colour ends as 0.5, 0.25, 1, 0.6.
        e.Sprite("ANIMATIONS/FIVE", 0, 0, 1).Z(3).Keep().Tint(0.5f, 0.25f, 1).Alpha(0.6f);
        e.Sprite("ANIMATIONS/FIVE", 0, 0, 1).Z(3).Keep().Behind();
        e.Sprite("ANIMATIONS/NOT_THERE", 0, 0, 1).Keep();
    });
    struct Case {
        const char* name;
        bool widgets;
        bool ally;
        int overrideDepth;
        int front;
        int behind;
    };
    // Both sprites use Z 3, so the differences come from the layer, the side and the override. An
    // override depth of 3 puts front and behind on the same depth, while 0 leaves the normal
    // layering. With renderers the side moves only the front sprite, 75 against 60, and the behind
    // one stays at 51.
    const Case cases[] = {
        {"widgets", true, false, 0, 203, 43},
        {"widgets, map depth", true, false, 3, 3, 3},
        {"renderers, ally", false, true, 0, 75, 51},
        {"renderers, enemy", false, false, 0, 60, 51},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkillAnimation& effect = Effect(c.widgets);
        effect.overrideDepth = c.overrideDepth;
        effect.Execute(kBackEnds, c.ally);
        RunFrames(1);
        // The folder without frames is dropped: two holders remain.
        ASSERT_EQ(effect.objectsToDestroy.size(), 3u);
        // The dropped sprite still takes a slot, holding an empty reference, so indices into the
        // list keep matching the order of the script.
        EXPECT_FALSE(effect.objectsToDestroy[2]);
        engine::GameObject& front = Anim(effect.objectsToDestroy[0])->gameObject();
        engine::GameObject& behind = Anim(effect.objectsToDestroy[1])->gameObject();
        if (c.widgets) {
            EXPECT_EQ(front.GetComponent<engine::WidgetSprite>()->depth(), c.front);
            EXPECT_EQ(behind.GetComponent<engine::WidgetSprite>()->depth(), c.behind);
            EXPECT_EQ(front.GetComponent<engine::WidgetSprite>()->width(), 20);
            EXPECT_EQ(front.GetComponent<engine::WidgetSprite>()->color(), (engine::Color{0.5f, 0.25f, 1, 0.6f}));
        } else {
            EXPECT_EQ(front.GetComponent<engine::SpriteRenderer>()->sortingOrder(), c.front);
            EXPECT_EQ(behind.GetComponent<engine::SpriteRenderer>()->sortingOrder(), c.behind);
            EXPECT_EQ(front.GetComponent<engine::SpriteRenderer>()->color(), (engine::Color{0.5f, 0.25f, 1, 0.6f}));
        }
        engine::GameObject::Destroy(&effect.gameObject());
    }
    // The canvas without a behind layer leaves behind sprites where they are.
    SkillAnimation& canvas = CanvasEffect();
    // Must be cleared before the sprites spawn, since that is when a behind sprite would be moved
    // to the other parent.
    canvas.behindTransform = nullptr;
    canvas.Execute(kBackEnds, false);
    RunFrames(1);
    EXPECT_EQ(canvas.objectsToDestroy[1]->transform().parent(), &canvas.transform());
    EXPECT_EQ(Anim(canvas.objectsToDestroy[0])->gameObject().GetComponent<engine::Image>()->rectTransform()->size().x,
              20.0f);
}

TEST_F(SkillAnimationTest, ProgramStepsActOnTheirSpriteFromItsSpawn) {
    EffectScripts::Add(kPrograms, [](SkillAnimation& player, bool) {
        EffectScript e(player);
        // The programs run at spawn time, long after this script function has returned and its
        // local e is gone. They capture the player itself, which is still alive then, and must not
        // capture e.
        SkillAnimation& a = e.a;
        e.Sprite("ANIMATIONS/FIVE", 0, 0, 1).At(0.5f).FlipX().Keep().Program([&a] { a.Scale(0, 1.3f, 0.2f); });
        e.Sprite("ANIMATIONS/FIVE", 0, 0, 1).At(0.5f).Keep().Program([&a] { a.Rotate(0, 360, 1.2f); });
        e.Sprite("ANIMATIONS/FIVE", 0, 0, 1).At(0.5f).Keep().Program([&a] { a.RotateTo(0, 360, 1.2f); });
        e.Sprite("ANIMATIONS/FIVE", 10, 20, 1).At(0.5f).Keep().Program([&a] {
            // Delays count from the spawn and the distance is relative: x goes from 10 to 60
            // between 0.1 s and 0.3 s. The jump then runs from 0.4 s to 0.7 s and takes y from 20
            // to -20.
            a.MoveX(0.1f, 50, 0.2f);
            a.Jump(0.4f, 0, -40, 30, 2, 0.3f);
            a.Fade(0, 0.5f, 0.2f);
            a.Kill(1);
        });
    });
    SkillAnimation& effect = CanvasEffect();
    effect.Execute(kPrograms, false);
    RunFrames(31); // the sprites spawn at 0.5 s, in frame 30
    ASSERT_EQ(effect.objectsToDestroy.size(), 4u);
    engine::Transform* scaled = Anim(effect.objectsToDestroy[0]);
    engine::Transform* turning = Anim(effect.objectsToDestroy[1]);
    engine::Transform* turned = Anim(effect.objectsToDestroy[2]);
    engine::Transform* moved = Anim(effect.objectsToDestroy[3]);
    EXPECT_LT(scaled->localScale().x, 0.0f) << "spawned flipped";
    auto* image = moved->gameObject().GetComponent<engine::Image>();
    RunFrames(36); // 0.6 s after the spawn
    EXPECT_NEAR(scaled->localScale().x, 1.3f, 1e-4) << "an absolute scale undoes the flip";
    EXPECT_EQ(scaled->localScale().z, 10.0f);
    // Halfway through the 1.2 s turn the angle is 180. One frame turns 360 / 72 = 5 degrees, so a
    // tolerance of 8 allows for being one step off.
    EXPECT_NEAR(turning->localRotationZ(), 180.0f, 8.0f);
    EXPECT_NEAR(moved->localPosition().x, 60.0f, 1e-3);
    EXPECT_NEAR(image->color().a, 0.5f, 1e-4);
    // Now about 1.28 s after the spawn, past the end of both rotations at 1.2 s and past Kill at 1
    // s.
    RunFrames(40);
    EXPECT_NEAR(turning->localRotationZ(), 360.0f, 1e-3) << "one full turn";
    EXPECT_NEAR(std::fmod(turned->localRotationZ(), 360.0f), 0.0f, 1e-3) << "no turn to 360";
    EXPECT_NEAR(moved->localPosition().y, -20.0f, 1e-3) << "the jump lands 40 lower";
    // Kill only makes the sprite transparent; its image component still exists and can be read
    // here.
    EXPECT_NEAR(image->color().a, 0.0f, 1e-4) << "hidden by Kill";
}

TEST_F(SkillAnimationTest, SolidSpritesUseTheWhiteMaterialAndUnsolidTheLatestSpawns) {
    EffectScripts::Add(kMaterials, [](SkillAnimation& player, bool) {
        EffectScript e(player);
        SkillAnimation& a = e.a;
        e.Sprite("ANIMATIONS/FIVE", 0, 0, 1).Keep().properties().solid = true;
        e.Sprite("ANIMATIONS/FIVE", 0, 0, 1).Keep().Program([&a] {
            a.Solid(0, engine::Color{1, 0, 0, 1});
            // Unsolid undoes both effects of Solid: after 37 frames, 0.62 s, the silhouette is off
            // and the colour is white again instead of red.
            a.Unsolid(0.5f);
        });
    });
    SkillAnimation& effect = Effect(false);
    effect.Execute(kMaterials, false);
    RunFrames(2);
    ASSERT_NE(SkillAnimation::whiteMaterial, nullptr);
    auto* solid = Anim(effect.objectsToDestroy[0])->gameObject().GetComponent<engine::SpriteRenderer>();
    auto* flashed = Anim(effect.objectsToDestroy[1])->gameObject().GetComponent<engine::SpriteRenderer>();
    EXPECT_TRUE(solid->silhouette());
    EXPECT_TRUE(flashed->silhouette());
    EXPECT_EQ(flashed->color(), (engine::Color{1, 0, 0, 1}));
    RunFrames(35);
    EXPECT_FALSE(flashed->silhouette());
    EXPECT_EQ(flashed->color(), engine::Color::White());
}

TEST_F(SkillAnimationTest, DesktopAndPerFolderFactorsScaleTheHolder) {
    CachedTestFrames("ANIMATIONS/ARCANE_BLAST", 3);
    CachedTestFrames("ANIMATIONS-HD/ARCANE_BLAST", 3);
    // HEAL has frames only in the HD folder, so the phone run reads just the first holder, and the
    // second one is checked on desktop alone.
    CachedTestFrames("ANIMATIONS-HD/HEAL", 3);
    // The lookup ignores case and returns the increase, not the factor: 0.35 becomes a holder
    // scale of 1.35. A folder without an entry gives 0.
    EXPECT_EQ(SkillAnimation::IncreaseAnimationSpriteScaleByPercentage("animations/arcane_blast"), 0.35f);
    EXPECT_EQ(SkillAnimation::IncreaseAnimationSpriteScaleByPercentage("SPRITES/HEAL"), 0.0f);
    EffectScripts::Add(kScripted, [](SkillAnimation& player, bool) {
        EffectScript e(player);
        e.Sprite("ANIMATIONS/ARCANE_BLAST", 0, 0, 1);
        e.Sprite("ANIMATIONS/HEAL", 0, 0, 1);
    });
    SkillAnimation& phone = CanvasEffect();
    phone.Execute(kScripted, false);
    RunFrames(1);
    EXPECT_NEAR(phone.objectsToDestroy[0]->transform().localScale().x, 1.35f, 1e-5);
    // Has to be switched before the second effect executes. Desktop multiplies the folder factor
    // by 0.77, so 1.35 becomes 1.0395 and 0.96 becomes 0.7392.
    edition.Select(true);
    SkillAnimation& desktop = CanvasEffect();
    desktop.Execute(kScripted, false);
    RunFrames(1);
    EXPECT_NEAR(desktop.objectsToDestroy[0]->transform().localScale().x, 0.77f * 1.35f, 1e-5);
    EXPECT_NEAR(desktop.objectsToDestroy[0]->transform().localScale().y, 1.0395f, 1e-5);
    EXPECT_NEAR(desktop.objectsToDestroy[1]->transform().localScale().x, 0.77f * 0.96f, 1e-5);
}

TEST_F(SkillAnimationTest, AnEffectDestroyedEarlyTakesItsSpritesAndStepsWithIt) {
    EffectScripts::Add(kScripted, [](SkillAnimation& player, bool) {
        EffectScript e(player);
        SkillAnimation& a = e.a;
        // The move waits a full second, so it is still pending when the effect is destroyed after
        // two frames. Behind puts the holder outside the effect's hierarchy, where it would be
        // left over if only children were removed.
        e.Sprite("ANIMATIONS/FIVE", 0, 0, 1).Behind().Keep().Program([&a] { a.MoveX(1, 100, 0.1f); });
    });
    SkillAnimation& effect = CanvasEffect();
    effect.Execute(kScripted, false);
    RunFrames(2);
    const engine::Ref<engine::GameObject> holder = effect.objectsToDestroy[0];
    ASSERT_EQ(holder->transform().parent(), behind_);
    // The steps of a program are registered under the id of the effect's object, not of the
    // sprite, and a step that is still waiting counts as playing.
    EXPECT_TRUE(engine::Tweens::IsPlaying(engine::TweenId(effect.gameObject())));
    engine::GameObject::Destroy(&effect.gameObject());
    RunFrames(1);
    EXPECT_FALSE(holder);
    EXPECT_EQ(behind_->childCount(), 0);
}

TEST_F(SkillAnimationTest, UnknownIdsPlayNothingAndTheTuningSwitchRedirectsToStatusScripts) {
    SkillAnimation& unknown = CanvasEffect();
    const engine::Ref<engine::GameObject> object = &unknown.gameObject();
    unknown.Execute(123456, false);
    EXPECT_TRUE(unknown.scheduledSprites.empty());
    // An effect with nothing to play still lives its 5 s, and 302 frames are 5.03 s, so the object
    // does not stay behind.
    RunFrames(302);
    EXPECT_FALSE(object);

    SkillAnimation& redirected = CanvasEffect();
    // Execute reads the switch when it picks the script, so it must be set first.
    redirected.testingOtherEffects = true;
    redirected.Execute(1, false); // plays 1001, four sleep notes
    EXPECT_EQ(redirected.scheduledSprites.size(), 4u);
    EXPECT_EQ(redirected.scheduledSprites[0]->properties.folderName, "SPRITES/SLEEP");
}

} // namespace
