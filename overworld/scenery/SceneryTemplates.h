// The scenery templates the map instantiates: the weather emitters, the leaves emitters and the ocean.
#pragma once

class SceneryTemplates {
public:
    SceneryTemplates() = delete;

    static void Register();
};
