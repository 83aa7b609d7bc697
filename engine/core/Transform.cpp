/*
 * Converts points, angles and scales between a transform's own space and the world by walking up
 * parent_, and links transforms into a tree. World values are not stored: they are computed from
 * the local fields on request, so a change to an ancestor shows at once. SetParent reads the world
 * values, relinks, then writes them back against the new parent. A link is held at both ends, so
 * parent_ and the parent's children_ must change together.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
// Rotation 0 is by far the most common: skip the trigonometry so such positions stay exact.
Vector3 RotateZ(Vector3 p, float degrees) {
    if (degrees == 0.0f) {
        return p;
    }
    const float radians = degrees * (std::numbers::pi_v<float> / 180.0f);
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}

// A zero scale cannot be undone; the axis then reads as 0 instead of infinity.
float SafeDivide(float value, float by) {
    return by == 0.0f ? 0.0f : value / by;
}
} // namespace

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = {local.x * localScale_.x, local.y * localScale_.y, local.z * localScale_.z};
    // With scale 2, rotation 90 and position (5, 0), local (1, 0) goes to (2, 0), then about (0,
    // 2), then (5, 2).
    p = RotateZ(p, localRotationZ_) + localPosition_;
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // Undoes the outermost level first, the reverse of TransformPoint, so the own values apply to
    // a point already in the parent's space.
    Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    p = RotateZ(p - localPosition_, -localRotationZ_);
    return {SafeDivide(p.x, localScale_.x), SafeDivide(p.y, localScale_.y), SafeDivide(p.z, localScale_.z)};
}

Vector3 Transform::position() const {
    // Starts at the parent because localPosition_ is already in its space; the own scale and
    // rotation do not move the origin.
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 worldPosition) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition;
}

float Transform::rotationZ() const {
    // Angles add up unwrapped: 350 under a parent at 20 reads as 370.
    return parent_ ? parent_->rotationZ() + localRotationZ_ : localRotationZ_;
}

void Transform::SetRotationZ(float worldDegrees) {
    localRotationZ_ = parent_ ? worldDegrees - parent_->rotationZ() : worldDegrees;
}

Vector3 Transform::lossyScale() const {
    if (!parent_) {
        return localScale_;
    }
    const Vector3 up = parent_->lossyScale();
    return {up.x * localScale_.x, up.y * localScale_.y, up.z * localScale_.z};
}

bool Transform::IsFlat() const {
    const Vector3 scale = lossyScale();
    return scale.x == 0.0f || scale.y == 0.0f;
}

Transform& Transform::root() {
    Transform* at = this;
    while (at->parent_) {
        at = at->parent_;
    }
    return *at;
}

Transform* Transform::Ancestor(int generations) {
    Transform* at = this;
    for (int i = 0; i < generations && at; ++i) {
        at = at->parent_;
    }
    // A negative count skips the loop and leaves `at` on this, so it needs its own test to give
    // null.
    return generations < 0 ? nullptr : at;
}

bool Transform::IsChildOf(const Transform& other) const {
    // Starts at this, so a transform counts as its own child; SetParent relies on that to refuse
    // an object as its own parent.
    for (const Transform* at = this; at; at = at->parent_) {
        if (at == &other) {
            return true;
        }
    }
    return false;
}

void Transform::SetParent(Transform* parent, bool keepWorldPosition) {
    if (parent == parent_) {
        return;
    }
    if (parent && parent->IsChildOf(*this)) {
        Log::Error("[Engine] SetParent: '" + gameObject_.name() + "' cannot go under its own descendant '" +
                   parent->gameObject_.name() + "'");
        return;
    }
    // Read before Detach, while the old parent still counts.
    const Vector3 worldPosition = position();
    const float worldRotation = rotationZ();
    const Vector3 worldScale = lossyScale();
    Detach();
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
    }
    if (keepWorldPosition) {
        SetPosition(worldPosition);
        SetRotationZ(worldRotation);
        // World scale 6 under a parent of scale 2 becomes local 3.
        const Vector3 up = parent_ ? parent_->lossyScale() : Vector3::One();
        localScale_ = {SafeDivide(worldScale.x, up.x), SafeDivide(worldScale.y, up.y), SafeDivide(worldScale.z, up.z)};
    }
    // The new ancestors may change whether the subtree is active, so its components may need
    // enabling or disabling.
    World::Get().Sync(gameObject_);
}

void Transform::Detach() {
    if (parent_) {
        MarkStructureChanged();
        std::erase(parent_->children_, this);
        parent_ = nullptr;
    }
}

Transform* Transform::GetChild(int index) const {
    return index >= 0 && index < childCount() ? children_[static_cast<std::size_t>(index)] : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        auto it = std::find_if(at->children_.begin(), at->children_.end(),
                               [name](const Transform* child) { return child->gameObject_.name() == name; });
        if (it == at->children_.end()) {
            return nullptr;
        }
        if (slash == std::string_view::npos) {
            return *it;
        }
        // Goes on below the first child of that name; a later sibling with the same name is not
        // tried.
        at = *it;
        path.remove_prefix(slash + 1);
    }
    // Reached by an empty path and by one ending in a slash, such as "a/".
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        return 0;
    }
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

} // namespace engine
