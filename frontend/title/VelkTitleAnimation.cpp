// The title's opening (five landscape layers zooming into place, the flickering light, the logo with its
// flash, the blinking tap prompt), the creature on the cliff, the gyroscope parallax and the choice of the
// post-game backdrop.
#include "core/save/VelkSaveData.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/input/Gyroscope.h"
#include "engine/render/ColorTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"
#include "frontend/FrontendSound.h"
#include "frontend/title/ChasmTitlescreen.h"
#include "frontend/title/VelkTitle.h"
#include "services/cache/VelkCache.h"

#include <algorithm>
#include <cmath>

namespace {

// In layer order (sky, mountains, woods, trees, cliff): where each layer starts its zoom, and how it follows the
// gyroscope (x and y per unit of movement).
struct LayerMotion {
    // Local position at the start of the zoom; the end position is not in this table but comes
    // from layerRest, which PrepareBackdrop measures from the scene.
    engine::Vector3 start;
    float startScale;
    // Seconds into the zoom sequence, not a delay after the previous layer, so the layers overlap.
    float zoomAt;
    float zoomSeconds;
    // These factors multiply the accumulated movement, and they are negative, so a layer slides
    // against it. At a movement of 20 the sky shifts by 20 * -26 = -520 and the cliff by 20 * -6 =
    // -120.
    float parallaxX;
    float parallaxY;
};
// The rows are matched to Layer() and layerRest by index alone, so all three must keep the same
// order. The cliff settles last, at 0.5 + 1.55 = 2.05 s. A longer zoom must still end before the
// callbacks of ExecuteAnimation at 2.6 s and 3.1 s, because from 3.1 s the parallax writes the
// same positions.
constexpr LayerMotion kLayerMotion[5] = {
    {{-500.0f, 1000.0f, 0.0f}, 2.5f, 0.0f, 1.8f, -26.0f, -5.5f},
    {{0.0f, -2550.0f, 0.0f}, 5.0f, 0.0f, 1.3f, -20.0f, -4.5f},
    {{-1300.0f, -1800.0f, 0.0f}, 3.0f, 0.2f, 1.3f, -16.5f, -3.0f},
    {{3200.0f, -1870.0f, 0.0f}, 2.0f, 0.3f, 1.3f, -12.0f, -2.5f},
    {{3800.0f, -1980.0f, 0.0f}, 3.0f, 0.5f, 1.55f, -6.0f, -1.5f},
};

// Pictures are numbered from 1 while the returned list starts at 0. The frame count must be at
// least 1, because PrepareBackdrop shows the first entry without checking for an empty list.
std::vector<std::shared_ptr<engine::Sprite>> LoadCreatureFrames(const std::string& animation) {
    const VelkTitle::CreatureArt art = VelkTitle::EditionCreature();
    std::vector<std::shared_ptr<engine::Sprite>> frames;
    for (int n = 1; n <= art.frameCount; ++n) {
        frames.push_back(VelkCache::GetPictureSprite("Title/FONA-" + animation + art.suffix + "/" + std::to_string(n)));
    }
    return frames;
}

void SetPromptAlpha(engine::Image& prompt, float alpha) {
    if (auto* group = prompt.GetComponent<engine::CanvasGroup>()) {
        group->SetAlpha(alpha);
    }
}

} // namespace

// The index must be 0 to 4 and is not checked. The result is null when the scene lacks that layer,
// so each caller tests it.
engine::RectTransform* VelkTitle::Layer(int index) const {
    const engine::Ref<engine::RectTransform>* layers[5] = {&sky, &mountains, &woods, &trees, &cliff};
    return layers[index]->get();
}

