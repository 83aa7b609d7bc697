/*
 * Keeps a row of dot widgets as children of this object. Load replaces the whole row, and Select
 * repaints all dots plain before it highlights one, so no earlier selection has to be remembered.
 */
#include "legacy/world/PremiumShopDots.h"

#include "engine/core/GameObject.h"

void PremiumShopDots::Load(int amount) {
    for (const auto& dot : dots) {
        if (dot) {
            // Detached first, so an old dot no longer belongs to the row, whenever its destruction
            // is carried out.
            dot->transform().SetParent(nullptr);
            engine::GameObject::Destroy(&dot->gameObject());
        }
    }
    dots.clear();
    // An amount of 0 or less creates nothing, which leaves the row empty and in place.
    for (int i = 0; i < amount; ++i) {
        engine::GameObject* object = engine::GameObject::Create("Dot", &transform());
        object->transform().SetLocalPosition({kSpacing * static_cast<float>(i), 0, 0});
        auto* sprite = object->AddComponent<engine::WidgetSprite>();
        sprite->SetSprite(unselectedDotSprite);
        const engine::Vector2 size = unselectedDotSprite ? unselectedDotSprite->Size() : engine::Vector2{};
        sprite->SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
        sprite->SetDepth(5);
        dots.emplace_back(sprite);
    }
    if (amount > 0) {
        engine::Vector3 at = transform().localPosition();
        // Four dots move the row 4 * 30 / 2 = 60 units left. The row itself moves, so the first
        // dot stays at local x 0.
        at.x -= static_cast<float>(amount) * kSpacing / 2.0f;
        transform().SetLocalPosition(at);
    }
}

void PremiumShopDots::Select(int index) {
    UnselectAll();
    // The reference is checked as well as the range, because a dot may have been destroyed while
    // its entry remains.
    if (index >= 0 && index < static_cast<int>(dots.size()) && dots[index]) {
        dots[index]->SetSprite(selectedDotSprite);
    }
}

void PremiumShopDots::UnselectAll() {
    for (const auto& dot : dots) {
        if (dot) {
            dot->SetSprite(unselectedDotSprite);
        }
    }
}
