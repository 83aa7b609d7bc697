// Registers the templates of the screens the map itself owns: the wardens menu and the two totem selectors.
#pragma once

class MapScreenTemplates {
public:
    MapScreenTemplates() = delete;

    static void Register();
};
