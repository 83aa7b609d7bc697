/*
 * Plays a captioned and voiced slide show from one long timeline. Start shows a loading picture
 * and half a second later runs Prepare, which clears the cache, loads the first slides, starts the
 * music and calls BuildTimeline. That puts timed callbacks on `main`; they change captions, play
 * voices and create slides, whose moves and fades then run as tweens beside the timeline. Delayed
 * steps test a Ref to the narration first, since the object can be destroyed midway.
 */
#include "events/cutscenes/IntroNarration.h"

#include "core/save/VelkSaveData.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTweens.h"
#include "engine/core/GameObject.h"
#include "engine/render/ColorTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/widgets/WidgetLabel.h"
#include "engine/widgets/WidgetSprite.h"
#include "events/FrameStepping.h"
#include "events/cutscenes/CutscenePictures.h"
#include "services/cache/VelkCache.h"
#include "services/music/MusicPlayer.h"
#include "services/text/GameStrings.h"

#include <string>

namespace {

using engine::Vector3;

// Scale shared by most slides. Slide 5-1 starts at 15 and shrinks to it, while 4-2 and 7-1 are
// created at scales of their own.
constexpr float kSlideScale = 2.1f;

template <class T> std::shared_ptr<T> Linear(std::shared_ptr<T> tween) {
    return tween->SetEase(engine::Ease::Linear);
}

} // namespace

// Static, so that other code can kill the timeline without holding the object, as
// PresentDayScene::Begin does. Sequences made by After are not part of it: killing `main` leaves
// them running, and their steps do nothing once the object is gone.
std::shared_ptr<engine::Sequence> IntroNarration::main;

void IntroNarration::PlayVoiceLine(int id) {
    if (MusicPlayer::instance) {
        MusicPlayer::instance->PlaySoundEffect("voices/Narration_" + std::to_string(id), 1);
    }
}

std::shared_ptr<engine::Sprite> IntroNarration::SlidePicture(const std::string& name) const {
    return VelkCache::GetPictureSprite(std::string("Narration/") + (lowMemory ? "LOW-MEMORY/" : "") + name,
                                       engine::FilterMode::Point);
}

engine::WidgetSprite* IntroNarration::CreatePicture(engine::Transform& parent,
                                                    const std::shared_ptr<engine::Sprite>& sprite, Vector3 position,
                                                    float scale, int depth) {
    // A missing picture gives nullptr, so a caller must test the result before it touches the
    // widget or starts a tween on it.
    if (!sprite) {
        return nullptr;
    }
    engine::GameObject* object =
        engine::GameObject::Create(sprite->Name().empty() ? "Picture" : sprite->Name(), &parent);
    object->transform().SetLocalPosition(position);
    object->transform().SetLocalScale({scale, scale, 1});
    auto* widget = object->AddComponent<engine::WidgetSprite>();
    FrameStepping::ShowAtNativeSize(*widget, sprite);
    widget->SetDepth(depth);
    return widget;
}

engine::WidgetSprite* IntroNarration::CreateSlide(const std::string& name, Vector3 position, float scale, int depth,
                                                  float fadeIn) {
    engine::WidgetSprite* slide = CreatePicture(transform(), SlidePicture(name), position, scale, depth);
    if (slide) {
        slide->gameObject().SetName("Slide " + name);
        // With fadeIn 0 the slide keeps its colour from the start, as 1-2 and 1-3 do, which move
        // in from below instead. Otherwise it starts with alpha 0 and needs the tween to become
        // visible.
        if (fadeIn > 0) {
            slide->SetColor({1, 1, 1, 0});
            engine::ColorTweens::Alpha(*slide, 1.0f, fadeIn);
        }
    }
    return slide;
}

// The delay counts from this call, not from the start of `main`. The test of self comes before the
// step, so a step may capture a plain `this`.
void IntroNarration::After(float delay, std::function<void()> step) {
    engine::Ref<IntroNarration> self(this);
    engine::Tweens::NewSequence()->SetTarget(gameObject())->InsertCallback(delay, [self, step = std::move(step)] {
        if (self) {
            step();
        }
    });
}

void IntroNarration::Caption(int line) {
    if (label) {
        label->SetText(GameStrings::Get(kTextFile, line));
    }
    if (captionBand) {
        captionBand->SetActive(true);
    }
}

void IntroNarration::Clear() {
    if (label) {
        label->SetText("");
    }
    // The band goes with the text; left active, it would lie empty over the slides.
    if (captionBand) {
        captionBand->SetActive(false);
    }
}

