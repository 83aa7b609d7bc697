/*
 * Owns the game objects and drives their components from attachment to release. Attach registers a
 * component, Sync brings its Awake, OnEnable and OnDisable calls in line with its flags, and
 * RunStarts admits it to the update loops. Destruction goes in stages: a request marks and queues,
 * DestroyNow runs the callbacks and marks dead, and Collect frees the memory. Callbacks may
 * create, move or destroy objects in the middle of these loops, so flags are set before a call and
 * queues are moved aside before they are run.
 */
#include "engine/core/World.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guarded.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>
#include <unordered_set>

namespace engine {

namespace {
// Destroys requested from OnDestroy are handled in further passes of the same frame, up to this many;
// the rest wait for the next frame, so a callback that keeps destroying cannot hang the loop.
constexpr int kMaxDestroyPasses = 16;

// The demangled text is allocated with malloc, so it is copied into the string and then released
// with free. If demangling fails, the mangled name is used.
std::string TypeName(const Component& component) {
    const char* mangled = typeid(component).name();
    int status = 0;
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : mangled;
    std::free(readable);
    return name;
}

std::string Describe(const char* what, const Component& component) {
    const std::string owner = component.IsAttached() ? component.gameObject().name() : std::string("(none)");
    return std::string(what) + " of " + TypeName(component) + " on '" + owner + "'";
}

// Measured on the scaled clock, so delays stand still at time scale 0. With the tolerance of 1e-6,
// something due at 1.0 already counts at 0.9999995.
bool Due(double due) {
    return Time::timeExact() + Time::kDueTolerance >= due;
}

// Lists a parent before its children and siblings in order, so Sync reaches a parent's components
// before those below it.
void CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.transform().children()) {
        CollectSubtree(child->gameObject(), out);
    }
}

template <class F> void EachComponent(GameObject& object, F&& f) {
    // By index: a callback may add components to the object.
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        f(*object.components()[i]);
    }
}
} // namespace

World& World::Get() {
    static World world;
    return world;
}

World::BuildScope::BuildScope() {
    ++Get().buildDepth_;
}

World::BuildScope::~BuildScope() {
    World& world = Get();
    // Scopes nest; only the outermost one releases what was built.
    if (--world.buildDepth_ > 0) {
        return;
    }
    // Taken out of the member first, because callbacks run below may open another scope and fill
    // built_ again.
    std::vector<Ref<Component>> built = std::move(world.built_);
    world.built_.clear();
    // The flag is cleared on all components before the first callback: an Awake that activates a
    // later component would otherwise find it still building, and Sync would pass it over.
    for (const Ref<Component>& ref : built) {
        if (Component* component = ref.get()) {
            component->building_ = false;
        }
    }
    for (const Ref<Component>& ref : built) {
        if (Component* component = ref.get()) {
            world.Sync(*component);
        }
    }
}

GameObject* World::CreateObject(std::string name) {
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(std::move(name))));
    GameObject* object = objects_.back().get();
    // The index key is read from the object because the name was moved into it. Appending keeps
    // the list sorted by InstanceId, as Rename's binary search needs, provided newer objects have
    // higher ids.
    byName_[object->name_].push_back(object);
    return object;
}

// Returns the index's own list, which changes when objects are created, renamed or collected.
// Objects marked for destruction stay in it until Collect.
const std::vector<GameObject*>& World::ObjectsNamed(std::string_view name) const {
    static const std::vector<GameObject*> none;
    auto it = byName_.find(name);
    return it == byName_.end() ? none : it->second;
}

void World::Rename(GameObject& object, std::string name) {
    // The old name is the key to the old list, so the object leaves that list before name_ is
    // overwritten.
    if (auto it = byName_.find(object.name_); it != byName_.end()) {
        std::erase(it->second, &object);
        if (it->second.empty()) {
            byName_.erase(it);
        }
    }
    object.name_ = std::move(name);
    std::vector<GameObject*>& named = byName_[object.name_];
    // Keeps the list in InstanceId order whatever the order of renaming: id 5 joining 3 and 9 goes
    // between them.
    const auto at = std::lower_bound(named.begin(), named.end(), &object, [](const GameObject* a, const GameObject* b) {
        return a->InstanceId() < b->InstanceId();
    });
    named.insert(at, &object);
}

