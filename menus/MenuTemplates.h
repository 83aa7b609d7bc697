// Registers the templates of the menu screens: menu device, backpack, storage box, shop and prize boxes.
#pragma once

class MenuTemplates {
public:
    MenuTemplates() = delete;

    static void Register();
};
