// The field map behind a world-map waypoint: its name, where and facing which way the player enters, and
// the species met there. The four neighbour links are kept but nothing follows them.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

struct MapNode {
    std::string mapName;
    std::array<int, 2> visitEntry{};
    std::string visitDirection = "UP";
    std::vector<std::string> possibleMonsters;

    std::shared_ptr<MapNode> upNode, downNode, rightNode, leftNode;
    std::array<int, 2> upEntry{}, downEntry{}, rightEntry{}, leftEntry{};
};