void World::Attach(GameObject& object, std::unique_ptr<Component> component) {
    Transform::MarkStructureChanged();
    Component* raw = component.get();
    raw->gameObject_ = &object;
    // A component added to an object under destruction inherits the mark, so Sync leaves it
    // without Awake or OnEnable.
    raw->destroying_ = object.destroying_;
    object.components_.push_back(std::move(component));
    // The object owns the component; this list holds plain pointers in order of attachment, which
    // is also the order CallEach follows.
    components_.push_back(raw);
    pendingStarts_.push_back({raw});
    if (buildDepth_ > 0) {
        raw->building_ = true;
        built_.emplace_back(raw);
    } else {
        Sync(*raw);
    }
}

void World::Sync(Component& component) {
    Transform::MarkStructureChanged();
    // Counted even if the call returns early below. RunStarts compares this number to see whether
    // a waiting component could have become ready.
    ++syncs_;
    if (component.building_ || component.destroying_ || !component.IsAlive()) {
        return;
    }
    GameObject& object = *component.gameObject_;
    // enabled_ is not tested here, so a disabled component on an active object gets Awake but no
    // OnEnable. The flag is set before the call so that a nested Sync does not run Awake twice.
    if (!component.awoken_ && object.activeInHierarchy() && !object.destroying_) {
        component.awoken_ = true;
        CallGuardedLazy([&] { component.Awake(); }, [&] { return Describe("Awake", component); });
    }
    // Awake may have changed the object or destroyed the component: decide afresh.
    if (component.destroying_) {
        return;
    }
    const bool enable = component.awoken_ && component.enabled_ && object.activeInHierarchy() && !object.destroying_;
    // onEnableCalled_ remembers which of the two calls came last, so OnEnable and OnDisable
    // alternate and repeated syncs without a change call nothing.
    if (enable && !component.onEnableCalled_) {
        component.onEnableCalled_ = true;
        CallGuardedLazy([&] { component.OnEnable(); }, [&] { return Describe("OnEnable", component); });
    } else if (!enable && component.onEnableCalled_) {
        component.onEnableCalled_ = false;
        CallGuardedLazy([&] { component.OnDisable(); }, [&] { return Describe("OnDisable", component); });
    }
}

void World::Sync(GameObject& root) {
    Transform::MarkStructureChanged();
    ++syncs_;
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    // Held as references because a callback may destroy objects further down the list; those then
    // read as null and are skipped.
    std::vector<Ref<GameObject>> objects(subtree.begin(), subtree.end());
    for (const Ref<GameObject>& ref : objects) {
        GameObject* object = ref.get();
        if (!object) {
            continue;
        }
        std::vector<Ref<Component>> components;
        for (const auto& component : object->components_) {
            components.emplace_back(component.get());
        }
        for (const Ref<Component>& component : components) {
            if (component) {
                Sync(*component);
            }
        }
        // Worked out after the callbacks, which may have changed it. Only a step from active to
        // inactive raises the count.
        const bool active = object->activeInHierarchy() && !object->destroying_;
        if (object->wasActive_ && !active) {
            ++object->deactivations_;
        }
        object->wasActive_ = active;
    }
}

// Marks the whole subtree without running callbacks; those come in DestroyNow.
void World::MarkDestroying(GameObject& object) {
    Transform::MarkStructureChanged();
    object.destroying_ = true;
    for (const auto& component : object.components_) {
        component->destroying_ = true;
    }
    for (Transform* child : object.transform().children()) {
        MarkDestroying(child->gameObject());
    }
}

