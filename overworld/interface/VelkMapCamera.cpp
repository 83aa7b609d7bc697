// The view of the map: the zoom-in after a load and the follow within each map's bounds, the scripted
// moves and zooms, the colour layers for fades, tints and flashes, and the screen shake.
#include "engine/render/ColorTweens.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/widgets/WidgetSprite.h"
#include "events/VelkEvent.h"
#include "overworld/VelkMap.h"
#include "platform/ByEdition.h"
#include "platform/display/ResolutionProfile.h"
#include "services/cache/VelkCache.h"

#include <cmath>

namespace {

constexpr float kFollowZoom = 1.22f;
constexpr int kLayerDepth = 200;
// Larger than the screen at every display size, so a layer at the interface's centre covers it.
constexpr int kLayerSide = 1500;
constexpr const char* kLayerPicture = "Velk/PROJECT/resources/pictures/White100x100";

// How far the view may move from the centre, the same distance both ways on each axis, and whether
// ResolutionProfile then adjusts the result.
struct Clamp {
    float x;
    float y;
    bool profileAdjusts;
};

Clamp ClampFor(int mapID, bool tablet) {
    if (mapID == 226) {
        return {142, 985, false};
    }
    if (mapID == 176) {
        return {tablet ? 1960.0f : 1794.0f, 84, false};
    }
    return tablet ? Clamp{320, 84, false} : Clamp{142, 84, true};
}

// With limit 142, a target of 300 gives 142 and -300 gives -142. The limit must not be negative.
float Limit(float target, float limit) {
    return std::max(-limit, std::min(limit, target));
}

} // namespace

// The map moves against the player, hence the negated position. On a tablet with the default
// limits, a player at (200, -150) gives (-200, 84): x is within 320, y is cut from 150. Without a
// player the target is the centre.
engine::Vector2 VelkMap::CameraTarget() const {
    const VelkEvent* player = eventForID(0);
    if (!player) {
        return {};
    }
    const engine::Vector3 at = player->transform().localPosition();
    const Clamp clamp = ClampFor(mapID, IsRunningIPAD);
    float x = Limit(-at.x, clamp.x);
    float y = Limit(-at.y, clamp.y);
    if (clamp.profileAdjusts) {
        ResolutionProfile::RecalculateCameraMovement(x, y);
    }
    return {std::trunc(x), std::trunc(y)};
}

// Runs through three states: the zoom-in not begun, running (`zoomingMap`) and done (`mapZoomed`).
// Only in the last does the view follow the player on every call.
void VelkMap::UpdateCamera() {
    if (!allowCameraUpdate || !cameraLocked || !eventForID(0) || !zoomContainer) {
        return;
    }
    const engine::Vector2 target = CameraTarget();
    engine::Transform& view = zoomContainer->transform();
    if (mapZoomed) {
        view.SetLocalPosition({target.x, target.y, view.localPosition().z});
    } else if (zoomingMap) {
        // The end of the zoom-in is read from the scale itself, so another tween that holds the
        // scale below kFollowZoom also holds back the follow.
        if (view.localScale().x >= kFollowZoom) {
            mapZoomed = true;
            zoomingMap = false;
        }
    } else {
        // Set before the tweens are made, so the next call does not start them a second time.
        zoomingMap = true;
        // In both editions the scaling lasts 0.05 s longer than the move, so the move has had its
        // full time before the follow takes over.
        const float scaleSeconds = ByEdition(0.5f, 0.65f);
        const float moveSeconds = ByEdition(0.45f, 0.6f);
        auto zoom = engine::Tweens::NewSequence();
        zoom->AppendInterval(0.4f);
        zoom->Append(engine::TransformTweens::Scale(view, kFollowZoom, scaleSeconds));
        zoom->SetTarget(view, &*zoomContainer.get());
        auto move = engine::Tweens::NewSequence();
        move->AppendInterval(0.4f);
        move->Append(
            engine::TransformTweens::LocalMove(view, {target.x, target.y, view.localPosition().z}, moveSeconds));
        move->SetTarget(view, &*zoomContainer.get());
    }
}

// `x` and `y` are offsets from the present position, not a destination. While the follow is active
// UpdateCamera writes the same position, so a scripted move needs it switched off.
void VelkMap::moveZoomContainer(int x, int y, float duration) {
    if (!zoomContainer) {
        return;
    }
    engine::TransformTweens::LocalMove(zoomContainer->transform(), {static_cast<float>(x), static_cast<float>(y), 0},
                                       duration, true)
        ->SetRelative()
        ->SetEase(engine::Ease::Linear);
}

// Releases the follow and forgets the finished zoom-in: once `cameraLocked` is set again,
// UpdateCamera zooms in afresh from whatever scale this left.
void VelkMap::ZoomMap(float x, float y, float duration) {
    cameraLocked = false;
    mapZoomed = false;
    if (zoomContainer) {
        engine::TransformTweens::Scale(zoomContainer->transform(), {x, y, 1}, duration);
    }
}

// Leaves `mapZoomed` as it was, unlike ZoomMap, so locking the camera again after a finished
// zoom-in resumes the follow at once, without a new zoom-in.
void VelkMap::DuzivZoom() {
    cameraLocked = false;
    if (!zoomContainer) {
        return;
    }
    engine::TransformTweens::Scale(zoomContainer->transform(), 1.0f, 7);
    engine::TransformTweens::LocalMove(zoomContainer->transform(), engine::Vector3::Zero(), 7, true);
}

