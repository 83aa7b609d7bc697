// Plays one frame-by-frame animation from the shared frame-animation cache on its own object, through
// whichever drawing component the object carries (canvas image, sprite renderer or sprite widget), and
// removes the object once its last pass has ended and its life timer has run out.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/widgets/WidgetSprite.h"
#include "services/cache/VelkCache.h"

#include <memory>
#include <string>

class FrameAnimation : public engine::Behaviour<FrameAnimation> {
public:
    // The object templates that carry a player and one drawing component.
    static constexpr const char* kCanvasTemplate = "FrameAnimationCanvas";
    static constexpr const char* kWidgetTemplate = "FrameAnimationWidget";
    static constexpr const char* kSpriteRendererTemplate = "FrameAnimationSpriteRenderer";

    // The frames, in order: the cache's shared list, read only here.
    VelkCache::SpriteListRef sprites;
    int index = 0;
    engine::Ref<engine::Image> canvasImage;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::WidgetSprite> uiSprite;
    float timer = 0.0f;
    // Counts down from the value given to Load; the object is removed only once it is 0 or less.
    float lifeTimer = 0.0f;
    bool noMoreFrames = false;
    // Set before Load: play from the last frame towards the first.
    bool reverse = false;
    // Passes still to play, counting the current one.
    int times = 1;
    // Set before Load: frames used by a pass, 1 to the number of frames; anything else means all.
    int framesLimit = -1;
    // Seconds per frame.
    float speed = 0.045f;

    // Takes the frames of `name` ("ANIMATIONS/IMPACT", "SPRITES/ROCK"; the desktop edition reads the
    // "-hd" folders), orders the drawing component at `depth`, applies the folder's SCALE and shows the
    // first frame. `px`, `py` is the pivot of the frames the cache decodes for this call.
    void Load(const std::string& name, int depth, float lifeTimer, float px, float py);
    // The scale kept in the folder's "SCALE" text; 1 without one, or when it is not a number.
    static float GetScaleForFrameAnimation(const std::string& name);
    // Shows one frame on every drawing component present.
    void SetSprite(const std::shared_ptr<engine::Sprite>& sprite);

    static void ClearCache();
    // Preloading and permanently kept frames are the cache's business.
    static void PreloadAnimations() {}
    static void MakePersistentCache(const std::string& name, int framesToCache) {}

    // The name Load reads: upper-cased, trimmed, and in the desktop edition with "-hd" folders.
    static std::string ResolveName(const std::string& name);

    void Update() override;

private:
    int FrameCount() const { return sprites ? static_cast<int>(sprites->size()) : 0; }
    void FindDrawingComponents();
    void Show(int frame);
    // Whether the settings were checked for values that would hang or index outside the frames.
    bool checked_ = false;
};
