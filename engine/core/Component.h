// Base of every behaviour attached to a game object: lifecycle callbacks, delayed calls by name.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class CloneMap;
class GameObject;
class Transform;

// Lifecycle, driven by the frame loop (see Application.h for the order within a frame):
// - Awake: once, when the component is added to an object that is active in the hierarchy, or when
//   its object first becomes active. Objects built by a template, a scene or a copy are awoken after the
//   whole tree is built, so Awake sees the tree complete.
// - OnEnable / OnDisable: whenever the component becomes enabled and active in the hierarchy, or stops
//   being so. OnEnable follows Awake directly.
// - Start: once, at the start of the next frame's update after the component was added (so the code that
//   added it has set its fields), before its first Update; waits while the component is disabled or inactive.
// - Update / LateUpdate: every frame while enabled and active, after Start.
// - OnDestroy: once, when Destroy takes effect at the end of the frame (after OnDisable).
// An exception thrown by a callback is logged and does not leave the frame.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    // False only inside the constructor, before AddComponent has attached the component.
    bool IsAttached() const { return gameObject_ != nullptr; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and not being destroyed.
    bool isActiveAndEnabled() const;
    // True from the Destroy request (delay 0, or when a delay ran out) until the component is gone.
    bool IsBeingDestroyed() const { return destroying_; }

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    // Calls the method registered under `method` after `delay` seconds of scaled time. Several calls may
    // be pending at once (also of the same method); they fire while the object is inactive or the
    // component disabled, but not once the component is being destroyed. An unknown name logs an error.
    void Invoke(const std::string& method, float delay);
    bool IsInvoking() const;
    bool IsInvoking(const std::string& method) const;

    // The copy a node copy gives this component (see Behaviour<T>); null means "cannot be copied".
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    // After a node copy: point fields that refer into the copied tree at the copies (see CloneMap).
    virtual void RemapAfterCopy(const CloneMap& map) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

protected:
    // Copies only what a derived class's copy needs from the base: the enabled flag and the method tables.
    Component(const Component& other)
        : Object(), typeId_(other.typeId_), enabled_(other.enabled_), invokables_(other.invokables_) {}

    // Registers `method` under `name` for Invoke. Usually called in the constructor. The names live in one
    // table per class, shared by all its instances; an instance only notes which tables it reads.
    template <class T> void RegisterInvokable(const std::string& name, void (T::*method)()) {
        InvokableTable& table = InvokablesOf<T>();
        if (!table.contains(name)) {
            table.emplace(name, [method](Component& self) { (static_cast<T&>(self).*method)(); });
        }
        if (std::find(invokables_.begin(), invokables_.end(), &table) == invokables_.end()) {
            invokables_.push_back(&table);
        }
    }

public:
    // An id per component class, so lookups by exact type need no dynamic_cast.
    using TypeId = const void*;
    template <class T> static TypeId TypeIdOf() {
        static const char id = 0;
        return &id;
    }
    // The class the component was made as (by AddComponent or a node copy); null if unknown.
    TypeId typeId() const { return typeId_; }
    // The component as a T, or null: by its type id where that tells (an exact match, or a class already
    // seen not to be a T), otherwise by dynamic_cast once per class.
    template <class T> static T* As(Component* component);

private:
    friend class GameObject;
    friend class World;
    template <class T> friend class Behaviour;
    using InvokableTable = std::map<std::string, std::function<void(Component&)>, std::less<>>;
    template <class T> static InvokableTable& InvokablesOf() {
        static InvokableTable table;
        return table;
    }
    // The method registered under `name` for this instance; null when there is none.
    const std::function<void(Component&)>* FindInvokable(const std::string& name) const;

    TypeId typeId_ = nullptr;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false; // true between OnEnable and OnDisable
    bool building_ = false;       // added inside a template/scene/copy build; lifecycle waits for its end
    bool destroying_ = false;
    std::vector<const InvokableTable*> invokables_; // the tables of the classes that registered, base first
};

template <class T> T* Component::As(Component* component) {
    constexpr bool kStaticCast = requires(Component * c) {
        static_cast<T*>(c);
    };
    if constexpr (kStaticCast) {
        if (component->typeId_ == TypeIdOf<T>()) {
            return static_cast<T*>(component);
        }
    }
    if (!component->typeId_) {
        return dynamic_cast<T*>(component);
    }
    // Which classes are T, as found so far; few classes are asked about for any one T.
    static std::vector<std::pair<TypeId, bool>> known;
    for (const auto& [id, isT] : known) {
        if (id == component->typeId_) {
            if (!isT) {
                return nullptr;
            }
            if constexpr (kStaticCast) {
                return static_cast<T*>(component);
            } else {
                return dynamic_cast<T*>(component);
            }
        }
    }
    T* cast = dynamic_cast<T*>(component);
    known.emplace_back(component->typeId_, cast != nullptr);
    return cast;
}

} // namespace engine

#include "engine/core/GameObject.h"