void World::RequestDestroy(GameObject& object, float delay) {
    if (!object.IsAlive() || object.destroying_) {
        return;
    }
    // With a delay the object is not marked yet and lives on as usual until RunDueDestroys finds
    // it due. A NaN delay fails this test and counts as immediate.
    if (delay > 0.0f) {
        destroys_.push_back({Ref<Object>(&object), Time::timeExact() + delay});
        return;
    }
    // Marking must precede SetParent, whose Sync would otherwise run OnDisable right here instead
    // of in DestroyNow.
    MarkDestroying(object);
    object.transform().SetParent(nullptr, true);
    destroys_.push_back({Ref<Object>(&object), Time::timeExact()});
}

void World::RequestDestroy(Component& component, float delay) {
    if (!component.IsAlive() || component.destroying_) {
        return;
    }
    if (delay > 0.0f) {
        destroys_.push_back({Ref<Object>(&component), Time::timeExact() + delay});
        return;
    }
    // From here on Sync, RunStarts and RunInvokes pass the component over.
    component.destroying_ = true;
    Transform::MarkStructureChanged();
    destroys_.push_back({Ref<Object>(&component), Time::timeExact()});
}

void World::KeepOnLoad(GameObject& object) {
    // The flag goes on the root because DestroyScene looks at roots only; the whole tree is kept
    // with it.
    object.transform().root().gameObject().keepOnLoad_ = true;
}

void World::DestroyNow(GameObject& object) {
    if (!object.IsAlive()) {
        return;
    }
    MarkDestroying(object);
    object.transform().Detach();
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    // The whole subtree gets OnDisable before the first OnDestroy, so an OnDestroy finds its
    // relatives already disabled.
    for (GameObject* each : subtree) {
        EachComponent(*each, [](Component& component) {
            if (component.onEnableCalled_) {
                component.onEnableCalled_ = false;
                CallGuardedLazy([&] { component.OnDisable(); }, [&] { return Describe("OnDisable", component); });
            }
        });
    }
    for (GameObject* each : subtree) {
        EachComponent(*each, [](Component& component) {
            // Components that never awoke get no OnDestroy. The IsAlive test skips those which an
            // earlier callback destroyed directly and which have had theirs.
            if (component.awoken_ && component.IsAlive()) {
                CallGuardedLazy([&] { component.OnDestroy(); }, [&] { return Describe("OnDestroy", component); });
            }
        });
    }
    // The subtree as collected first dies, with whatever is under any of its objects now: a callback may
    // have added children, or moved one out of the dying subtree, which was told it is being destroyed
    // and so goes too (leaving the live parent it was moved under).
    std::vector<GameObject*> dying;
    std::unordered_set<const GameObject*> seen;
    for (GameObject* each : subtree) {
        std::vector<GameObject*> under;
        CollectSubtree(*each, under);
        for (GameObject* node : under) {
            // The subtrees overlap: with B under A, collecting A gives A and B, and collecting B
            // gives B again. The set lets each object in once.
            if (seen.insert(node).second) {
                dying.push_back(node);
            }
        }
    }
    for (GameObject* each : dying) {
        const Transform* parent = each->transform_.parent();
        // Links between two dying objects can stay, but a surviving parent must not keep a pointer
        // to a child that Collect will free.
        if (parent && !seen.contains(&parent->gameObject())) {
            each->transform_.Detach();
        }
        EachComponent(*each, [](Component& component) { component.MarkDead(); });
        each->transform_.MarkDead();
        each->MarkDead();
    }
    deadComponents_ = true;
}

void World::DestroyNow(Component& component) {
    if (!component.IsAlive()) {
        return;
    }
    component.destroying_ = true;
    Transform::MarkStructureChanged();
    if (component.onEnableCalled_) {
        component.onEnableCalled_ = false;
        CallGuardedLazy([&] { component.OnDisable(); }, [&] { return Describe("OnDisable", component); });
    }
    if (component.awoken_) {
        CallGuardedLazy([&] { component.OnDestroy(); }, [&] { return Describe("OnDestroy", component); });
    }
    component.MarkDead();
    deadComponents_ = true;
}