// The layer comes back opaque, so a caller that wants to fade it in must set its alpha to 0 at
// once. The caller also has to see to its destruction. If the picture is missing, the object and
// its widget are still made, only without a sprite.
engine::GameObject* VelkMap::MakeColourLayer(float r, float g, float b) {
    engine::GameObject* layer =
        engine::GameObject::Create("ColourLayer", interfaceContainer ? &interfaceContainer->transform() : nullptr);
    auto* widget = layer->AddComponent<engine::WidgetSprite>();
    if (const auto bytes = engine::Resources::Bytes(kLayerPicture)) {
        widget->SetSprite(
            VelkCache::SpriteFromBytes({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()},
                                       {0.5f, 0.0f}, engine::FilterMode::Trilinear, 1));
    }
    widget->SetDepth(kLayerDepth);
    widget->SetSize(kLayerSide, kLayerSide);
    widget->SetColor({r, g, b, 1});
    return layer;
}

// The layer stays up until FadeIn or the next FadeOut removes it. A duration of 0 or less skips
// the tween and leaves the layer opaque from the start.
void VelkMap::FadeOut(float r, float g, float b, float a, float duration) {
    if (fadeObject) {
        engine::GameObject::Destroy(fadeObject.get());
    }
    engine::GameObject* layer = MakeColourLayer(r, g, b);
    fadeObject = engine::Ref<engine::GameObject>(layer);
    auto* widget = layer->GetComponent<engine::WidgetSprite>();
    if (duration > 0) {
        widget->SetColor({r, g, b, 0});
        engine::ColorTweens::Alpha(*widget, 1.0f, duration);
    }
}

void VelkMap::FadeIn(float duration) {
    engine::GameObject* layer = fadeObject.get();
    if (!layer) {
        return;
    }
    auto* widget = layer->GetComponent<engine::WidgetSprite>();
    // The callback runs after this call has returned, when the layer or the map may be gone, so it
    // holds references it can test instead of plain pointers.
    engine::Ref<engine::GameObject> faded(layer);
    engine::Ref<VelkMap> self(this);
    // Only the layer this fade-in faded goes: a fade-out made meanwhile keeps its own layer.
    engine::ColorTweens::Alpha(*widget, 0.0f, duration)->OnComplete([self, faded] {
        if (faded) {
            engine::GameObject::Destroy(faded.get());
        }
        if (self && self->fadeObject == faded.get()) {
            self->fadeObject = engine::Ref<engine::GameObject>();
        }
    });
}

// `speed` is passed on as the tween's duration, so a larger value tints more slowly. `alpha` is
// the strength at which the tint stays until Untint or another tint.
void VelkMap::TintScreen(float r, float g, float b, float a, float alpha, float speed) {
    if (tintLayerObject) {
        engine::GameObject::Destroy(tintLayerObject.get());
    }
    engine::GameObject* layer = MakeColourLayer(r, g, b);
    tintLayerObject = engine::Ref<engine::GameObject>(layer);
    auto* widget = layer->GetComponent<engine::WidgetSprite>();
    widget->SetColor({r, g, b, 0});
    engine::ColorTweens::Alpha(*widget, alpha, speed);
}

void VelkMap::Untint(float duration) {
    engine::GameObject* layer = tintLayerObject.get();
    if (!layer) {
        return;
    }
    engine::Ref<engine::GameObject> faded(layer);
    engine::Ref<VelkMap> self(this);
    engine::ColorTweens::Alpha(*layer->GetComponent<engine::WidgetSprite>(), 0.0f, duration)->OnComplete([self, faded] {
        if (faded) {
            engine::GameObject::Destroy(faded.get());
        }
        // A tint begun during this fade has already replaced the field, which must then keep the
        // newer layer.
        if (self && self->tintLayerObject == faded.get()) {
            self->tintLayerObject = engine::Ref<engine::GameObject>();
        }
    });
}

// The layer is kept in no field, so flashes can overlap and neither FadeIn nor Untint touches
// them. Each removes itself: with 0.1 s in and 0.4 s out it is destroyed after 0.5 s.
void VelkMap::SpawnFlash(float r, float g, float b, float a, float fadeInDuration, float fadeOutDuration) {
    engine::GameObject* layer = MakeColourLayer(r, g, b);
    auto* widget = layer->GetComponent<engine::WidgetSprite>();
    widget->SetColor({r, g, b, 0});
    engine::Ref<engine::GameObject> flash(layer);
    auto sequence = engine::Tweens::NewSequence();
    sequence->Append(engine::ColorTweens::Alpha(*widget, 1.0f, fadeInDuration));
    sequence->Append(engine::ColorTweens::Alpha(*widget, 0.0f, fadeOutDuration));
    sequence->SetTarget(*layer);
    sequence->OnComplete([flash] {
        if (flash) {
            engine::GameObject::Destroy(flash.get());
        }
    });
}

// Only type 0 shakes. `intensity` feeds two arguments of the tween, so changing it alters both.
void VelkMap::ShakeScreen(int type, int intensity, float duration) {
    if (type != 0 || !shakeContainer) {
        return;
    }
    engine::Ref<engine::GameObject> shaken = shakeContainer;
    engine::TransformTweens::ShakePosition(shakeContainer->transform(), duration, static_cast<float>(intensity),
                                           intensity, 90.0f, true, true)
        ->OnComplete([shaken] {
            if (shaken) {
                // Puts the container back at zero, its resting place, so that no leftover offset
                // remains after the shake.
                shaken->transform().SetLocalPosition(engine::Vector3::Zero());
            }
        });
}
