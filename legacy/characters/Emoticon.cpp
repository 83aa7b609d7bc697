/*
 * Shows a short-lived bubble that flips through three pictures while a tween bobs it up and down.
 * Show instantiates the template, places the bubble and then calls Execute, which loads the
 * pictures and starts the bob. From there Update changes frames and destroys the object when its
 * time is up, and OnDestroy ends the tween. Register has to come before Show.
 */
#include "legacy/characters/Emoticon.h"

#include "engine/codec/Utf8.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "legacy/widgets/LegacyWidgets.h"

namespace {

constexpr float kBobHeight = 8.0f;
constexpr float kBobSeconds = 0.45f;
// One loop is two moves of 0.45 s, so 1000 loops keep the bob going for about 900 s.
constexpr int kBobLoops = 1000;
constexpr float kRaise = 135.0f;

} // namespace

Emoticon* Emoticon::Show(engine::Transform& holder, const std::string& name, float duration, int extraX, int extraY) {
    engine::GameObject* bubble = engine::Templates::Instantiate(kTemplate, holder.parent());
    if (!bubble) {
        return nullptr;
    }
    bubble->transform().SetLocalScale(engine::Vector3::One());
    const engine::Vector3 at = holder.localPosition();
    // The bubble shares the holder's parent, so the holder's local position can be used directly:
    // a holder at (40, 10) with extras (5, 0) puts it at (45, 145). It is placed once and does not
    // follow later moves of the holder.
    bubble->transform().SetLocalPosition(
        {at.x + static_cast<float>(extraX), at.y + static_cast<float>(extraY) + kRaise, 0.0f});
    auto* emoticon = bubble->GetComponent<Emoticon>();
    emoticon->Execute(name, duration, kFigureSpeed);
    return emoticon;
}

void Emoticon::Execute(const std::string& emoticonName, float seconds, float secondsPerFrame) {
    name = engine::Utf8::ToUpper(engine::Utf8::Trim(emoticonName));
    speed = secondsPerFrame;
    duration = seconds;
    sprites.clear();
    for (int frame = 1; frame <= 3; ++frame) {
        // The cleaned name and the frame number form the path, so " happy " reads
        // "EMOTICONS/HAPPY1" to "EMOTICONS/HAPPY3".
        sprites.push_back(LegacyWidgets::SpriteAt("EMOTICONS/" + name + std::to_string(frame)));
    }
    index = 0;
    Refresh();
    engine::Transform& place = transform();
    auto bob = engine::Tweens::NewSequence();
    // Both moves are relative, so the bob starts from wherever the bubble was placed; the position
    // has to be set before this.
    bob->Append(engine::TransformTweens::LocalMoveY(place, -kBobHeight, kBobSeconds)->SetRelative());
    bob->Append(engine::TransformTweens::LocalMoveY(place, kBobHeight, kBobSeconds)->SetRelative());
    // The id ties the sequence to this object, which is how OnDestroy finds it.
    bob->SetLoops(kBobLoops)->SetId(engine::TweenId(gameObject()));
}

void Emoticon::Refresh() {
    if (!spriteRenderer || index < 0 || static_cast<std::size_t>(index) >= sprites.size()) {
        return;
    }
    const std::shared_ptr<engine::Sprite>& sprite = sprites[static_cast<std::size_t>(index)];
    spriteRenderer->SetSprite(sprite);
    // A missing picture leaves the widget at its former size.
    if (sprite && sprite->GetTexture()) {
        spriteRenderer->SetSize(sprite->GetTexture()->Width(), sprite->GetTexture()->Height());
    }
}

void Emoticon::Update() {
    const float step = engine::Time::deltaTime();
    timer += step;
    totalTimer += step;
    if (timer >= speed && !sprites.empty()) {
        // Time beyond the frame's end is dropped, so a long update still moves on by one frame
        // only.
        timer = 0.0f;
        index = (index + 1) % static_cast<int>(sprites.size());
        Refresh();
    }
    if (totalTimer >= duration) {
        engine::GameObject::Destroy(&gameObject());
    }
    const engine::Transform* parent = transform().parent();
    // Under a mirrored parent the bubble is shrunk to nothing instead of being drawn reversed.
    if (parent && parent->localScale().x < 0.0f) {
        transform().SetLocalScale(engine::Vector3::Zero());
    }
}

void Emoticon::OnDestroy() {
    engine::Tweens::Kill(engine::TweenId(gameObject()));
}

void Emoticon::Register() {
    engine::Templates::Register(kTemplate, [](engine::GameObject& root) {
        auto* widget = root.AddComponent<engine::WidgetSprite>();
        widget->SetDepth(1);
        auto* emoticon = root.AddComponent<Emoticon>();
        // Refresh draws through this reference and does nothing without it.
        emoticon->spriteRenderer = engine::Ref<engine::WidgetSprite>(widget);
    });
}
