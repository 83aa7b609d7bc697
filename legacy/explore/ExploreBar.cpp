/*
 * Start scatters three pictures along the bar; after that, Update works only while the linked
 * floor reports walking. It then adds pictures at the right end at random intervals, shifts them
 * all left and destroys those past the left end. `objects` is the list of living pictures that
 * these steps share.
 */
#include "legacy/explore/ExploreBar.h"

#include "engine/core/Time.h"
#include "engine/random/Random.h"
#include "engine/render/SpriteRenderer.h"

void ExploreBar::Start() {
    timer = 0.6f;
    // Starting points 400 apart with offsets of at most 180 leave neighbours at least 220 apart.
    for (float x : {-500.0f, -100.0f, 300.0f}) {
        CreateObject(x + static_cast<float>(engine::Random::Range(0, 180)));
    }
}

void ExploreBar::Update() {
    if (!floor || !floor->moving) {
        return;
    }
    timer -= engine::Time::deltaTime();
    if (timer <= 0) {
        timer = engine::Random::Range(0.6f, 2.3f);
        CreateObject(kSpawnX);
    }
    // Survivors go into a new list, so nothing is erased during the loop, and references that have
    // become empty drop out.
    std::vector<engine::Ref<engine::GameObject>> kept;
    for (const auto& object : objects) {
        if (!object) {
            continue;
        }
        engine::Vector3 at = object->transform().localPosition();
        at.x -= kStep;
        object->transform().SetLocalPosition(at);
        // The step is local but this limit is a world position, so moving the bar shifts where
        // pictures vanish.
        if (object->transform().position().x <= kGoneX) {
            engine::GameObject::Destroy(object.get());
        } else {
            kept.push_back(object);
        }
    }
    objects = std::move(kept);
}

void ExploreBar::CreateObject(float x) {
    engine::GameObject* object = engine::GameObject::Create("Scenery", &transform());
    object->transform().SetLocalPosition({x, 0, 0});
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    if (!sprites.empty()) {
        renderer->SetSprite(sprites[engine::Random::Range(0, static_cast<int>(sprites.size()))]);
    }
    renderer->SetSortingOrder(100);
    objects.emplace_back(object);
}