// Needs usingChasmTitle to be settled, and must run before ExecuteAnimation. That method moves the
// layers to their start poses, which would then be measured here as the rest poses.
void VelkTitle::PrepareBackdrop() {
    if (usingChasmTitle) {
        for (engine::RectTransform* layer : {sky.get(), cliff.get(), woods.get(), mountains.get(), trees.get()}) {
            if (layer) {
                layer->gameObject().SetActive(false);
            }
        }
        for (engine::Image* image : {fonaDisplay.get(), solid.get()}) {
            if (image) {
                image->gameObject().SetActive(false);
            }
        }
        if (viewportImage) {
            viewportImage->SetEnabled(false);
        }
        if (engine::GameObject* chasm = engine::Templates::Instantiate(kChasmTemplate, nullptr, engine::Vector3::Zero(),
                                                                       engine::Vector3::One())) {
            chasmTitleScreen = chasm->GetComponent<ChasmTitlescreen>();
            if (auto* canvas = chasm->GetComponent<engine::Canvas>()) {
                // The negative order draws the creature's scene behind canvases of order 0 and
                // above, such as one holding the logo and the boxes.
                canvas->SetSortingOrder(-1);
            }
        }
    } else {
        idleOneFrames = LoadCreatureFrames("IDLE-1");
        idleTwoFrames = LoadCreatureFrames("IDLE-2");
        growlFrames = LoadCreatureFrames("GROWL");
        ShowCreatureFrame(idleOneFrames.front());
    }
    // Measured for the post-game backdrop too, since ExecuteAnimation and StepParallax move the
    // layers without asking which backdrop is in use. A missing layer leaves its entry at the
    // default, and that entry is then never read.
    for (int i = 0; i < 5; ++i) {
        if (engine::RectTransform* layer = Layer(i)) {
            layerRest[static_cast<std::size_t>(i)] = {layer->transform().localPosition(),
                                                      layer->transform().localScale()};
        }
    }
}

// A missing frame leaves the previous picture standing, so one picture that fails to load does not
// blank the creature.
void VelkTitle::ShowCreatureFrame(const std::shared_ptr<engine::Sprite>& frame) {
    if (!fonaDisplay || !frame) {
        return;
    }
    fonaDisplay->SetSprite(frame);
    const float scale = EditionCreature().sizeScale;
    // The size follows each frame's own texture and is cut to whole units: 401 pixels at a scale
    // of 0.66 give 264.66, so 264.
    const float width = std::trunc(static_cast<float>(frame->GetTexture()->Width()) * scale);
    const float height = std::trunc(static_cast<float>(frame->GetTexture()->Height()) * scale);
    fonaDisplay->rectTransform()->SetSize({width, height});
}