void IntroNarration::Start() {
    CutscenePictures::MatchLayerOfParent(gameObject());
    // Must be set before the first SlidePicture call, since it picks the folder the slides come
    // from.
    lowMemory = VelkSaveData::LowMemoryMode();
    if (const auto sprite = VelkCache::GetPictureSprite("Narration/NowLoading")) {
        // Right edge at x 647, bottom edge at y -355.
        const int halfWidth = static_cast<int>(sprite->Size().x) / 2;
        const int halfHeight = static_cast<int>(sprite->Size().y) / 2;
        // The position is that of the centre, so half the width is taken from the right edge and
        // half the height added to the bottom edge. A picture of 301 by 61 gives halves of 150 and
        // 30 and lands at (497, -325), on whole units.
        const Vector3 at{647.0f - halfWidth, halfHeight - 355.0f, 0};
        engine::WidgetSprite* loading = CreatePicture(transform(), sprite, at, 1, 40);
        // Needs no null test: the sprite was tested above, and CreatePicture returns nullptr just
        // for a missing one.
        loading->SetPivot({0.5f, 0.5f});
        loading->gameObject().SetName("NowLoading");
        loadingDisplay = engine::Ref<engine::WidgetSprite>(loading);
    }
    if (label) {
        // Over the slides, whose depths run from 50 to 500, and one above the 999 of the caption's
        // band.
        label->SetDepth(1000);
    }
    engine::Ref<IntroNarration> self(this);
    After(0.5f, [self] { self->Prepare(); });
}

void IntroNarration::Prepare() {
    // Clearing comes first, or it would throw away what is fetched next. The returned sprites are
    // ignored: the calls are there to load the pictures before the steps at 3.5, 4 and 9 s need
    // them.
    VelkCache::ClearAll();
    VelkCache::GetPictureSprite("Narration/NowLoading");
    for (const char* slide : {"1-1", "1-2", "1-3"}) {
        SlidePicture(slide);
    }
    if (MusicPlayer::instance) {
        MusicPlayer::instance->PlaySpecialBGM(kMusic);
    }
    if (loadingDisplay) {
        engine::ColorTweens::Alpha(*loadingDisplay, 0.0f, 0.8f);
    }
    // Built last, so that the loading above does not eat into the timeline's first seconds.
    BuildTimeline();
}

