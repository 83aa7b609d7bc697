/*
 * Stateless helpers that work directly on the objects passed in, apart from PointerReleased, which
 * reads this frame's input.
 */
#include "battle/BattleScreens.h"

#include "combat/BattleRules.h"
#include "engine/input/Input.h"

namespace BattleScreens {

// A child is tested before its own children, and its whole subtree before its next sibling. If A
// holds an X and a second X follows A, the one inside A is returned. The root's own name is not
// tested.
engine::GameObject* FindObject(engine::GameObject& root, std::string_view name) {
    for (engine::Transform* child : root.transform().children()) {
        engine::GameObject& object = child->gameObject();
        if (object.name() == name) {
            return &object;
        }
        if (engine::GameObject* deeper = FindObject(object, name)) {
            return deeper;
        }
    }
    return nullptr;
}

void ShowSprite(engine::Image& image, const std::shared_ptr<engine::Sprite>& sprite) {
    image.SetSprite(sprite);
    // Without a sprite there is no native size to take, so the image keeps its present size.
    if (sprite) {
        image.SetNativeSize();
    }
}

void FillHealthBar(engine::GameObject& bar, int hp, int maxHP) {
    // Starting from the present scale keeps y and z as they are.
    engine::Vector3 scale = bar.transform().localScale();
    scale.x = BattleRules::HealthFraction(hp, maxHP);
    bar.transform().SetLocalScale(scale);
    if (auto* image = bar.GetComponent<engine::Image>()) {
        image->SetColor(BattleRules::HealthColor(BattleRules::HealthPercent(hp, maxHP)));
    }
}

bool PointerReleased() {
    if (engine::Input::GetMouseButtonUp(0)) {
        return true;
    }
    for (const engine::Touch& touch : engine::Input::touches()) {
        if (touch.phase == engine::TouchPhase::Ended) {
            return true;
        }
    }
    return false;
}

} // namespace BattleScreens