// Serves both the first showing and a replay, so it puts back whatever an earlier run or a tap may
// have changed before it builds new tweens.
void VelkTitle::ExecuteAnimation() {
    for (const engine::Ref<engine::RectTransform>& box : {yesDataBox, deleteDataBox, noDataBox, newDataBox}) {
        if (box) {
            box->gameObject().SetActive(false);
        }
    }
    if (tapButton) {
        tapButton->gameObject().SetActive(false);
    }
    // Stops StepParallax until the callback at 3.1 s; otherwise it would overwrite the positions
    // that the zoom is animating.
    zoomFinished = false;
    playingGrowl = false;
    tapped = false;

    if (lightDisplay) {
        // A flicker killed halfway leaves the light at some in-between alpha; white restores the
        // full alpha from which the cycle starts.
        lightDisplay->SetColor(engine::Color::White());
        engine::Image& light = *lightDisplay;
        auto flicker = engine::Tweens::NewSequence();
        flicker->SetId(kLightTween);
        flicker->Append(engine::ColorTweens::Alpha(light, 0.6f, 0.15f));
        flicker->Append(engine::ColorTweens::Alpha(light, 1.0f, 0.1f));
        flicker->AppendInterval(0.05f);
        flicker->Append(engine::ColorTweens::Alpha(light, 0.3f, 0.2f));
        flicker->Append(engine::ColorTweens::Alpha(light, 1.0f, 0.25f));
        flicker->AppendInterval(0.03f);
        flicker->Append(engine::ColorTweens::Alpha(light, 0.7f, 0.15f));
        flicker->Append(engine::ColorTweens::Alpha(light, 1.0f, 0.25f));
        flicker->AppendInterval(0.06f);
        // One cycle lasts 1.24 s and ends at alpha 1, where it began, so the repeat shows no jump.
        // A million cycles come to about two weeks; in practice the flicker ends when its group is
        // killed.
        flicker->SetLoops(1000000);
    }

    if (logo) {
        if (auto* image = logo->GetComponent<engine::Image>()) {
            engine::Color color = image->color();
            color.a = 0.0f;
            image->SetColor(color);
        }
        // Oversized on purpose: the callback at 2.6 s shrinks the logo from 1.5 to its final scale
        // while it fades in.
        logo->transform().SetLocalScale({1.5f, 1.5f, 1.5f});
        logo->gameObject().SetActive(false);
    }

    for (int i = 0; i < 5; ++i) {
        if (engine::RectTransform* layer = Layer(i)) {
            const LayerMotion& motion = kLayerMotion[i];
            layer->transform().SetLocalPosition(motion.start);
            layer->transform().SetLocalScale({motion.startScale, motion.startScale, motion.startScale});
        }
    }

    if (engine::AudioSource* music = usingChasmTitle ? postGameMusic.get() : titleMusic.get()) {
        music->Play();
    }

    auto zoom = engine::Tweens::NewSequence();
    zoom->SetTarget(*this);
    for (int i = 0; i < 5; ++i) {
        if (engine::RectTransform* layer = Layer(i)) {
            const LayerMotion& motion = kLayerMotion[i];
            const LayerRest& rest = layerRest[static_cast<std::size_t>(i)];
            // Insert places the move at its absolute time, and Join runs the scaling alongside it,
            // so both reach the rest pose together.
            zoom->Insert(motion.zoomAt,
                         engine::TransformTweens::LocalMove(layer->transform(), rest.position, motion.zoomSeconds));
            zoom->Join(engine::TransformTweens::Scale(layer->transform(), rest.scale, motion.zoomSeconds));
        }
    }
    // The callbacks run up to 3.1 s from now, when the title may already be gone, so each tests
    // this reference before using it.
    const engine::Ref<VelkTitle> self(this);
    zoom->InsertCallback(2.6f, [self] {
        if (!self) {
            return;
        }
        if (engine::Image* prompt = self->tapButton.get()) {
            // The alpha goes to 0 before the prompt is activated; in the other order it could show
            // at full strength before the fade begins.
            SetPromptAlpha(*prompt, 0.0f);
            prompt->gameObject().SetActive(true);
            if (auto* group = prompt->GetComponent<engine::CanvasGroup>()) {
                engine::UiTweens::GroupAlpha(*group, 1.0f, 1.5f);
            }
        }
        if (engine::RectTransform* logo = self->logo.get()) {
            if (auto* image = logo->GetComponent<engine::Image>()) {
                engine::ColorTweens::Alpha(*image, 1.0f, 0.45f);
            }
            engine::TransformTweens::Scale(logo->transform(), self->usingChasmTitle ? 0.7f : 1.0f, 0.45f);
            if (self->usingChasmTitle) {
                logo->transform().SetLocalPosition(logo->transform().localPosition() + engine::Vector3{0, -70, 0});
            }
            logo->gameObject().SetActive(true);
        }
        // The blink begins by hiding the prompt for a second, so the prompt is first seen at about
        // 3.6 s, partway through its 1.5 s fade.
        self->StartTapBlink();
    });
    // Timed to the end of the logo's own fade, which runs from 2.6 to 3.05 s. The flash peaks at
    // 3.1 s and is gone at 3.45 s.
    zoom->InsertCallback(3.0f, [self] {
        if (!self) {
            return;
        }
        if (self->logoXContainer) {
            engine::UiTweens::SizeDelta(*self->logoXContainer, {600.0f, 600.0f}, 0.55f);
        }
        if (engine::Image* flash = self->whiteFlash.get()) {
            auto flashes = engine::Tweens::NewSequence();
            flashes->Append(engine::ColorTweens::Alpha(*flash, 1.0f, 0.1f));
            flashes->Append(engine::ColorTweens::Alpha(*flash, 0.0f, 0.35f));
        }
        FrontendSound::Play("TitleLogo", 1);
    });
    zoom->InsertCallback(3.1f, [self] {
        if (self) {
            self->zoomFinished = true;
        }
    });
}

