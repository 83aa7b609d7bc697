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
    if (!(size > 0.0f) || !std::isfinite(size)) {
        Log::Error("[Camera] - orthographic size must be above 0, got " + std::to_string(size));
        return;
    }
    orthographicSize_ = size;
}

float Camera::UnitsToPixels() const {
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
    if (clearFlags_ == CameraClearFlags::SolidColor) {
        renderer.Fill(backgroundColor_);
    }
    std::vector<Drawable*> visible;
    visible.reserve(Graphics::Drawables().size());
    for (const auto& [sequence, drawable] : Graphics::Drawables()) {
        const int layer = drawable->Layer();
        if (layer >= 0 && layer < 32 && (cullingMask_ & (1u << layer)) != 0) {
            visible.push_back(drawable);
        }
    }
    // The registry is in registration order, so a stable sort keeps it for equal keys.
    std::stable_sort(visible.begin(), visible.end(), [](const Drawable* a, const Drawable* b) {
        if (a->SortingOrder() != b->SortingOrder()) {
            return a->SortingOrder() < b->SortingOrder();
        }
        return a->SortDepth() > b->SortDepth();
    });
    for (Drawable* drawable : visible) {
        drawable->Draw(renderer, *this);
    }
}

} // namespace engine
