// A node of the scene: name, tag, active flag, its Transform and its components.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// Objects are owned by the world; code holds raw pointers within a frame and Ref<GameObject> across
// frames. Destroy detaches an object from its parent at once and frees it at the end of the frame;
// from the request on it is left out of Find, GetComponent and the Update calls.
class GameObject : public Object {
public:
    // A new active object at the scene root (or under `parent`, at local position 0 and scale 1).
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name);
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool IsBeingDestroyed() const { return destroying_; }
    // Counts the times the object left the active hierarchy; routines use it to stop with their owner.
    unsigned deactivations() const { return deactivations_; }

    // Adds a component built from `args`; Awake and OnEnable run at once when the object is active
    // (after the build when inside a template or scene builder), Start at the next frame.
    template <class T, class... Args> T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        raw->typeId_ = Component::TypeIdOf<T>();
        Attach(std::move(component));
        return raw;
    }
    template <class T> T* GetComponent() const {
        for (const auto& component : components_) {
            if (!component->destroying_) {
                if (T* match = Component::As<T>(component.get())) {
                    return match;
                }
            }
        }
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : components_) {
            if (T* match = Component::As<T>(component.get()); match && !component->destroying_) {
                found.push_back(match);
            }
        }
        return found;
    }
    // Calls `visit(T&)` for each live component that is a T, in order, without gathering them first (for
    // the per-frame walks of drawing and hit-testing). The visit must not add or remove components.
    template <class T, class Visit> void VisitComponents(Visit&& visit) const {
        for (const auto& component : components_) {
            if (T* match = Component::As<T>(component.get()); match && !component->destroying_) {
                visit(*match);
            }
        }
    }
    // This object first, then its descendants depth-first in child order.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object first, then its ancestors.
    template <class T> T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Lookups among live objects that are active in the hierarchy, in creation order. A name with '/'
    // is a path from a root object ("MapContainer/Top/Label"; a leading '/' is allowed). Find goes
    // through an index of names; the tag lookups scan every object and are not for use every frame.
    static GameObject* Find(std::string_view name);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // Copies `original` with its children and components (see Behaviour<T>) under `parent`, keeping the
    // local position, rotation and scale. The copy keeps the original's names and active flags.
    static GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);

    // Destroys an object with its children, or one component, after `delay` seconds of scaled time
    // (0: at the end of this frame). With delay 0 the object leaves its parent at once.
    static void Destroy(GameObject* object, float delay = 0.0f);
    static void Destroy(Component* component, float delay = 0.0f);
    // Keeps the object's root across scene loads.
    static void DontDestroyOnLoad(GameObject* object);

private:
    friend class World;
    friend class Transform;
    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> component);
    template <class T> void CollectInChildren(bool includeInactive, bool firstOnly, std::vector<T*>& out) const;

    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool destroying_ = false;
    bool keepOnLoad_ = false;
    bool wasActive_ = true; // activity as last seen by the lifecycle, to count deactivations
    unsigned deactivations_ = 0;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
void GameObject::CollectInChildren(bool includeInactive, bool firstOnly, std::vector<T*>& out) const {
    if (!includeInactive && !activeInHierarchy()) {
        return;
    }
    for (T* match : GetComponents<T>()) {
        out.push_back(match);
        if (firstOnly) {
            return;
        }
    }
    for (const Transform* child : transform_.children()) {
        child->gameObject().CollectInChildren(includeInactive, firstOnly, out);
        if (firstOnly && !out.empty()) {
            return;
        }
    }
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(includeInactive, true, found);
    return found.empty() ? nullptr : found.front();
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(includeInactive, false, found);
    return found;
}

template <class T> T* GameObject::GetComponentInParent() const {
    for (const Transform* at = &transform_; at; at = at->parent()) {
        if (T* match = at->gameObject().GetComponent<T>()) {
            return match;
        }
    }
    return nullptr;
}

template <class T> T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

} // namespace engine