// Switches the whole object off for 1 s and on for 1.5 s, leaving the alpha to the separate fade,
// so the two do not disturb each other.
void VelkTitle::StartTapBlink() {
    if (!tapButton) {
        return;
    }
    engine::GameObject& prompt = tapButton->gameObject();
    const engine::Ref<engine::GameObject> shown(&prompt);
    auto blink = engine::Tweens::NewSequence();
    blink->SetId(kBlinkTween);
    blink->SetTarget(prompt);
    blink->AppendCallback([shown] { shown->SetActive(false); });
    blink->AppendInterval(1.0f);
    blink->AppendCallback([shown] { shown->SetActive(true); });
    blink->AppendInterval(1.5f);
    blink->SetLoops(engine::Tween::kEndless);
}

void VelkTitle::reset() {
    // The blink is killed before the prompt is hidden, so that it cannot switch the prompt on
    // again.
    engine::Tweens::Kill(kBlinkTween);
    engine::Tweens::Kill(kLightTween);
    engine::Tweens::Kill(kSpawnCursorTween);
    if (tapButton) {
        tapButton->gameObject().SetActive(false);
    }
    zoomFinished = false;
    // Without this the parallax would resume from the old tilt and the layers would jump when the
    // new opening ends.
    movement = 0.0f;
    yMovement = 0.0f;
    // Must come before ExecuteAnimation, or it would kill the new opening as well. It also drops
    // the pending callbacks of an opening still running, which would otherwise show the prompt and
    // release the parallax too early.
    engine::Tweens::KillAll();
    ExecuteAnimation();
}

// Shows at most one new frame per call. timesOne counts finished rounds from 0 to 6: rounds 0 to 5
// play the first idle animation, round 6 the second, and then the count starts over.
void VelkTitle::StepCreature() {
    if (usingChasmTitle) {
        return;
    }
    const float frameTime = playingGrowl ? 0.058f : (timesOne <= 5 ? 0.055f : 0.045f);
    timer += engine::Time::deltaTime();
    if (timer < frameTime) {
        return;
    }
    // The surplus time is dropped, so a frame lasts a whole number of game frames. At 60 per
    // second, 0.055 s becomes four of them, about 0.067 s.
    timer = 0.0f;
    ++index_;
    if (index_ >= EditionCreature().frameCount) {
        // A growl plays for one pass at most and counts as a round like the idle animations.
        playingGrowl = false;
        index_ = 0;
        timesOne = timesOne + 1 >= 7 ? 0 : timesOne + 1;
    }
    // Chosen after the round count has moved on, so a change of animation caused by the wrap
    // starts at frame 0.
    const std::vector<std::shared_ptr<engine::Sprite>>& frames =
        playingGrowl ? growlFrames : (timesOne > 5 ? idleTwoFrames : idleOneFrames);
    if (index_ < static_cast<int>(frames.size())) {
        ShowCreatureFrame(frames[static_cast<std::size_t>(index_)]);
    }
}

void VelkTitle::StepParallax() {
    if (!zoomFinished) {
        return;
    }
    const engine::Vector3 rate = engine::Gyroscope::rotationRateUnbiased();
    // With the lower limit the sky moves at most 15.5 * 26 = 403 units to either side instead of
    // 520.
    const float limit = VelkSaveData::android && !usingChasmTitle ? 15.5f : 20.0f;
    // The rates are added once a frame, not scaled by the frame time.
    movement = std::clamp(movement + 0.5f * rate.y, -limit, limit);
    // The sum itself is clamped, not just the offset shown, so turning the device back takes
    // effect at once instead of first working off an excess.
    yMovement = std::clamp(yMovement + 0.5f * rate.x, -8.0f, 8.0f);
    // Cleared after the sum, so the layers rest at their centre while the gyroscope is off and
    // start from there when it is switched on again.
    if (!gyroEnabled) {
        movement = 0.0f;
        yMovement = 0.0f;
    }
    for (int i = 0; i < 5; ++i) {
        if (engine::RectTransform* layer = Layer(i)) {
            const LayerRest& rest = layerRest[static_cast<std::size_t>(i)];
            // Computed from the rest position each time, never from the current one, so the
            // offsets cannot pile up from frame to frame. Only z is taken from the layer as it
            // stands.
            const engine::Vector3 at = rest.position + engine::Vector3{movement * kLayerMotion[i].parallaxX,
                                                                       yMovement * kLayerMotion[i].parallaxY, 0.0f};
            layer->transform().SetLocalPosition({at.x, at.y, layer->transform().localPosition().z});
        }
    }
}
