// The general frame animator that screens add to an image at run time: it flips through a frame list on
// the object's sprite widget (or else its canvas image), catching up several frames in one engine frame
// when the time allows, looping, turning back and forth, or removing its object or itself at the end.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/widgets/WidgetSprite.h"

#include <memory>
#include <utility>
#include <vector>

class QuickAnimator : public engine::Behaviour<QuickAnimator> {
public:
    using SpriteRef = std::shared_ptr<engine::Sprite>;
    using SpriteList = std::vector<SpriteRef>;
    // Frames when useFramesAsList is false.
    SpriteList frames;
    // Frames when useFramesAsList is true: the caller's list, not copied.
    std::shared_ptr<SpriteList> framesAsList;
    int index = 0;
    float speed = 0.04f;
    // At an end, turn back instead of jumping to the start.
    bool reversible = false;
    engine::Ref<engine::WidgetSprite> display;
    // Found only when the object has no widget.
    engine::Ref<engine::Image> displayImage;
    float timer = 0.0f;
    bool reversing = false;
    // Remove the whole object at the first end reached.
    bool destroyOnEnd = false;
    // Set once something was removed; the animator then does nothing more.
    bool destroyed = false;
    bool useFramesAsList = false;
    // Remove only this component at the first end reached (the object keeps its last frame).
    bool destroyComponentOnEnd = false;
    // When on, the drawn size is the frame's texture size times the factor, cut to whole units.
    std::pair<bool, float> scaling{false, 1.0f};

    void Start() override;
    void Update() override;

private:
    const SpriteList& Active() const;
    int Count() const { return static_cast<int>(Active().size()); }
    void Draw();
    // True when the end removed something.
    bool ReachEnd();

    bool reportedMissing_ = false;
};
