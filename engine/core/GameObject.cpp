/*
 * Creates, copies, finds and switches scene objects, leaving their storage, renaming, lifecycle
 * and destruction to World. Copying takes two passes: CopyTree rebuilds the tree and pairs
 * originals with copies in a CloneMap, then Instantiate hands that finished map to the copied
 * components. Lookups by name and by tag share the Findable test, so dead, dying and inactive
 * objects stay out of their results.
 */
#include "engine/core/GameObject.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Guarded.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
// The parent walk of activeInHierarchy comes last, so the two cheaper flag tests can spare it.
bool Findable(const GameObject& object) {
    return object.IsAlive() && !object.IsBeingDestroyed() && object.activeInHierarchy();
}

// Works from the top down: an object is created, mapped and given its components before its
// children are copied under it. `map` and `copies` gather entries across the whole recursion.
GameObject* CopyTree(const GameObject& original, Transform* parent, CloneMap& map, std::vector<Component*>& copies) {
    GameObject* copy = GameObject::Create(original.name(), parent);
    map.Add(original, *copy);
    map.Add(original.transform(), copy->transform());
    copy->SetTag(original.tag());
    // Set before any component is attached, so the copy of an inactive object is already inactive
    // when its components arrive.
    copy->SetActive(original.activeSelf());
    Transform& to = copy->transform();
    const Transform& from = original.transform();
    to.SetLocalPosition(from.localPosition());
    to.SetLocalScale(from.localScale());
    to.SetLocalRotationZ(from.localRotationZ());
    for (const auto& component : original.components()) {
        if (component->IsBeingDestroyed()) {
            continue;
        }
        std::unique_ptr<Component> clone = component->Clone();
        if (!clone) {
            Log::Error("[Engine] Instantiate: a component on '" + original.name() +
                       "' cannot be copied; the copy goes without it");
            continue;
        }
        map.Add(*component, *clone);
        // Taken before the move below empties `clone`; the component keeps its address when
        // ownership passes on.
        copies.push_back(clone.get());
        World::Get().Attach(*copy, std::move(clone));
    }
    for (const Transform* child : from.children()) {
        CopyTree(child->gameObject(), &to, map, copies);
    }
    return copy;
}
} // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    GameObject* object = World::Get().CreateObject(std::move(name));
    if (parent) {
        object->transform_.SetParent(parent, false);
    }
    return object;
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* at = &transform_; at; at = at->parent()) {
        if (!at->gameObject().activeSelf_) {
            return false;
        }
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    // Stored before Sync, so World already sees the new state when it is told of the change.
    activeSelf_ = active;
    World::Get().Sync(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    World::Get().Attach(*this, std::move(component));
}

void GameObject::SetName(std::string name) {
    World::Get().Rename(*this, std::move(name));
}

GameObject* GameObject::Find(std::string_view name) {
    // "/Map/Top/Label" loses its leading '/', then splits into the root name "Map" and the rest
    // "Top/Label". "/Map" has no slash left, so it matches root objects only, whereas plain "Map"
    // matches at any depth.
    if (name.find('/') != std::string_view::npos) {
        if (name.front() == '/') {
            name.remove_prefix(1);
        }
        const std::size_t slash = name.find('/');
        for (GameObject* root : World::Get().ObjectsNamed(name.substr(0, slash))) {
            // Several roots may share a name; when one is unsuitable or lacks the rest of the
            // path, the next is tried.
            if (root->transform_.parent() || !Findable(*root)) {
                continue;
            }
            if (slash == std::string_view::npos) {
                return root;
            }
            Transform* found = root->transform_.Find(name.substr(slash + 1));
            if (found && Findable(found->gameObject())) {
                return &found->gameObject();
            }
        }
        return nullptr;
    }
    for (GameObject* object : World::Get().ObjectsNamed(name)) {
        if (Findable(*object)) {
            return object;
        }
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    for (const auto& object : World::Get().objects()) {
        if (object->tag_ == tag && Findable(*object)) {
            found.push_back(object.get());
        }
    }
    return found;
}

GameObject* GameObject::Instantiate(const GameObject& original, Transform* parent) {
    // Spans both passes, so the copies are awoken only after the RemapAfterCopy calls have run.
    World::BuildScope scope;
    CloneMap map;
    std::vector<Component*> copies;
    GameObject* copy = CopyTree(original, parent, map, copies);
    // Waits for the whole tree, since a component may refer to an object copied after it. A throw
    // is logged and the remaining components still get their call.
    for (Component* component : copies) {
        CallGuardedLazy([&] { component->RemapAfterCopy(map); },
                        [&] { return "RemapAfterCopy on '" + copy->name() + "'"; });
    }
    return copy;
}

void GameObject::Destroy(GameObject* object, float delay) {
    if (object) {
        World::Get().RequestDestroy(*object, delay);
    }
}

void GameObject::Destroy(Component* component, float delay) {
    if (component) {
        World::Get().RequestDestroy(*component, delay);
    }
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (object) {
        World::Get().KeepOnLoad(*object);
    }
}

} // namespace engine
