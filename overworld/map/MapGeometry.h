// The geometry of a map by its id: the picture under the bottom layer, the grid size, whether the
// picture's own size sets the map size, how the load sets the zoom, and the maps that open with a
// staged presentation.
#pragma once

class MapGeometry {
public:
    enum class Zoom {
        Unchanged,
        Following,    // scale 1.22 at once, the camera follows without zooming in
        Flat,         // scale 1, neither zoom flag
        SetByOpening, // the opening places the view
    };

    struct Entry {
        const char* underPicture = nullptr; // under "Velk/PROJECT/resources/pictures/"
        int columns = 21;
        int rows = 12;
        bool pictureSized = false;
        Zoom zoom = Zoom::Unchanged;
        bool opening = false;
        bool unlocksCamera = false;
    };

    MapGeometry() = delete;

    // Map 165 reads story switch 155 of the live game.
    static Entry For(int mapID);
};
