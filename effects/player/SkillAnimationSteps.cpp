// The step methods of the sprites' programs. Each places a callback on the program timeline of the
// sprite being spawned; at its time the callback starts an action on that sprite, which then runs by
// itself. Actions whose sprite is gone do nothing.
#include "effects/player/SkillAnimation.h"
#include "engine/codec/NumberText.h"
#include "engine/log/Log.h"
#include "engine/render/ColorTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/widgets/WidgetSprite.h"

namespace {

using engine::Ease;
using engine::TransformTweens;

// Kill fades a canvas image out over this time; sprite renderers and widgets turn transparent at
// once.
constexpr float kCanvasKillSeconds = 0.1f;
constexpr int kDefaultVibrato = 10;
constexpr float kShakeRandomness = 90.0f;

} // namespace

// The insertion is an absolute time on the sprite's timeline, so steps may overlap and need not be
// written in time order. The sprite is copied into the callback because currentTransform belongs
// to the program running now, and it is tested again when the callback fires, as the object may be
// gone by then.
void SkillAnimation::InsertStep(float insertion, std::function<void(engine::Transform&)> action) {
    if (!currentSequence || !currentTransform) {
        engine::Log::Warning("[SkillAnimation] A step was called outside a sprite's program; ignored");
        return;
    }
    currentSequence->InsertCallback(insertion, [sprite = currentTransform, action = std::move(action)] {
        if (sprite) {
            action(*sprite);
        }
    });
}

// The value is a distance from where the sprite stands when the step comes due, so moves that
// follow one another add up: 80 and then -20 leave it at +60.
void SkillAnimation::MoveX(float insertion, float value, float duration) {
    InsertStep(insertion, [=](engine::Transform& t) {
        TransformTweens::LocalMoveX(t, value, duration)->SetRelative()->SetEase(Ease::Linear);
    });
}

void SkillAnimation::MoveY(float insertion, float value, float duration) {
    InsertStep(insertion, [=](engine::Transform& t) {
        TransformTweens::LocalMoveY(t, value, duration)->SetRelative()->SetEase(Ease::Linear);
    });
}

// The value is an absolute target, not a factor on the current scale, so repeated steps do not
// multiply.
void SkillAnimation::ScaleX(float insertion, float value, float duration) {
    InsertStep(insertion,
               [=](engine::Transform& t) { TransformTweens::ScaleX(t, value, duration)->SetEase(Ease::Linear); });
}

void SkillAnimation::ScaleY(float insertion, float value, float duration) {
    InsertStep(insertion,
               [=](engine::Transform& t) { TransformTweens::ScaleY(t, value, duration)->SetEase(Ease::Linear); });
}

void SkillAnimation::Scale(float insertion, float value, float duration) {
    InsertStep(insertion, [=](engine::Transform& t) {
        // One value serves x and y, so a negative one mirrors the sprite on both axes; z goes to
        // 10 whatever the value.
        TransformTweens::Scale(t, engine::Vector3{value, value, 10.0f}, duration)->SetEase(Ease::Linear);
    });
}

// The turn is added to the current angle, which keeps full circles: -360 is one whole turn,
// whereas RotateTo with a target equal to the current angle has no way to go.
void SkillAnimation::Rotate(float insertion, float value, float duration) {
    InsertStep(insertion, [=](engine::Transform& t) {
        TransformTweens::LocalRotateZ(t, value, duration, engine::RotateMode::Relative)->SetEase(Ease::Linear);
    });
}

// The value is the final angle, reached by the shorter way: from 350 to 10 the sprite turns 20
// degrees forwards, not 340 back.
void SkillAnimation::RotateTo(float insertion, float value, float duration) {
    InsertStep(insertion, [=](engine::Transform& t) {
        TransformTweens::LocalRotateZ(t, value, duration, engine::RotateMode::Shortest)->SetEase(Ease::Linear);
    });
}

// The value is the target alpha, approached from whatever alpha the component has when the step
// comes due. Only the first component found is faded, and an object with none of the three gets no
// step and no warning.
void SkillAnimation::Fade(float insertion, float value, float duration) {
    // The drawing component is chosen now, when the program runs: canvas image, sprite renderer, widget.
    engine::Transform* sprite = currentTransform.get();
    if (!sprite) {
        // InsertStep meets the same empty transform and logs its warning; the empty action is
        // never placed on the timeline.
        InsertStep(insertion, [](engine::Transform&) {});
        return;
    }
    engine::GameObject& object = sprite->gameObject();
    if (engine::Ref<engine::Image> image = object.GetComponent<engine::Image>()) {
        InsertStep(insertion, [=](engine::Transform&) {
            // InsertStep tests only the transform, so the captured component needs a test of its
            // own.
            if (image) {
                engine::ColorTweens::Alpha(*image, value, duration);
            }
        });
    } else if (engine::Ref<engine::SpriteRenderer> renderer = object.GetComponent<engine::SpriteRenderer>()) {
        InsertStep(insertion, [=](engine::Transform&) {
            if (renderer) {
                engine::ColorTweens::Alpha(*renderer, value, duration);
            }
        });
    } else if (engine::Ref<engine::WidgetSprite> widget = object.GetComponent<engine::WidgetSprite>()) {
        InsertStep(insertion, [=](engine::Transform&) {
            if (widget) {
                engine::ColorTweens::Alpha(*widget, value, duration);
            }
        });
    }
}

