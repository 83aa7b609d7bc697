// The backpack the battle opens over itself to use an item. The menus install theirs when they register
// the backpack's templates; without one the backpack button does nothing more than its sound.
#pragma once

class VelkBattle;

namespace engine {
class GameObject;
class Transform;
} // namespace engine

class BattleBackpack {
public:
    virtual ~BattleBackpack() = default;

    // Builds the backpack under `parent` for `battle` (the tablet layout on tablets) and hands it the
    // battle; its root, or none when it cannot be built.
    virtual engine::GameObject* Open(VelkBattle& battle, engine::Transform& parent) = 0;

    // The backpack installed; none until the menus register.
    static BattleBackpack* Current();
    static void Install(BattleBackpack* backpack);

private:
    static BattleBackpack* current_;
};
