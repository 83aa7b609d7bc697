// The live objects of the running game and the per-frame work on them. Internal to engine/core.
#pragma once

#include "engine/core/Ref.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Transform;

class World {
public:
    static World& Get();

    // While a scope is open, components added to objects wait with their Awake and OnEnable; closing
    // the outermost scope awakes them in the order they were added (builders of templates, scenes, copies).
    class BuildScope {
    public:
        BuildScope();
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
    };

    GameObject* CreateObject(std::string name);
    void Attach(GameObject& object, std::unique_ptr<Component> component);
    // Brings the lifecycle of `object`'s subtree in line with its activity: Awake, OnEnable, OnDisable.
    void Sync(GameObject& object);
    void Sync(Component& component);
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    // Objects named `name` that are not freed yet, in creation order (dead or inactive ones included).
    const std::vector<GameObject*>& ObjectsNamed(std::string_view name) const;
    void Rename(GameObject& object, std::string name);

    void RequestDestroy(GameObject& object, float delay);
    void RequestDestroy(Component& component, float delay);
    void KeepOnLoad(GameObject& object);

    void Invoke(Component& component, const std::string& method, float delay);
    bool IsInvoking(const Component& component, const std::string* method) const;

    void AtEndOfFrame(std::function<void()> callback) { endOfFrame_.push_back(std::move(callback)); }

    // Frame steps, in the order the loop calls them.
    void RunStarts();
    void RunUpdates();
    void RunInvokes();
    void RunLateUpdates();
    void EndOfFrame();

    // Destroys every root not kept across loads, at once (scene load).
    void DestroyScene();
    // Destroys everything and forgets all pending work (shutdown).
    void Clear();

private:
    struct PendingDestroy {
        Ref<Object> target;
        double due;
    };
    struct PendingInvoke {
        Ref<Component> target;
        std::string method;
        double due;
        std::uint64_t order;
    };
    // Due time first, then the order of the calls.
    struct InvokeOrder {
        bool operator()(const PendingInvoke& a, const PendingInvoke& b) const {
            return a.due < b.due || (a.due == b.due && a.order < b.order);
        }
    };
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    void CallEach(const char* what, void (Component::*callback)());
    void MarkDestroying(GameObject& object);
    // Runs OnDisable and OnDestroy over the subtree and marks it dead; memory goes in Collect.
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);
    void RunDueDestroys();
    // Frees the objects and components marked dead.
    void Collect();

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_; // every live component, in order of creation
    // A component waiting for its Start, and the count of syncs when it was last found not ready: until
    // another sync (an object activated or moved, a component enabled or built) nothing can make it ready.
    struct PendingStart {
        Ref<Component> component;
        std::uint64_t waitingSince = ~std::uint64_t{0};
    };
    std::vector<PendingStart> pendingStarts_;
    std::uint64_t syncs_ = 0;
    std::vector<Ref<Component>> built_;
    int buildDepth_ = 0;
    std::vector<PendingDestroy> destroys_;
    std::set<PendingInvoke, InvokeOrder> invokes_;
    // Calls made while RunInvokes runs: they wait for the next frame, even with delay 0.
    std::vector<PendingInvoke> invokesAdded_;
    bool runningInvokes_ = false;
    std::uint64_t invokeOrder_ = 0;
    // Live objects by name, each list in creation order (instance ids grow with creation).
    std::unordered_map<std::string, std::vector<GameObject*>, NameHash, std::equal_to<>> byName_;
    std::vector<std::function<void()>> endOfFrame_;
    bool deadComponents_ = false;
};

} // namespace engine
