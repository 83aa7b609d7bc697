// One point of the world chart: its id, the next point towards every destination, its neighbours, its two
// pictures and the species met there.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/Sprite.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class WorldButton : public engine::Behaviour<WorldButton> {
public:
    int id = 0;
    std::map<int, int> routes;
    std::vector<int> neighbors;
    std::shared_ptr<engine::Sprite> unlockedSprite, tentativeSprite;
    std::optional<std::vector<std::string>> velklingHere;

    // routes[k] := path for k from start to end, both included; path joins the neighbours once.
    void BatchRoutes(int start, int end, int path);
    void Unlock();
    void Tentative();

private:
    void Show(const std::shared_ptr<engine::Sprite>& sprite);
};