// Times are seconds from the start of `main`. Inserted callbacks do not push each other back, so
// moving one leaves the others in place. Slides are not removed when the next one comes: later
// ones cover them through higher depths, so a new slide needs a depth that fits its place in the
// order.
void IntroNarration::BuildTimeline() {
    main = engine::Tweens::NewSequence();
    main->SetTarget(gameObject());
    engine::Ref<IntroNarration> self(this);
    const auto at = [&](float time, std::function<void(IntroNarration&)> step) {
        main->InsertCallback(time, [self, step = std::move(step)] {
            if (self) {
                step(*self);
            }
        });
    };
    const auto line = [&](float time, int n) { at(time, [n](IntroNarration& me) { me.Caption(n); }); };
    // Voice clips and captions are numbered separately: the step at 61.5 s plays clip 9 with
    // caption 8, and the one at 72 s plays clip 6 with caption 9.
    const auto voiced = [&](float time, int voice, int n) {
        at(time, [voice, n](IntroNarration& me) {
            me.PlayVoiceLine(voice);
            me.Caption(n);
        });
    };
    const auto cleared = [&](float time) { at(time, [](IntroNarration& me) { me.Clear(); }); };

    voiced(3.5f, 1, 1);
    at(3.5f, [](IntroNarration& me) {
        if (auto* slide = me.CreateSlide("1-2", {0, -750, 0}, kSlideScale, 51, 0)) {
            engine::Transform& t = slide->transform();
            engine::TransformTweens::LocalMoveY(t, 0, 8, true);
            // Each axis has its own tween. The slide rises for 8 s, rests until 15 s and drifts
            // left until 45 s, which is 18.5 to 48.5 s on the timeline.
            engine::TransformTweens::LocalMoveX(t, -333, 30, true)->SetEase(engine::Ease::Linear)->SetDelay(15);
        }
    });
    at(4, [](IntroNarration& me) {
        if (auto* slide = me.CreateSlide("1-3", {0, -750, 0}, kSlideScale, 52, 0)) {
            engine::Transform& t = slide->transform();
            engine::TransformTweens::LocalMoveY(t, 0, 8, true);
            engine::TransformTweens::LocalMoveX(t, -333, 20, true)->SetEase(engine::Ease::Linear)->SetDelay(10);
        }
    });
    line(6.3f, 2);
    // Created after 1-2 and 1-3 but drawn behind them, with depth 50 against 51 and 52.
    at(9, [](IntroNarration& me) { me.CreateSlide("1-1", {0, 0, 0}, kSlideScale, 50, 10); });
    cleared(10);
    voiced(15, 2, 3);
    cleared(20.5f);
    voiced(26, 3, 4);
    cleared(32);
    at(33, [](IntroNarration& me) { me.CreateSlide("2-1", {0, 0, 0}, kSlideScale, 55, 5.5f); });
    at(33.5f, [](IntroNarration& me) {
        if (auto* slide = me.CreateSlide("2-2", {0, -220, 0}, kSlideScale, 56, 8.5f)) {
            Linear(engine::TransformTweens::LocalMoveY(slide->transform(), 100, 20, true));
        }
    });
    voiced(37.5f, 4, 5);
    at(42.5f, [](IntroNarration& me) {
        if (auto* slide = me.CreateSlide("2-3", {0, -300, 0}, kSlideScale, 57, 9)) {
            Linear(engine::TransformTweens::LocalMoveY(slide->transform(), -50, 17, true));
        }
    });
    line(43, 6);
    voiced(47.5f, 5, 7);
    cleared(53.5f);
    at(57.5f, [](IntroNarration& me) {
        if (auto* slide = me.CreateSlide("3-1", {500, 0, 0}, kSlideScale, 100, 1.5f)) {
            Linear(engine::TransformTweens::LocalMoveX(slide->transform(), -510, 43, true));
            engine::Ref<engine::WidgetSprite> tinted(slide);
            // Counted from the slide's creation: 57.5 + 28.5 = 86 s on the timeline, and black at
            // 89.5 s. The Ref covers the case that the slide is gone by then.
            me.After(28.5f, [tinted] {
                if (tinted) {
                    engine::ColorTweens::To(*tinted, engine::Color::Black(), 3.5f);
                }
            });
            me.CreatePartsOfSlide31(slide->transform());
        }
    });
    voiced(61.5f, 9, 8);
    cleared(68.5f);
    voiced(72, 6, 9);
    cleared(80);
    voiced(84, 7, 10);
    at(85.5f, [](IntroNarration& me) {
        if (auto* slide = me.CreateSlide("4-1", {0, 0, 0}, kSlideScale, 150, 5.5f)) {
            engine::TransformTweens::Scale(slide->transform(), Vector3{2.2f, 2.2f, 1}, 8);
        }
    });
    at(86, [](IntroNarration& me) {
        if (auto* slide = me.CreateSlide("4-2", {0, 0, 0}, 2.625f, 160, 6.5f)) {
            engine::TransformTweens::Scale(slide->transform(), Vector3{2, 2, 1}, 18);
        }
    });
    line(87, 11);
    line(91, 12);
    cleared(96);
    at(98, [](IntroNarration& me) {
        if (auto* slide = me.CreateSlide("5-1", {6100, 0, 0}, 15, 200, 0.5f)) {
            engine::Transform& t = slide->transform();
            // Move and shrink share length and ease, so they stay in step while the slide rushes
            // in from x 6100 at scale 15. The slow drift below waits 1 s, just past their 0.95 s,
            // so that two tweens do not set x at once.
            Linear(engine::TransformTweens::LocalMove(t, {335, 0, 0}, 0.95f, true));
            Linear(engine::TransformTweens::Scale(t, Vector3{kSlideScale, kSlideScale, 1}, 0.95f));
            engine::TransformTweens::LocalMoveX(t, -335, 42, true)->SetEase(engine::Ease::Linear)->SetDelay(1);
        }
    });
    voiced(99.5f, 8, 13);
    cleared(108);
    voiced(108.5f, 10, 14);
    cleared(115.5f);
    at(118.5f, [](IntroNarration& me) {
        if (auto* slide = me.CreateSlide("6-1", {336, 0, 0}, kSlideScale, 300, 5.5f)) {
            engine::TransformTweens::LocalMoveX(slide->transform(), -330, 30, true);
        }
    });
    voiced(120, 11, 15);
    line(126, 16);
    cleared(130);
    voiced(131, 12, 17);
    cleared(136);
    at(137, [](IntroNarration& me) {
        // Depth 500 is the highest of the slides, so this one fades in over all the earlier ones.
        me.CreateSlide("7-1", {336, 0, 0}, 100, 500, 2.5f);
        if (me.audioSource) {
            engine::AudioTweens::Volume(*me.audioSource, 0.0f, 3.5f);
        }
    });
    voiced(141, 13, 18);
    cleared(144.5f);
}

// Adds parts 3-2 to 3-6 one second apart, at 0 to 4 s, each with a 5.5 s fade, so that the fades
// overlap. They are children of the slide and take on its movement and scale, hence their own
// scale of 1. Depths 103 to 107 put them over the slide's 100 and under the 150 of slide 4-1.
void IntroNarration::CreatePartsOfSlide31(engine::Transform& slide) {
    engine::Ref<engine::Transform> parent(&slide);
    for (int j = 2; j <= 6; ++j) {
        // The plain `this` relies on After testing the narration before the step runs. The slide
        // has a Ref of its own, as it could go first.
        After(static_cast<float>(j - 2), [this, parent, j] {
            if (!parent) {
                return;
            }
            const std::string name = "3-" + std::to_string(j);
            if (auto* part = CreatePicture(*parent, SlidePicture(name), {-345, 0, 0}, 1, 101 + j)) {
                part->gameObject().SetName("Part " + name);
                part->SetColor({1, 1, 1, 0});
                engine::ColorTweens::Alpha(*part, 1.0f, 5.5f);
            }
        });
    }
}
