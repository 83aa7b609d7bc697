// Place of a game object in the hierarchy: parent, ordered children, local position, scale and z rotation.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Vector3.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// Every GameObject owns exactly one Transform, which lives and dies with it. World values follow the
// chain of parents: world point = parent's world transform of (local position), where each level
// scales per axis, then rotates about z (degrees, counter-clockwise), then translates.
class Transform : public Object {
public:
    explicit Transform(GameObject& owner) : gameObject_(owner) {}

    GameObject& gameObject() const { return gameObject_; }

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 position) { localPosition_ = position; }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 scale) { localScale_ = scale; }
    // Rotation about z in degrees as set, not wrapped (a tween may go beyond 360).
    float localRotationZ() const { return localRotationZ_; }
    void SetLocalRotationZ(float degrees) { localRotationZ_ = degrees; }

    Vector3 position() const;
    void SetPosition(Vector3 worldPosition);
    float rotationZ() const;
    void SetRotationZ(float worldDegrees);
    // Product of the scales up the chain, ignoring rotation.
    Vector3 lossyScale() const;
    // Whether the scale along x or y, here or up the chain, is 0: the object then covers no area (a point
    // on it read back through InverseTransformPoint lands on its origin, so hit tests must ask this first).
    bool IsFlat() const;

    // Local point of this transform to world space, and back.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    Transform* parent() const { return parent_; }
    Transform& root();
    // Parent at `generations` steps up (1 = parent, 0 = this); null when the chain is shorter.
    Transform* Ancestor(int generations);
    bool IsChildOf(const Transform& other) const;

    // keepWorldPosition keeps world position, rotation and scale; otherwise the local values are kept.
    // A null parent makes the object a root. Refuses (with a log line) to make an object its own ancestor.
    void SetParent(Transform* parent, bool keepWorldPosition = true);

    int childCount() const { return static_cast<int>(children_.size()); }
    // Null when the index is out of range.
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // Direct child by name, or nested path "a/b/c"; null when any step is missing.
    Transform* Find(std::string_view path) const;

    int GetSiblingIndex() const;

    // Grows whenever any object's parent, place among its siblings or active flag changes, or a component
    // comes, goes or is enabled or disabled: what is built from the hierarchy (canvas layouts) can tell it
    // is out of date without walking it.
    static std::uint64_t StructureVersion() { return structureVersion_; }
    static void MarkStructureChanged() { ++structureVersion_; }

private:
    friend class GameObject;
    friend class World;
    // Leaves the parent's child list without any lifecycle work (destruction).
    void Detach();

    static inline std::uint64_t structureVersion_ = 0;

    GameObject& gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_;
    Vector3 localScale_ = Vector3::One();
    float localRotationZ_ = 0.0f;
};

} // namespace engine
