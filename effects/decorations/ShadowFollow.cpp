/*
 * Start puts the shadow at the monster's local x and y with its own z, and Update then copies only
 * x each frame, so y and z stay as last set. Without a monster, none of the methods moves the
 * object.
 */
#include "effects/decorations/ShadowFollow.h"

namespace {

constexpr float kPlayerShadowY = -230.0f;
constexpr float kEnemyShadowY = -65.0f;

} // namespace

void ShadowFollow::DoPosition() {
    if (monster) {
        transform().SetLocalPosition(
            {monster->localPosition().x + offsetX, isPlayer ? kPlayerShadowY : kEnemyShadowY, 0.0f});
    }
}

void ShadowFollow::Start() {
    originalPosition = transform().position();
    if (!monster) {
        return;
    }
    originalMonsterY = monster->localPosition().y;
    transform().SetLocalPosition({monster->localPosition().x, originalMonsterY, transform().localPosition().z});
}

void ShadowFollow::Update() {
    if (monster) {
        engine::Vector3 position = transform().localPosition();
        position.x = monster->localPosition().x;
        transform().SetLocalPosition(position);
    }
}
