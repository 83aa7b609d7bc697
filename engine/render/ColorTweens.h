// Colour and alpha tweens for anything drawn with a colour (sprite renderers, and the toolkits' images and
// labels): any component with color() and SetColor(Color). Each targets the component, so it stops once
// the component is gone, and killing by the component or its object stops it.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/ValueTween.h"

#include <memory>

namespace engine {

class ColorTweens {
public:
    template <class T> static std::shared_ptr<ValueTween<Color>> To(T& drawable, Color to, float duration) {
        auto tween =
            std::make_shared<ValueTween<Color>>([&drawable] { return drawable.color(); },
                                                [&drawable](const Color& c) { drawable.SetColor(c); }, to, duration);
        tween->SetTarget(drawable, &OwnerOf(drawable));
        return Tweens::Play(std::move(tween));
    }

    // Only the alpha channel moves; the colour channels stay as they are while it runs.
    template <class T> static std::shared_ptr<ValueTween<float>> Alpha(T& drawable, float to, float duration) {
        auto tween = std::make_shared<ValueTween<float>>([&drawable] { return drawable.color().a; },
                                                         [&drawable](const float& alpha) {
                                                             Color c = drawable.color();
                                                             c.a = alpha;
                                                             drawable.SetColor(c);
                                                         },
                                                         to, duration);
        tween->SetTarget(drawable, &OwnerOf(drawable));
        return Tweens::Play(std::move(tween));
    }

private:
    static const Object& OwnerOf(const Component& component) { return component.gameObject(); }
};

} // namespace engine
