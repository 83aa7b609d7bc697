// The picked-up item shown by a FIND_ITEM: the event's picture becomes the item's icon, frozen in front,
// and flies in one hop to just above the player, shrinking, then fades out.
#pragma once

#include <string>

class VelkEvent;
class EventMap;

class FoundItemDisplay {
public:
    FoundItemDisplay() = delete;

    // `icon` is an item-icon name, drawn at `scale` of its size.
    static void Show(VelkEvent& ev, const std::string& icon, float scale, EventMap* map);
};
