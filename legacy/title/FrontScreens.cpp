/*
 * Supplies the shared pieces of the older full-screen scenes: cameras, root panels, buttons,
 * sounds and small animation steps. A screen starts from Root, or from StackScreen when it lies
 * over another, and hangs its widgets below that object. The animation helpers add tweens to a
 * sequence owned by the caller, while the Set and Place helpers act at once. Helpers that take an
 * object reference do nothing when it is empty, so callers need not check optional parts.
 */
#include "legacy/title/FrontScreens.h"

#include "engine/audio/AudioClip.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorTweens.h"
#include "engine/render/Screen.h"
#include "engine/tween/TransformTweens.h"
#include "legacy/field/FieldScreenScene.h"
#include "legacy/widgets/LegacyWidgets.h"

#include <algorithm>

namespace FrontScreens {

engine::Camera& ScreenCamera(engine::Transform* parent) {
    auto* camera = engine::GameObject::Create("Camera", parent)->AddComponent<engine::Camera>();
    // The screens are laid out on 1334 x 750: a narrower screen (4:3) sees the whole width, with room above
    // and below.
    const double aspect = engine::Screen::aspectRatio();
    // The orthographic size is half the visible height, and 667 is half of 1334. At 4:3 this gives
    // about 500, so the full width fits in a view about 1000 high; at 2:1 it gives 333.5 and the
    // minimum of 375 wins, showing extra width. An aspect of 0 falls back to 375 and avoids the
    // division.
    const double fitWidth = aspect > 0 ? 667.0 / aspect : 375.0;
    camera->SetOrthographicSize(static_cast<float>(std::max(375.0, fitWidth)));
    // Layer 0 holds the sprite renderers (the world chart's points and marker), the legacy layer the widgets.
    camera->SetCullingMask(1u | (1u << LegacyWidgets::kLayer));
    camera->SetBackgroundColor(engine::Color(0.08f, 0.1f, 0.16f, 1));
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    return *camera;
}

engine::GameObject& Root(const std::string& name) {
    // A whole screen also draws the field's interface layer: the menu device and the backpack it opens.
    engine::Camera& camera = ScreenCamera(nullptr);
    // Adds to the layers ScreenCamera has set; assigning the interface layer alone would hide the
    // screen's own widgets.
    camera.SetCullingMask(camera.cullingMask() | (1u << FieldScreenScene::kInterfaceLayer));
    engine::GameObject* root = engine::GameObject::Create(name);
    LegacyWidgets::Panel(*root, LegacyWidgets::kScreenDepth);
    return *root;
}

void StackScreen(engine::GameObject& root) {
    // This camera is a child of the root, so it is switched off and destroyed together with the
    // screen, unlike the parentless one made by Root.
    ScreenCamera(&root.transform()).SetDepth(kStackCameraDepth);
    LegacyWidgets::Panel(root, LegacyWidgets::kPromptDepth);
}

std::vector<engine::Ref<engine::AudioSource>> Sounds(engine::GameObject& object,
                                                     const std::vector<std::string>& clips) {
    std::vector<engine::Ref<engine::AudioSource>> sounds;
    for (const std::string& clip : clips) {
        auto* source = object.AddComponent<engine::AudioSource>();
        source->SetClip(engine::AudioClip::Load("Velk/PROJECT/resources/audio/sfx/" + clip));
        // One source per clip, in the order given, so a clip's position in the list is the index
        // to pass to Play.
        sounds.emplace_back(source);
    }
    return sounds;
}

void Play(const std::vector<engine::Ref<engine::AudioSource>>& sounds, std::size_t index) {
    // An index past the end or a source that no longer exists is silent.
    if (index < sounds.size() && sounds[index]) {
        sounds[index]->Play();
    }
}

engine::WidgetButton& CaptionedButton(const std::string& name, engine::Transform& parent, engine::Vector3 at,
                                      const std::string& caption) {
    engine::WidgetButton& button =
        LegacyWidgets::Button(name, parent, at, {260, 80}, 3, LegacyWidgets::Picture("BUTTON"));
    // The caption's depth of 4 is one above the picture's 3, which keeps the text in front.
    LegacyWidgets::Label("Caption", button.transform(), {}, {240, 60}, 30, 4).SetText(caption);
    return button;
}

// Keeps the caption one step above its picture: a depth of 10 puts the picture at 10 and the text
// at 11. A button that lacks one of the two has only the other raised.
void RaiseTo(engine::GameObject& button, int depth) {
    if (auto* picture = button.GetComponent<engine::WidgetSprite>()) {
        picture->SetDepth(depth);
    }
    if (engine::WidgetLabel* caption = LegacyWidgets::LabelOf(&button)) {
        caption->SetDepth(depth + 1);
    }
}

engine::WidgetSprite& Fader(engine::Transform& parent) {
    engine::WidgetSprite& fader = LegacyWidgets::Sprite("Fader", parent, {}, {1600, 1000}, 50, nullptr);
    fader.SetColor(engine::Color(0, 0, 0, 0));
    // Starts transparent and inactive; FadeOut switches it on when needed.
    fader.gameObject().SetActive(false);
    return fader;
}

void MoveBy(engine::Sequence& sequence, float at, const engine::Ref<engine::GameObject>& object, float dx, float dy,
            float seconds) {
    if (!object) {
        return;
    }
    const engine::Vector3 by{dx, dy, 0};
    // The vector is an offset and not a target, which is why the tween is made relative.
    sequence.Insert(at, engine::TransformTweens::LocalMove(object->transform(), by, seconds, true)->SetRelative());
}

// The immediate counterpart of MoveBy. Shifting an object from x 100 by -50 and then moving it by
// 50 lets it slide back to its laid-out place.
void PlaceBy(const engine::Ref<engine::GameObject>& object, float dx, float dy) {
    if (object) {
        engine::Vector3 at = object->transform().localPosition();
        object->transform().SetLocalPosition({at.x + dx, at.y + dy, at.z});
    }
}

void ScaleTo(engine::Sequence& sequence, float at, const engine::Ref<engine::GameObject>& object, float scale,
             float seconds) {
    if (object) {
        sequence.Insert(at, engine::TransformTweens::Scale(object->transform(), scale, seconds));
    }
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

void SetEnabled(const engine::Ref<engine::GameObject>& object, bool enabled) {
    if (auto* button = object ? object->GetComponent<engine::WidgetButton>() : nullptr) {
        button->SetIsEnabled(enabled);
    }
}

void SetAlpha(const engine::Ref<engine::GameObject>& object, float alpha) {
    if (auto* sprite = object ? object->GetComponent<engine::WidgetSprite>() : nullptr) {
        // Only the alpha is replaced, so the sprite keeps its tint.
        engine::Color color = sprite->color();
        color.a = alpha;
        sprite->SetColor(color);
    }
}

void FadeOut(engine::Sequence& sequence, float at, const engine::Ref<engine::GameObject>& fader, float seconds) {
    // Showing and clearing happen during this call, not at the sequence time; only the rise to
    // full opacity waits for it. The object must be active by then for the fade to be seen.
    SetShown(fader, true);
    SetAlpha(fader, 0);
    if (auto* sprite = fader ? fader->GetComponent<engine::WidgetSprite>() : nullptr) {
        sequence.Insert(at, engine::ColorTweens::Alpha(*sprite, 1.0f, seconds));
    }
}

} // namespace FrontScreens