void World::RunDueDestroys() {
    for (int pass = 0; pass < kMaxDestroyPasses; ++pass) {
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (PendingDestroy& entry : destroys_) {
            // Drops entries whose target went some other way, such as with its parent.
            if (!entry.target) {
                continue;
            }
            (Due(entry.due) ? due : later).push_back(std::move(entry));
        }
        // Stored back before any callback runs, so a destroy requested from OnDestroy lands in
        // destroys_ and, if it has no delay, is handled in the next pass.
        destroys_ = std::move(later);
        if (due.empty()) {
            return;
        }
        for (const PendingDestroy& entry : due) {
            // Read at its turn, since an earlier entry may have destroyed it. Null fails both
            // casts and nothing happens.
            Object* target = entry.target.get();
            if (auto* object = dynamic_cast<GameObject*>(target)) {
                DestroyNow(*object);
            } else if (auto* component = dynamic_cast<Component*>(target)) {
                DestroyNow(*component);
            }
        }
    }
}

void World::Collect() {
    if (!deadComponents_) {
        return;
    }
    deadComponents_ = false;
    // Must come before anything is freed, because the test reads the components through plain
    // pointers.
    std::erase_if(components_, [](const Component* component) { return !component->IsAlive(); });
    for (const auto& object : objects_) {
        if (object->IsAlive()) {
            std::erase_if(object->components_, [](const auto& component) { return !component->IsAlive(); });
        }
    }
    // Dead objects are already out of every live parent's child list; freeing them touches nothing else.
    std::vector<std::unique_ptr<GameObject>> dead;
    // Dead objects are moved aside rather than freed at once, since their names are still needed
    // to clear the index below. They are freed with their components when this function returns.
    std::erase_if(objects_, [&dead](std::unique_ptr<GameObject>& object) {
        if (object->IsAlive()) {
            return false;
        }
        dead.push_back(std::move(object));
        return true;
    });
    for (const auto& object : dead) {
        if (auto it = byName_.find(object->name_); it != byName_.end()) {
            std::erase(it->second, object.get());
            if (it->second.empty()) {
                byName_.erase(it);
            }
        }
    }
    std::erase_if(invokes_, [](const PendingInvoke& entry) { return !entry.target; });
}

void World::Invoke(Component& component, const std::string& method, float delay) {
    if (!component.FindInvokable(method)) {
        Log::Error("[Engine] Invoke: " + TypeName(component) + " has no method \"" + method + "\" to invoke");
        return;
    }
    const double wait = delay > 0.0f ? delay : 0.0; // negative or NaN delays mean "now"
    // The running number records the order in which calls were made, apart from their due time.
    PendingInvoke call{Ref<Component>(&component), method, Time::timeExact() + wait, invokeOrder_++};
    // Calls made while RunInvokes is working wait in a second list. A method that invokes itself
    // with delay 0 thus runs once per round instead of keeping the loop going.
    if (runningInvokes_) {
        invokesAdded_.push_back(std::move(call));
    } else {
        invokes_.insert(std::move(call));
    }
}

// A null method matches any pending call of the component. A call that is just running has left
// the set and no longer counts.
bool World::IsInvoking(const Component& component, const std::string* method) const {
    auto matches = [&](const PendingInvoke& entry) {
        return entry.target && entry.target.key() == &component && (!method || entry.method == *method);
    };
    return std::any_of(invokes_.begin(), invokes_.end(), matches) ||
           std::any_of(invokesAdded_.begin(), invokesAdded_.end(), matches);
}

void World::RunStarts() {
    // Moved out because Start may attach components, which adds to pendingStarts_ during the loop.
    std::vector<PendingStart> pending = std::move(pendingStarts_);
    pendingStarts_.clear();
    for (PendingStart& waiting : pending) {
        Component* component = waiting.component.get();
        if (!component || component->started_ || component->destroying_) {
            continue;
        }
        // Nothing was synced since this component was last found not ready, so it goes back
        // without a new check. If it was stored at 42 and syncs_ is still 42, the answer would be
        // the same.
        if (waiting.waitingSince == syncs_) {
            pendingStarts_.push_back(std::move(waiting));
            continue;
        }
        if (component->building_ || !component->awoken_ || !component->isActiveAndEnabled()) {
            waiting.waitingSince = syncs_;
            pendingStarts_.push_back(std::move(waiting));
            continue;
        }
        component->started_ = true;
        CallGuardedLazy([&] { component->Start(); }, [&] { return Describe("Start", *component); });
    }
}

