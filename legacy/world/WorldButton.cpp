/*
 * Keeps a chart point's next-hop table, filled by ranges of destinations, and swaps the point's
 * picture when its object has a sprite renderer.
 */
#include "legacy/world/WorldButton.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

void WorldButton::BatchRoutes(int start, int end, int path) {
    for (int k = start; k <= end; ++k) {
        // A later range overwrites an earlier one where their destinations overlap.
        routes[k] = path;
    }
    if (std::find(neighbors.begin(), neighbors.end(), path) == neighbors.end()) {
        neighbors.push_back(path);
    }
}

void WorldButton::Unlock() {
    Show(unlockedSprite);
}

void WorldButton::Tentative() {
    Show(tentativeSprite);
}

void WorldButton::Show(const std::shared_ptr<engine::Sprite>& sprite) {
    if (auto* renderer = gameObject().GetComponent<engine::SpriteRenderer>()) {
        renderer->SetSprite(sprite);
    }
}
