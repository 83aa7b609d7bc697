/*
 * Maps between world units and screen pixels around the object's position, and draws the sorted
 * drawables whose layer is in the culling mask. Enabling a camera registers it as a render pass
 * and lists it for main(); disabling undoes both. The conversions share the scale from
 * UnitsToPixels, which relies on the orthographic size staying above 0.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/Drawable.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Camera::SetOrthographicSize(float size) {
    // Written as a negated comparison so that NaN is refused too; the old size stays.
    if (!(size > 0.0f) || !std::isfinite(size)) {
        Log::Error("[Camera] - orthographic size must be above 0, got " + std::to_string(size));
        return;
    }
    orthographicSize_ = size;
}

float Camera::UnitsToPixels() const {
    // The screen height spans twice the size: 1080 pixels at size 5 give 108 pixels per unit.
    return static_cast<float>(Screen::height()) / (2.0f * orthographicSize_);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 eye = transform().position();
    const float k = UnitsToPixels();
    return {(world.x - eye.x) * k + Screen::width() * 0.5f, (world.y - eye.y) * k + Screen::height() * 0.5f,
            world.z - eye.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Vector3 eye = transform().position();
    const float k = UnitsToPixels();
    return {(screen.x - Screen::width() * 0.5f) / k + eye.x, (screen.y - Screen::height() * 0.5f) / k + eye.y,
            eye.z + screen.z};
}

Vector2 Camera::WorldToPixel(Vector3 world) const {
    const Vector3 screen = WorldToScreenPoint(world);
    // Flips y from bottom-up to top-down: on a 1080-pixel screen, 1000 becomes 80.
    return {screen.x, static_cast<float>(Screen::height()) - screen.y};
}

Camera* Camera::main() {
    for (Camera* camera : enabled_) {
        if (camera->gameObject().CompareTag("MainCamera")) {
            return camera;
        }
    }
    return nullptr;
}

void Camera::OnEnable() {
    RegisterPass();
    enabled_.push_back(this);
}

void Camera::OnDisable() {
    UnregisterPass();
    std::erase(enabled_, this);
}

void Camera::Render(Renderer& renderer) {
    // With DepthOnly nothing is filled, so what earlier passes drew stays visible underneath.
    if (clearFlags_ == CameraClearFlags::SolidColor) {
        renderer.Fill(backgroundColor_);
    }
    // Copied: a drawable may come or go while others draw.
    const std::vector<Graphics::SortedDrawable> sorted = Graphics::SortedDrawables();
    for (const Graphics::SortedDrawable& each : sorted) {
        // The range check comes first because shifting a 32-bit value by a negative count or by 32
        // or more is undefined.
        if (each.layer >= 0 && each.layer < 32 && (cullingMask_ & (1u << each.layer)) != 0) {
            each.drawable->Draw(renderer, *this);
        }
    }
}

} // namespace engine