void World::CallEach(const char* what, void (Component::*callback)()) {
    // Components added during the loop are not started yet, so the size taken here covers all callees.
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = components_[i];
        // Tested at the component's turn, so one disabled by an earlier callback in the same loop
        // is left out.
        if (component->started_ && component->isActiveAndEnabled()) {
            CallGuardedLazy([&] { (component->*callback)(); }, [&] { return Describe(what, *component); });
        }
    }
}

void World::RunUpdates() {
    CallEach("Update", &Component::Update);
}

void World::RunLateUpdates() {
    CallEach("LateUpdate", &Component::LateUpdate);
}

void World::RunInvokes() {
    runningInvokes_ = true;
    while (!invokes_.empty() && Due(invokes_.begin()->due)) {
        // Taken out of the set before the call, so the method finds itself no longer pending;
        // extraction also allows moving an element that is const inside the set.
        PendingInvoke call = std::move(invokes_.extract(invokes_.begin()).value());
        Component* component = call.target.get();
        if (!component || component->destroying_) {
            continue;
        }
        if (const auto* method = component->FindInvokable(call.method)) {
            CallGuardedLazy([&] { (*method)(*component); },
                            [&] { return Describe(("invoked " + call.method).c_str(), *component); });
        }
    }
    runningInvokes_ = false;
    for (PendingInvoke& call : invokesAdded_) {
        invokes_.insert(std::move(call));
    }
    invokesAdded_.clear();
}

// The order matters: callbacks still see the objects due for destruction, and what they destroy
// without delay goes this frame. Collect comes last to free what the destroys left dead.
void World::EndOfFrame() {
    // Callbacks added while these run wait for the next call.
    std::vector<std::function<void()>> callbacks = std::move(endOfFrame_);
    endOfFrame_.clear();
    for (auto& callback : callbacks) {
        CallGuarded("end-of-frame callback", callback);
    }
    RunDueDestroys();
    SceneManager::LoadPending();
    Collect();
}

void World::DestroyScene() {
    // The roots are gathered first because destroying one may add objects or destroy another root,
    // which then reads as null.
    std::vector<Ref<GameObject>> roots;
    for (const auto& object : objects_) {
        if (object->IsAlive() && !object->transform().parent() && !object->keepOnLoad_) {
            roots.emplace_back(object.get());
        }
    }
    for (const Ref<GameObject>& root : roots) {
        if (GameObject* object = root.get()) {
            DestroyNow(*object);
        }
    }
    Collect();
}

void World::Clear() {
    // OnDestroy may create new objects, so the rounds repeat until none are left or the limit is
    // reached. Unlike DestroyScene, this takes roots marked to be kept as well.
    for (int pass = 0; pass < kMaxDestroyPasses && !objects_.empty(); ++pass) {
        std::vector<Ref<GameObject>> roots;
        for (const auto& object : objects_) {
            if (object->IsAlive() && !object->transform().parent()) {
                roots.emplace_back(object.get());
            }
        }
        for (const Ref<GameObject>& root : roots) {
            if (GameObject* object = root.get()) {
                DestroyNow(*object);
            }
        }
        Collect();
    }
    // Objects that OnDestroy kept creating go without callbacks.
    for (const auto& object : objects_) {
        for (const auto& component : object->components_) {
            component->MarkDead();
        }
        object->transform_.MarkDead();
        object->MarkDead();
    }
    // Collect returns at once without this flag, and the objects just marked did not go through
    // DestroyNow, which sets it.
    deadComponents_ = true;
    Collect();
    // Emptied last, since callbacks in the rounds above may have queued more.
    pendingStarts_.clear();
    built_.clear();
    buildDepth_ = 0;
    destroys_.clear();
    invokes_.clear();
    invokesAdded_.clear();
    endOfFrame_.clear();
}

} // namespace engine