// The landing point (x, y) is relative to where the jump starts. No linear ease is set, unlike in
// the moves.
void SkillAnimation::Jump(float insertion, float x, float y, float power, int numberOfJumps, float duration) {
    InsertStep(insertion, [=](engine::Transform& t) {
        TransformTweens::LocalJump(t, engine::Vector3{x, y, 0.0f}, power, numberOfJumps, duration)->SetRelative();
    });
}

void SkillAnimation::Shake(float insertion, float strength, float duration) {
    Shake(insertion, strength, kDefaultVibrato, duration);
}

// The tween takes its duration before the strength, the reverse of this method's order, so take
// care when passing arguments on.
void SkillAnimation::Shake(float insertion, float strength, int vibrato, float duration) {
    InsertStep(insertion, [=](engine::Transform& t) {
        TransformTweens::ShakePosition(t, duration, strength, vibrato, kShakeRandomness, true, true);
    });
}

// Hides the sprite without destroying it or stopping its tweens. A Fade still running on a sprite
// renderer or widget would write its own alpha after this, so a Kill belongs after the last fade
// has ended. Without a current sprite it returns silently, where the other steps warn.
void SkillAnimation::Kill(float insertion) {
    engine::Transform* sprite = currentTransform.get();
    if (!sprite) {
        return;
    }
    engine::GameObject& object = sprite->gameObject();
    if (engine::Ref<engine::Image> image = object.GetComponent<engine::Image>()) {
        InsertStep(insertion, [=](engine::Transform&) {
            if (image) {
                engine::ColorTweens::Alpha(*image, 0.0f, kCanvasKillSeconds);
            }
        });
    } else if (engine::Ref<engine::SpriteRenderer> renderer = object.GetComponent<engine::SpriteRenderer>()) {
        InsertStep(insertion, [=](engine::Transform&) {
            if (renderer) {
                engine::Color c = renderer->color();
                c.a = 0.0f;
                renderer->SetColor(c);
            }
        });
    } else if (engine::Ref<engine::WidgetSprite> widget = object.GetComponent<engine::WidgetSprite>()) {
        InsertStep(insertion, [=](engine::Transform&) {
            if (widget) {
                engine::Color c = widget->color();
                c.a = 0.0f;
                widget->SetColor(c);
                engine::Log::Info("OK " + engine::NumberText::FormatFloat(c.a));
            }
        });
    }
}

// Applies only to sprites drawn by a sprite renderer; for canvas images and widgets the call is
// ignored, with no step inserted.
void SkillAnimation::Solid(float insertion, engine::Color color) {
    engine::Transform* sprite = currentTransform.get();
    if (!sprite || sprite->gameObject().GetComponent<engine::Image>() ||
        !sprite->gameObject().GetComponent<engine::SpriteRenderer>()) {
        return;
    }
    InsertStep(insertion, [color](engine::Transform& t) {
        if (auto* material = t.gameObject().GetComponent<DrawMaterial>()) {
            material->SetMaterial(whiteMaterial);
        }
        if (auto* renderer = t.gameObject().GetComponent<engine::SpriteRenderer>()) {
            // The whole colour is replaced, alpha included, so a sprite that had been faded out
            // shows again if this colour is opaque.
            renderer->SetColor(color);
        }
    });
}

void SkillAnimation::Unsolid(float insertion, engine::Color color) {
    engine::Transform* sprite = currentTransform.get();
    if (!sprite || sprite->gameObject().GetComponent<engine::Image>() ||
        !sprite->gameObject().GetComponent<engine::SpriteRenderer>()) {
        return;
    }
    // The material to restore is read when the step comes due: the latest spawn's by then.
    InsertStep(insertion, [color, self = engine::Ref<SkillAnimation>(this)](engine::Transform& t) {
        // The player is held by a reference that can be tested, because it may be gone when the
        // step comes due; the material then stays as it is, but the colour is still set.
        if (auto* material = t.gameObject().GetComponent<DrawMaterial>(); material && self) {
            material->SetMaterial(self->defaultSpriteMaterial);
        }
        if (auto* renderer = t.gameObject().GetComponent<engine::SpriteRenderer>()) {
            renderer->SetColor(color);
        }
    });
}

// White takes the place of any tint the sprite was scheduled with; to return to a tint, pass it to
// the other overload.
void SkillAnimation::Unsolid(float insertion) {
    Unsolid(insertion, engine::Color::White());
}
