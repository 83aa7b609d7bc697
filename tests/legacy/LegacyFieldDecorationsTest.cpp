// The older field's decorations stepped by hand: the looping map decoration and its shared frames, the
// grass rustle that removes itself, the one-shot animation that keeps its last frame.
#include "engine/core/GameObject.h"
#include "engine/widgets/WidgetSprite.h"
#include "legacy/field/GrassEffect.h"
#include "legacy/field/MapSprite.h"
#include "legacy/field/OneShotAnimation.h"
#include "tests/legacy/LegacyTestWorld.h"

#include <gtest/gtest.h>

namespace {

class LegacyFieldDecorationsTest : public LegacyTestWorld {
protected:
    template <class T> T& Decoration() {
        engine::GameObject* object = engine::GameObject::Create("Decoration");
        // The sprite widget goes on first, so it is already on the object when the decoration that
        // draws through it is added.
        object->AddComponent<engine::WidgetSprite>();
        return *object->AddComponent<T>();
    }
    static std::vector<std::shared_ptr<engine::Sprite>> Frames(int count) {
        std::vector<std::shared_ptr<engine::Sprite>> frames;
        for (int i = 0; i < count; ++i) {
            // Each frame is one wider than the last, so the width tells which is showing: frame 0
            // is 10 wide and frame 3 is 13.
            frames.push_back(Plain(10 + i, 10));
        }
        return frames;
    }
};

TEST_F(LegacyFieldDecorationsTest, MapSpriteDropsTheRestOfItsTimer) {
    MapSprite& sprite = Decoration<MapSprite>();
    // The name is trimmed and put in capitals, so " torch " and "Torch" lead to the same frames.
    sprite.Load(" torch ", 0.5f);
    EXPECT_EQ(sprite.name, "TORCH");
    ASSERT_EQ(sprite.sprites.size(), 3u) << "the torch's frames from MAPSPRITES/TORCH";
    MapSprite& other = Decoration<MapSprite>();
    other.Load("Torch", 1.0f);
    EXPECT_EQ(other.sprites.front(), sprite.sprites.front()) << "one cached list for any letter case";
    sprite.Step(0.3f);
    EXPECT_EQ(sprite.index, 0);
    sprite.Step(0.3f);
    EXPECT_EQ(sprite.index, 1) << "0.6 s: the extra 0.1 s is dropped";
    EXPECT_EQ(sprite.timer, 0.0f);
    sprite.Step(0.3f);
    EXPECT_EQ(sprite.index, 1);
    // The timer stands at 0.3 s here, so this step reaches 0.6 s and shows index 2; the two after
    // it reach 0.6 s again and go back to index 0.
    sprite.Step(0.3f);
    sprite.Step(0.3f);
    sprite.Step(0.3f);
    EXPECT_EQ(sprite.index, 0) << "wraps after the last frame";
    MapSprite& empty = Decoration<MapSprite>();
    empty.Load("NO-SUCH-DECORATION", 0.1f);
    // With no frames found there is nothing to advance to, so even a step of ten intervals leaves
    // the index at 0.
    empty.Step(1.0f);
    EXPECT_EQ(empty.index, 0);
}

TEST_F(LegacyFieldDecorationsTest, GrassEffectPlaysItsFramesOnceThenGoes) {
    GrassEffect& effect = Decoration<GrassEffect>();
    effect.sprites = Frames(4);
    // The frames have to be set before this, as the effect starts in this frame and shows the
    // first of them.
    RunFrames(1);
    EXPECT_EQ(effect.renderer->width(), 10);
    for (int shown = 1; shown <= 3; ++shown) {
        effect.Step(0.3f);
        EXPECT_EQ(effect.index, shown);
    }
    EXPECT_EQ(effect.renderer->width(), 13);
    // Kept before the last step so the object can still be asked afterwards: it is marked for
    // destruction there, not yet freed.
    engine::GameObject* object = &effect.gameObject();
    effect.Step(0.3f);
    EXPECT_TRUE(object->IsBeingDestroyed()) << "the step that would show a fifth frame";
}

TEST_F(LegacyFieldDecorationsTest, OneShotAnimationKeepsItsLastFrame) {
    OneShotAnimation& animation = Decoration<OneShotAnimation>();
    animation.Load(Frames(1), 0.065f);
    EXPECT_TRUE(animation.running);
    animation.Step(0.05f);
    EXPECT_TRUE(animation.running);
    // Two steps make 0.1 s, past the 0.065 s a frame lasts. With a single frame there is no next
    // one, so the animation stops and disables itself but leaves its sprite in place.
    animation.Step(0.05f);
    EXPECT_FALSE(animation.running);
    EXPECT_FALSE(animation.enabled());
    EXPECT_EQ(animation.index, 0);
    EXPECT_NE(animation.gameObject().GetComponent<engine::WidgetSprite>()->sprite(), nullptr);
    animation.Load(Frames(2), 0.065f);
    EXPECT_TRUE(animation.enabled()) << "loading again switches it back on";
}

} // namespace
